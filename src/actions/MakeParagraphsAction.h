// MakeParagraphsAction ("#MAKE_PARAGRAPHS") joins hard-wrapped lines into paragraphs: a single line
// break becomes a blank, while blank lines, rules (four or more "-", "_", "~" or "=") and lines that
// start a list (after optional blanks: digits with "." or ")", or one of "*", "+", "-", "·") keep
// their breaks. Blanks, tabs and no-break spaces before every line break are removed first.
//
// It runs a fixed series of passes around stripReturns, each the replace-all of a pattern: those
// around rules, trailing blanks and list lines as scans of their own, the removals of marks as
// regular expressions (made once, shared by every run). Two noncharacters mark list lines
// (ListMarker, U+FDD0) and the break after a rule (U+FDD1 twice) during a run; the last passes
// remove them. Every other character of the text stays: the first pass removes those two
// noncharacters from the input, as they could not be told from marks (no text is meant to hold
// them).
//
// Cost: linear in the text.
#pragma once

#include <memory>

#include "engine/BaseAction.h"

namespace qv {

class MakeParagraphsAction : public BaseAction {
 public:
  static constexpr char16_t ListMarker = u'\uFDD0';

  MakeParagraphsAction();
  static std::shared_ptr<MakeParagraphsAction> action() { return std::make_shared<MakeParagraphsAction>(); }

  void performAction(AttributedString& text) override;

  // Turns every line break that stands alone between two characters into a blank, except one in
  // front of ListMarker; runs of two or more breaks, and a final break, stay. Each change
  // replaces one character by one, with its attributes.
  static void stripReturns(AttributedString& text);

 private:
  ActionList removeMarks_;
  ActionList unmark_;
};

}  // namespace qv
