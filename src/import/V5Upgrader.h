// V5Upgrader turns the dictionary of a format-5 cleaner file (extension "ccleaner") into a
// format-6 cleaner dictionary, from which it takes the format-6 road (QV6Cleaner.h).
//
// What callers may rely on:
//  - Every call gives a version-3 dictionary ("minRequired" "6.0") with a fresh uuid, the
//    format-5 "name" ("Untitled", untranslated, when missing), "description", "author" and
//    "revision" (1 when missing), an empty "subList" and a main subroutine holding the actions.
//  - Each action keeps its keys; its identifier is mapped to format 6 when the table knows it, its
//    "enabled" parameter becomes the atom's state (true when missing), and a format-5 find and
//    replace always leaves with "granularity" 0. Parameter keys keep their format-5 names.
//  - Stateless and thread-safe.
#pragma once

#include "platform/Value.h"

namespace qv {

class V5Upgrader {
 public:
  static V5Upgrader defaultUpgrader() { return {}; }

  Value::Dictionary convertV5toV6Format(const Value::Dictionary& cleaner) const;
  Value::Array convertQuorvane5Actions(const Value::Array& actions) const;
};

}  // namespace qv
