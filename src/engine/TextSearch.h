// The value types that name the parts of one find request: what kind of find it is, which word
// boundaries a literal match must respect, the regular-expression options and the request itself.
//
// Plain values: copyable, comparable, no behaviour. The raw values are the integers the stored
// parameters "type" and "granularity" hold; a raw value without a member gives nullopt.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/String.h"

namespace qv {

enum class TextSearchType : int64_t {
  text = 0,
  regex = 1,
};

// The multi-word granularity code 4 of the literal handler has no member here.
enum class TextSearchGranularity : int64_t {
  contains = 0,
  startsWith = 1,
  wholeWord = 2,
  endsWith = 3,
};

constexpr std::optional<TextSearchType> textSearchType(int64_t rawValue) {
  if (rawValue == 0 || rawValue == 1) return static_cast<TextSearchType>(rawValue);
  return std::nullopt;
}

constexpr std::optional<TextSearchGranularity> textSearchGranularity(int64_t rawValue) {
  if (rawValue >= 0 && rawValue <= 3) return static_cast<TextSearchGranularity>(rawValue);
  return std::nullopt;
}

struct RegexOptions {
  bool matchCase = false;
  bool matchLines = false;     // "m"
  bool dotMatchesAll = false;  // "s"
  bool unicodeWords = false;   // "w"
  bool allowComments = false;  // "x"

  friend bool operator==(const RegexOptions&, const RegexOptions&) = default;
};

struct TextSearch {
  TextSearchType type = TextSearchType::text;
  TextSearchGranularity granularity = TextSearchGranularity::contains;
  bool matchCase = false;
  String findValue;
  String replaceValue;
  String listName;
  int64_t capture = 0;
  RegexOptions regexOptions;

  // `listName` and `capture` take no part: two requests that find and replace alike are equal.
  friend bool operator==(const TextSearch& a, const TextSearch& b) {
    return a.type == b.type && a.granularity == b.granularity && a.matchCase == b.matchCase &&
           a.findValue == b.findValue && a.replaceValue == b.replaceValue &&
           a.regexOptions == b.regexOptions;
  }
};

}  // namespace qv
