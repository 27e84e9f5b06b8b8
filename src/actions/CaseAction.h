// CaseAction changes the letter case of the whole text in one of eight fixed ways. It reads no
// parameters: the built-in table makes one per conversion type.
//
// What callers may rely on:
//  - Upper case, lower case and capitalised words convert each attribute run on its own, with the
//    process's current locale, from the last run to the first: every run keeps its attributes, a run
//    may change its length ("straße" becomes "STRASSE"), and a word that spans two runs is capitalised
//    at the start of each run.
//  - Sentences and lines are capitalised by regular-expression passes that upper-case the first
//    letter of each sentence or line where it stands; other letters keep their case, and every
//    character keeps its attributes.
//  - The technical names come from the resource "namelist.txt" (UTF-8; one entry a line: find text,
//    TAB, replacement, TAB, regular-expression option letters), read again on every run. A missing
//    or unreadable list (or one larger than 4 MB) leaves the text unchanged. Where the list only
//    changes letter case, every character keeps its attributes.
//  - An empty text stays empty.
//
// Cost: one pass over the text per conversion step; one pass per entry of the names list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/BaseAction.h"
#include "platform/String.h"

namespace qv {

// One line of the technical-names list.
struct TextLineFindItem {
  String first;    // the text to find
  String second;   // the replacement; empty when the line has one column
  String options;  // option letters, blanks and commas removed; empty: a literal find
  bool multiWord = false;  // `first` holds a blank

  explicit TextLineFindItem(StringView line);

  // Equality and order look at `first` only; the order is that of the code points of the
  // canonically decomposed texts, whatever the locale.
  friend bool operator==(const TextLineFindItem& a, const TextLineFindItem& b) { return a.first == b.first; }
  friend bool operator<(const TextLineFindItem& a, const TextLineFindItem& b);
};

class CaseAction : public BaseAction {
 public:
  enum class ActionType : int64_t {
    uppercase = 0,
    lowercase = 1,
    capitalizeWords = 2,
    capitalizeSentences = 3,
    capitalizeSentencesAlt = 4,
    capitalizeCommonTechNames = 5,
    capitalizeLines = 6,
    macosNameFix = 7,
  };
  // The type of a raw value 0 to 7; nothing for any other value.
  static std::optional<ActionType> actionType(int64_t rawValue);

  // A type outside 0 to 7 makes an action that changes nothing.
  explicit CaseAction(int64_t conversionType);

  int64_t conversionType() const { return conversionType_; }

  void performAction(AttributedString& text) override;

  // The conversion steps. `type`: 0 upper case, 1 lower case, 2 capitalised; any other changes nothing.
  static void caseConversion(AttributedString& text, int64_t type);
  static void sentenceConversion(AttributedString& text, bool forceLower);
  static void techNamesFixup(AttributedString& text);
  static void capitalizeLines(AttributedString& text);
  static void macosFixup(AttributedString& text);

  // The entries of a names list in the order they are applied: single words sorted, then the
  // entries of several words sorted. Empty lines are skipped.
  static std::vector<TextLineFindItem> namesListItems(StringView contents);

 private:
  int64_t conversionType_;
};

}  // namespace qv
