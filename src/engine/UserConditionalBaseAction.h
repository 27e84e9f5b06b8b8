// UserConditionalBaseAction is the base of the conditional containers: a subclass finds ranges of
// the text (`calculateConditional`, reporting each with `addRange` in ascending order), the result
// modifiers of "result_modifier_options" pick among them, and the children then run on a copy of
// each picked range, which replaces that range.
//
// What callers may rely on:
//  - Without children nothing is searched and nothing changes.
//  - The children always run from the last picked range to the first, so a child that changes the
//    length of its range never moves a range still to do. Invert works on the ranges in text order;
//    direction 1 only makes skip and limit count from the last range instead of the first.
//  - Empty ranges are skipped.
#pragma once

#include <vector>

#include "engine/UserContainerAction.h"

namespace qv {

class UserConditionalBaseAction : public UserContainerAction {
 public:
  using UserContainerAction::UserContainerAction;

  bool isStartConditional() const override { return true; }
  void performAction(AttributedString& text) override;

  // One search and the runs of the children on what it found.
  void singleConditionalMatch(AttributedString& text, const Parameters& params);
  // The ranges of the last search, after the result modifiers.
  const std::vector<Range>& foundMatches() const { return foundMatches_; }

 protected:
  // Search hook: report each found range with `addRange`. The base finds nothing.
  virtual void calculateConditional(const AttributedString& text, const Parameters& params);
  void addRange(Range range) { foundMatches_.push_back(range); }

 private:
  void modifySelectionForText(const AttributedString& text);

  std::vector<Range> foundMatches_;
};

}  // namespace qv
