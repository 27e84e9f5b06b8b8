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
//
// With a sink set, a long piece appended in state 0 is not copied: the output so far goes to the
// sink, then the piece itself; flush() hands over the rest. A replace-all streams its expansions
// into its result this way, so that a group as long as the text is never held twice.
#pragma once

#include <cstdint>
#include <functional>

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
  // Leaves the output empty and the state 0, keeping the buffer for reuse (and the sink).
  void clear();

  // Where long pieces and flushed output go; none (the default) keeps all output here.
  void setSink(std::function<void(StringView)> sink) { sink_ = std::move(sink); }
  // Hands the output kept so far to the sink and empties it. REQUIRES: a sink is set.
  void flush();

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
  static constexpr size_t LongPiece = 4096;  // in UTF-16 units

  String textString_;
  int64_t textCaseState_ = Normal;
  std::function<void(StringView)> sink_;
};

}  // namespace qv
