// WrapAction ("text.wrap", "text.quote") re-flows text to a line width and can quote every line the
// way replies quote mail. Parameters, each used only when present:
//   "wrap_amount"   the width; 0 takes "wrap_amount" of the user's wrap options
//                   ("TextWrapOptions" over "TextWrapOptionsDefault");
//   "quote_level"   0 or less: no quoting; 1-10 that many markers (more counts as 10); 99 the level
//                   found on the first line, whose old marks are then removed;
//   "quote_prefix", "quote_marker", "quote_postfix"  default " ", ">", " ": level 1 quotes " > ".
// Unless `noWrap`, hard-wrapped lines are first joined into paragraphs (MakeParagraphsAction).
//
// Wrapping breaks a line at its last blank once it reaches the width plus the quote's length plus
// one; a word longer than that is never split, and blanks starting a line remain but do not count.
// Widths and lengths count characters (grapheme clusters), so an emoji or a letter with its marks
// counts one, as a Latin letter does.
// The quote string starts every line but follows no final line break. A text with a final line
// break keeps it; one without gets none. The quote texts are inserted as typed.
//
// Cost: a few linear passes.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/UserBaseAction.h"

namespace qv {

class WrapAction : public UserBaseAction {
 public:
  explicit WrapAction(Parameters params = {});

  static std::shared_ptr<WrapAction> actionWrapText() { return std::make_shared<WrapAction>(); }
  static std::shared_ptr<WrapAction> actionQuoteText() { return actionQuoteTextAtLevel(1); }
  static std::shared_ptr<WrapAction> actionIncreaseQuote();
  static std::shared_ptr<WrapAction> actionWrapTextAt(int64_t width);
  static std::shared_ptr<WrapAction> actionQuoteTextAtLevel(int64_t level);

  void setNoWrap(bool noWrap) { noWrap_ = noWrap; }
  bool noWrap() const { return noWrap_; }

  void performAction(AttributedString& text) override;

  // The quote string for `text`, and in `outQuoteLevel` the level used (0 when none). Level 99
  // reads the first line's marks and logs what it found.
  String calculateSmartQuoteValues(const AttributedString& text, int64_t& outQuoteLevel) const;
  // Breaks the lines of `text` (which ends with a line break) at blanks; `quote` is the line break
  // and quote string that will start every line, whose length widens the line.
  static void privateWrapText(AttributedString& text, int64_t width, StringView quote);

 private:
  // The wrap options' "wrap_amount".
  static int64_t userWrapAmount();

  int64_t wrapAmount_ = 0;
  bool noWrap_ = false;
  int64_t quoteLevel_ = 0;
  String quotePrefix_ = u" ";
  String quoteMarker_ = u">";
  String quotePostfix_ = u" ";
};

}  // namespace qv
