// QVText is the one view of a text that a script gets: an attributed string it owns, with string,
// range, font, find-and-replace, enumeration and cleaner operations. The script binding
// (JavascriptAction) exports these operations under their script names; they are plain C++ here so
// that they can be used and tested without a script engine.
//
// What callers may rely on:
//  - A QVText never shares its storage: it is made from a copy and hands out copies.
//  - Ranges and indexes count UTF-16 units. A range or index that does not lie inside the text is
//    clipped to it (an index past the end means the end, a negative one 0), so no operation ever
//    changes the text outside the range it was given.
//  - No operation cuts a surrogate pair: a range that takes half of one takes all of it (its
//    start moves back, its end forward), and an index between the halves means the index before
//    the pair. Beyond that widening, nothing outside the given range changes.
//  - Plain strings added by the string operations carry no attributes, except in
//    replaceCharactersWithString, where they take the attributes of the range's first character.
//  - The enumerations find their units on the text as it stands when the call begins, call `fn`
//    once for each unit (a copy with its attributes), and put a returned text in place of the unit,
//    at the unit's position as moved by the replacements before it. Text a replacement inserts is
//    never visited.
//
// Not thread-safe: used on the thread that runs the cleaner.
#pragma once

#include <functional>
#include <optional>

#include "platform/AttributedString.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class QVText {
 public:
  // The unit codes of `enumerateText`.
  enum class Unit { Lines = 0, Paragraphs = 1, ComposedChars = 2, Words = 3, Sentences = 4 };
  // Answers the replacement of a unit, or nothing to leave it as it is.
  using UnitFunction = std::function<std::optional<AttributedString>(const AttributedString& unit)>;

  QVText() = default;
  explicit QVText(AttributedString text) : text_(std::move(text)) {}
  static QVText makeTextFromString(const String& text) { return QVText(AttributedString(text)); }

  const AttributedString& attributedString() const { return text_; }
  void setAttributedString(const AttributedString& text) { text_ = text; }
  const String& string() const { return text_.string(); }
  void setString(const String& text) { text_ = AttributedString(text); }
  int64_t length() const { return text_.length(); }

  String stringWithRange(Range range) const;
  String leftString(int64_t count) const;
  String rightString(int64_t count) const;
  QVText textWithRange(Range range) const;
  QVText leftText(int64_t count) const;
  QVText rightText(int64_t count) const;

  void prependString(const String& text) { insertStringAtIndex(text, 0); }
  void appendString(const String& text) { insertStringAtIndex(text, length()); }
  void insertStringAtIndex(const String& text, int64_t index);
  void replaceCharactersWithString(Range range, const String& text);
  void deleteCharacters(Range range);
  void prependText(const QVText& text) { insertTextAtIndex(text, 0); }
  void appendText(const QVText& text) { insertTextAtIndex(text, length()); }
  void insertTextAtIndex(const QVText& text, int64_t index);
  void replaceCharactersWithText(Range range, const QVText& text);
  void setText(const QVText& text) { text_ = text.text_; }

  // The font operations of the attributed-string helpers, on the clipped range.
  void setFontInfo(const Value::Dictionary& info, Range range);
  void setFontFamily(const String& family, const String& typeface, int64_t size, Range range);
  void adjustFontSize(int64_t delta, Range range);

  // Replace-all, ignoring case, with a regular expression (a find or replace text of at least two
  // units between "/" and "/" loses the slashes) or literally (a match anywhere). Answers the
  // number of matches replaced.
  int64_t regexFindReplace(const String& find, const String& replace);
  int64_t findReplace(const String& find, const String& replace);

  // Cleans the held text with the cleaner or built-in action `token` names.
  void applyCleaner(const String& token);

  // `reverse` visits the units from the last to the first.
  void enumerateText(Unit unit, const UnitFunction& fn, bool reverse);
  // Runs of identical attributes.
  void enumerateByStyle(const UnitFunction& fn, bool reverse);
  // Longest runs of one value of the attribute `name` (runs without it count too).
  void enumerateByAttributeRaw(StringView name, const UnitFunction& fn, bool reverse);

 private:
  bool splitsPair(int64_t index) const;
  Range clipped(Range range) const;
  int64_t clippedIndex(int64_t index) const;
  void replaceUnits(const std::vector<Range>& units, const UnitFunction& fn, bool reverse);

  AttributedString text_;
};

}  // namespace qv
