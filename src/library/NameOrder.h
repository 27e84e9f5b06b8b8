// The order in which the library sorts names of cleaners, groups and group items: code points of
// the canonically composed (NFC) texts, case-sensitive and not localised, so "B" sorts before "a"
// and a decomposed "é" equals a composed one.
#pragma once

#include "platform/String.h"

namespace qv {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compareNames(StringView a, StringView b);
inline bool nameLess(StringView a, StringView b) { return compareNames(a, b) < 0; }

}  // namespace qv
