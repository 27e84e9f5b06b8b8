// CaseChangingString accumulates the output of a replacement template and applies its case
// commands to every piece appended.
//
// A piece is one append. The state is a single value:
//   0 normal      pieces are appended unchanged (the start state)
//   1 upper       pieces are upper-cased with the current locale
//   2 lower       pieces are lower-cased with the current locale
//   3 next upper  the first UTF-16 unit of the next piece is upper-cased, the rest kept; then 0
//   4 next lower  the same, lower-cased; then 0
// States 3 and 4 are consumed by the next piece even when it is empty, and always return to 0 (a
// next-upper inside an upper stretch does not go back to upper).
//
// Cost: appending in state 0 is a plain append; the other states case-map each piece.
#pragma once

#include <cstdint>

#include "platform/String.h"

namespace qv {

class CaseChangingString {
 public:
  enum TextCaseState : int64_t { Normal = 0, Upper = 1, Lower = 2, NextUpper = 3, NextLower = 4 };

  // A new, empty builder in state 0.
  static CaseChangingString string() { return {}; }

  // A copy of the output so far.
  String stringValue() const { return textString_; }
  // The output so far, without a copy; valid until the next change.
  const String& text() const { return textString_; }
  // Replaces the output; the state is kept.
  void setString(StringView text) { textString_.assign(text); }
  // Leaves the output empty and the state 0, keeping the buffer for reuse.
  void clear();

  void textcaseNormal() { textCaseState_ = Normal; }
  void textcaseUpper() { textCaseState_ = Upper; }
  void textcaseLower() { textCaseState_ = Lower; }
  void textcaseNextUpper() { textCaseState_ = NextUpper; }
  void textcaseNextLower() { textCaseState_ = NextLower; }
  int64_t textCaseState() const { return textCaseState_; }

  // In state 0 the character is appended directly; otherwise it is a one-character piece.
  void appendCharacter(char16_t character);
  // Appends `piece` through the current state.
  void appendString(StringView piece);

 private:
  String textString_;
  int64_t textCaseState_ = Normal;
};

}  // namespace qv
