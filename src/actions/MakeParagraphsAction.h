// MakeParagraphsAction ("#MAKE_PARAGRAPHS") joins hard-wrapped lines into paragraphs: a single line
// break becomes a blank, while blank lines, rules (four or more "-", "_", "~" or "=") and lines that
// start a list (after optional blanks: digits with "." or ")", or one of "*", "+", "-", "·") keep
// their breaks. Blanks, tabs and no-break spaces before every line break are removed first.
//
// It runs a fixed series of replace-all passes (made once, shared by every run) around
// stripReturns. Two private characters mark list lines (U+C2A9) and the break after a rule (U+F00D
// twice) during a run; the last passes remove them, so a text that holds them itself loses them.
//
// Cost: linear in the text.
#pragma once

#include <memory>

#include "engine/BaseAction.h"

namespace qv {

class MakeParagraphsAction : public BaseAction {
 public:
  MakeParagraphsAction();
  static std::shared_ptr<MakeParagraphsAction> action() { return std::make_shared<MakeParagraphsAction>(); }

  void performAction(AttributedString& text) override;

  // Turns every line break that stands alone between two characters into a blank, except one in
  // front of a list marker U+C2A9; runs of two or more breaks, and a final break, stay. Each change
  // replaces one character by one, with its attributes.
  static void stripReturns(AttributedString& text);

 private:
  ActionList beforeJoining_;
  ActionList afterJoining_;
};

}  // namespace qv
