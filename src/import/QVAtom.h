// QVAtom is a plain record of one action atom of the current format: the fields of QVActionAtom
// that a cleaner stores, with children held by value. It has no behaviour of its own.
#pragma once

#include <vector>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

struct QVAtom {
  // A current action identifier (engine/QV9Identifier.h).
  String identifier;
  bool enabled = true;
  bool showDetails = true;
  String comment;
  String customTitle;
  Value::Dictionary parameters;
  bool showChildren = true;
  std::vector<QVAtom> children;
};

}  // namespace qv
