// RETokenInfo holds the tables that classify the tokens of a regular expression and of a replacement
// template, and the category (the colour role) of every token kind.
//
// Regular-expression kinds: the token table maps fixed texts ("\d", "(?:", "*", ...) to kinds; the
// delimited-token table maps a start marker ("\p{", "\Q", "{", ...) to its end marker and kind. Kind
// 58 is the root of a token tree ("#master_record"). Replacement kinds: 1 escapes, 2 capture
// references "$0" to "$9", 3 case operators, 4 variables ("$v{...}", "$c{...}"), 5 "\u" and "\U".
//
// The tables are built once, on first use, and never change. Thread-safe.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/String.h"

namespace qv::editor {

// The colour roles of the coloured field texts. 13 colours the variables of a regular expression and
// 99 an invalid replacement element; they have no names.
enum OVXRegexCategory : int {
  CategoryText = 0,
  CategoryToken = 1,
  CategoryCapture = 2,
  CategoryCharClass = 3,
  CategoryProperty = 4,
  CategoryName = 5,
  CategoryOperator = 6,
  CategoryComment = 7,
  CategoryUserQuote = 8,
  CategoryCountLimits = 9,
  CategoryString = 10,
  CategoryAnchor = 11,
  CategoryHexValue = 12,
  CategoryVariable = 13,
  CategoryInvalidReplacement = 99,
};

// The regular-expression token kinds the rules below refer to by name.
inline constexpr int KindBackReference = 34;
inline constexpr int KindGroupOpen = 49;
inline constexpr int KindGroupClose = 51;
inline constexpr int KindVariable = 56;
inline constexpr int KindMaster = 58;
inline constexpr int ReplaceKindVariable = 4;

class RETokenInfo {
 public:
  struct Delimited {
    String endMarker;
    int kind;
  };

  static StringView replaceValueTokenPrefix() { return u"$v{"; }
  static StringView replaceValueTokenSuffix() { return u"}"; }
  static StringView masterTokenRecordKey() { return u"#master_record"; }
  static const std::map<String, int>& replaceTemplateTokenTable();
  static const std::vector<String>& replaceTemplateValueTokenList();  // "$v{", "$c{"
  static const std::map<String, int>& tokenTable();
  static const std::map<String, Delimited>& multiCharTokenTable();  // start marker → end and kind

  // Kinds 43 and 44 ("[", "[^") and 49 (the opening parentheses) open a group.
  static bool isCollectionStartToken(int kind);
  // The kind that closes a group opened by `kind` (45 or 51); 0 for a kind that opens none.
  static int endTokenTypeForToken(int kind);
  // The token table's kind, 58 for "#master_record", else the kind of a delimited start marker that
  // begins `text`, else 0.
  static int tokenKindForString(StringView text);
  // The replacement table's kind, 4 for a text that begins with a variable prefix, else 0.
  static int replaceTemplateTokenKindForString(StringView text);
  static int categoryForTextTokenKind(int kind);     // a plain find or replace text
  static int categoryForReplaceTokenKind(int kind);  // a replacement template
  static int categoryForTokenKind(int kind);         // a regular expression
  // "ovx_category_text" to "ovx_category_hexvalue" for 0 to 12; nothing for other numbers.
  static std::optional<String> NSStringFromOVXRegexCategory(int category);
};

}  // namespace qv::editor
