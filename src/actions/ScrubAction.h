// The two scrub actions of the built-in table.
//  - ScrubAction ("#SCRUB") applies, in order, "#REMOVE_CONTROL_CHARS", "#REMOVE_FORWARDING_CHARS",
//    "#CONVERT_MIME", "#STRAIGHTEN_QUOTES", "#MAKE_PARAGRAPHS", "#REMOVE_EXTRA_SPACES" and
//    "#STRIP_GT_3CR".
//  - MyScrubAction ("#MYSCRUB") applies the token or cleaner name of the preference
//    "AppMyScrubShortcut", or "#MYSCRUB" itself when the preference holds no string, which the
//    engine's recursion guard then refuses.
// Both apply tokens through the engine like PerformAction: no line-ending work, no statistics.
#pragma once

#include <memory>

#include "engine/BaseAction.h"
#include "engine/MultiAction.h"

namespace qv {

class ScrubAction : public BaseAction {
 public:
  ScrubAction();
  void performAction(AttributedString& text) override;

 private:
  std::shared_ptr<MultiAction> steps_;
};

class MyScrubAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
