// RepeatAction ("runtime.repeat") runs its children "count" times (default 1) over the whole text;
// a count below 1 runs them never. Before each run it writes "loopCounter = " and the number of
// runs still to do to standard output.
//
// The lines are bounded: an outermost repeat and the repeats nested in it write at most
// ShownLines of them together, then one line "loopCounter: further lines not shown". (Three nested
// repeats of 100,000 would otherwise write 10^15 lines.) Nothing bounds the runs themselves but
// the text's growth (CleanLimit.h): a repeat whose children grow the text stops with the clean,
// while one whose children leave its length alone runs all its count, as long as that takes.
//
// Main thread only, as every clean.
#pragma once

#include <cstdint>

#include "engine/UserContainerAction.h"

namespace qv {

class RepeatAction : public UserContainerAction {
 public:
  static constexpr int64_t ShownLines = 1000;

  using UserContainerAction::UserContainerAction;
  void performAction(AttributedString& text) override;
};

}  // namespace qv
