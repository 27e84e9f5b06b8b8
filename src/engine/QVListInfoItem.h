// The name and uuid of a data list, as the cleaner's list actions refer to it.
#pragma once

#include "platform/String.h"

namespace qv {

struct QVListInfoItem {
  String name;
  String uuid;
};

}  // namespace qv
