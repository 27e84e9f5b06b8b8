// ReplacementStringProcessor expands a replacement template once per match, asking a delegate for
// the captured groups.
//
// Template grammar, read left to right; every appended piece passes through the case state of a
// CaseChangingString:
//  - "\" + c: "\$" a dollar sign, "\\" a backslash, "\f" "\n" "\r" "\s" "\t" "\v" form feed, line
//    feed, carriage return, space, tab, vertical tab; "\d{65}" and "\x{41}" the character of that
//    decimal or hexadecimal code; "\u0041" the character of the next four characters read as
//    hexadecimal; any other c is itself without the backslash. A final backslash stays.
//      "\d"/"\x" without "{" or with empty braces, and "\u" with fewer than four characters after it,
//    consume only themselves and append nothing. Without a closing brace "\d{"/"\x{" cover only
//    themselves and the digits scanned. Codes up to 0xFFFF give one UTF-16 unit, 0x10000 to 0x10FFFF
//    a surrogate pair; negative or larger codes leave the escape as typed. A braced argument that
//    holds no number appends nothing.
//  - "$" + c: "$U" "$L" "$u" "$l" "$E" set the case state (upper, lower, next upper, next lower,
//    normal); "$" + digit a group reference; "$v{name}" appends "{name}"; any other c, and a final
//    "$", append nothing.
//  - Group references: digit code - 48. Two digits are read when captureMax() > 9, the next
//    character is a digit and the two-digit number is at most captureMax(). A number above
//    captureMax() appends nothing; otherwise capturedValue(n) is one piece. Group 0 is the match.
//  - Every other character is one piece.
// Expansion never fails. Without a delegate it logs a warning and answers the template with its
// escapes processed ("\$" and "\\" kept, dollar commands untouched).
//
// Cost: linear in the template plus the captured values; one output buffer per expansion, or none
// when the caller passes its own.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/String.h"

namespace qv {

class CaseChangingString;

// What a template processor asks of the one who holds the captured groups.
class ReplacementStringProcessorDelegate {
 public:
  // The highest group number that may be asked for.
  virtual int64_t captureMax() const = 0;
  // The text of group n, or empty. The view stays valid until the delegate's next change.
  virtual StringView capturedValue(int64_t n) const = 0;

 protected:
  ~ReplacementStringProcessorDelegate() = default;
};

class ReplacementStringProcessor {
 public:
  // `delegate` is not owned and may be null; it must outlive every expansion.
  ReplacementStringProcessor(String templateString,
                             const ReplacementStringProcessorDelegate* delegate);

  // The delegate's answers; empty and 0 without a delegate.
  StringView capturedValue(int64_t n) const;
  int64_t captureMax() const;

  String replacementWithSubstitutions() const;
  // The same expansion into `output`, which is emptied first and keeps its buffer: a replace-all
  // expands every match into one builder instead of allocating a string per match. Without a
  // delegate `output` receives the preprocessed template.
  void replacementWithSubstitutions(CaseChangingString& output) const;

  // The character that "\" + letter names for f n r s t v; empty for any other letter.
  static String preprocessedChar(char16_t letter);
  // 2 for "d", "v" and "x" (the braces around their argument), 0 otherwise.
  static int64_t adjustmentForMultiChar(char16_t letter);
  // The argument length of an escape letter whose argument starts at `position`: "u" 4; "d", "x",
  // "v" the characters between a "{" at `position` and the next "}" (all after the "{" when none
  // follows); 0 without a "{" there; 0 for any other letter.
  static int64_t calcLengthOfMultiChar(char16_t letter, StringView string, int64_t position);
  // "d": the argument as a signed decimal; "u", "x": as hexadecimal; the character of that code, or
  // empty when no number can be read; nullopt for a negative code or one above 0x10FFFF (the caller
  // then leaves the escape as typed). "v": the argument between braces. Any other letter: empty.
  static std::optional<String> processMultiChar(char16_t letter, StringView argument);
  // The template with its backslash escapes processed, "\$" and "\\" left as written.
  static String preprocessLiteralCharacters(StringView templateString);

  const String& originalString() const { return originalString_; }
  void setOriginalString(String templateString);
  const String& internal_preprocessedSourceString() const { return preprocessedSourceString_; }
  void setInternal_preprocessedSourceString(String text) { preprocessedSourceString_ = std::move(text); }
  const ReplacementStringProcessorDelegate* delegate() const { return delegate_; }
  void setDelegate(const ReplacementStringProcessorDelegate* delegate) { delegate_ = delegate; }

 private:
  String originalString_;
  String preprocessedSourceString_;
  const ReplacementStringProcessorDelegate* delegate_;
};

}  // namespace qv
