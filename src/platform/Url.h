// Url is the value of a link that was given as an address rather than as text: the address exactly as
// written. Nothing here parses or fetches it.
#pragma once

#include "platform/String.h"

namespace qv {

struct Url {
  String absoluteString;
  friend bool operator==(const Url&, const Url&) = default;
};

}  // namespace qv
