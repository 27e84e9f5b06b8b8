// The find pane's search settings and what its controls show of them: the type pop-up's tag, and
// the options button's title.
#pragma once

#include <cstdint>

#include "platform/String.h"

namespace qv::editor {

// The tags of the find pane's type pop-up.
struct FindTypeTag {
  static constexpr int Contains = 0;
  static constexpr int BeginsWith = 1;
  static constexpr int EndsWith = 2;
  static constexpr int MatchesWord = 3;
  static constexpr int WholeWords = 4;
  static constexpr int RegularExpression = 101;
};

struct QVTextFindOptions {
  bool regularExpression = false;
  int64_t granularity = 0;  // the find handlers' Granularity codes; literal text only
  bool matchCase = false;
  bool matchLines = false;     // "m"
  bool dotMatchesAll = false;  // "s"
  bool unicodeWords = false;   // "w"
  bool allowComments = false;  // "x"

  // 101 for a regular expression, else the tag of the granularity (0 for a code outside 1 to 4).
  int findType() const;
  // Applies a tag of the pop-up; a tag it does not have only turns the regular expression off.
  void changeFindType(int tag);
  // The sum of the regex handler's option bits: 8 "s", 16 "m", 32 "w", 4 "x".
  uint64_t regexOptionBits() const;
  // "Options: " and, for a regular expression, the letters of the options on joined by "," (or
  // "none"); for literal text the granularity's name. Localized. Case never shows here.
  String optionsTitle() const;

  friend bool operator==(const QVTextFindOptions&, const QVTextFindOptions&) = default;
};

// "Contains", "Begins With", "Matches Word", "Ends With" for codes 0 to 3; "Options" otherwise.
String granularityToString(int64_t granularity);

}  // namespace qv::editor
