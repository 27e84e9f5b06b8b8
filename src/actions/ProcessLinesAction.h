// ProcessLinesAction ("if.match.text.processlines") runs its children on successive groups of
// "count" lines: each group, joined with "\n" after every line, is a text of its own that the
// children rewrite in order; the lines of every rewritten group, in order, make the result, again
// each followed by an attribute-free "\n". A group whose children delete its text adds no lines.
// The last group may be shorter. An empty text stays empty and runs no child.
//
// A "count" below 1 (or absent) names no group size: the text is left unchanged.
#pragma once

#include "engine/UserContainerAction.h"

namespace qv {

class ProcessLinesAction : public UserContainerAction {
 public:
  using UserContainerAction::UserContainerAction;
  void performAction(AttributedString& text) override;
};

}  // namespace qv
