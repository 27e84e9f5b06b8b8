// QVTextFindParams is one find-and-replace request: the find text, its replacement, literal text or
// regular expression, and the matching options. It is the unit of the search history, and travels
// as the find-parameters dictionary:
//   "type" integer, "granularity" integer, "match_case" Boolean, "find" string, "replace" string,
//   "regex_options" string of option letters.
//
// What callers may rely on:
//  - A new record: type 0, granularity 0, matchCase true, empty texts, every regex option off.
//  - Reading a dictionary never fails: it starts from a new record, a missing number or Boolean
//    reads 0 / false (so a dictionary without "match_case" is case-insensitive), a missing text
//    reads empty, numbers stored as text read as numbers, and "regex_options" is applied last (an
//    "i" in it turns matchCase off whatever "match_case" says).
//  - dictionary() always writes all six keys.
//  - Two records are equal when their find and replace texts are; type, granularity and options
//    take no part. hash() agrees with equality and depends on which text is which.
// Main thread only; a plain value.
#pragma once

#include <cstdint>
#include <string>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv::editor {

class QVTextFindParams {
 public:
  static constexpr int64_t LiteralType = 0;
  static constexpr int64_t RegexType = 1;

  QVTextFindParams() = default;
  explicit QVTextFindParams(const Value& dictionary) { setWithDictionary(dictionary); }

  static QVTextFindParams defaultParams() { return {}; }
  static QVTextFindParams paramsUsingDictionary(const Value& dictionary) { return QVTextFindParams(dictionary); }
  // The "find" text of a find-parameters dictionary; empty when missing or not a text.
  static String findValueFromDictionary(const Value& dictionary);

  // Every other type counts as literal text.
  bool isRegex() const { return type == RegexType; }
  // The find text with its typed escapes ("\t", "\u00e9", ...) replaced by what they name.
  String processedFindValue() const;

  // The option letters: "i" when case-insensitive, then "m", "s", "w", "x" for the options on,
  // joined by ",".
  String regexOptions() const;
  // Sets the four options by whether the letters "m", "s", "w", "x" occur anywhere in `letters`
  // (any case); an "i" turns matchCase off, its absence leaves matchCase as it is.
  void setRegexOptions(StringView letters);

  // Resets to a new record, then reads `dictionary` (None, or not a dictionary: a new record).
  void setWithDictionary(const Value& dictionary);
  Value dictionary() const;
  // The dictionary as compact UTF-8 JSON (keys sorted). Never fails: a lone surrogate in a text is
  // written as U+FFFD.
  std::string jsonData() const;
  String jsonString() const;

  // Puts the find text on the application's find pasteboard as plain text.
  void writeFindStringToPasteboard() const;

  size_t hash() const;
  friend bool operator==(const QVTextFindParams& a, const QVTextFindParams& b) {
    return a.findValue == b.findValue && a.replaceValue == b.replaceValue;
  }

  int64_t type = LiteralType;
  int64_t granularity = 0;  // the Granularity codes of the find handlers; literal text only
  bool matchCase = true;
  String findValue;     // as typed, escapes not yet processed
  String replaceValue;  // a template when the find text is a regular expression
  bool matchLines = false;     // "m"
  bool dotMatchesAll = false;  // "s"
  bool unicodeWords = false;   // "w"
  bool allowComments = false;  // "x"
};

}  // namespace qv::editor

template <>
struct std::hash<qv::editor::QVTextFindParams> {
  size_t operator()(const qv::editor::QVTextFindParams& params) const { return params.hash(); }
};
