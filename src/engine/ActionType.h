// The categories of actions, by which the cleaner editor colours its rows. The integer values are
// stable: they are the enumeration's raw values.
#pragma once

namespace qv {

enum class ActionType : int {
  Default = 0,
  Disabled = 1,
  Find = 2,
  Style = 3,
  Conditional = 4,
  Runtime = 5,
  Note = 6,
  Apply = 7,
  Line = 8,
  End = 9,
};

}  // namespace qv
