/*
 * Turns the text of one token into a number, its kind, and the kind into a colour category.
 * Regular expressions and replacement templates have separate tables and separate numbering: kind
 * 2 is "\A" in one and "$0" in the other, so a kind must go to a category function of its own
 * numbering. Lookups try whole texts first and start markers second. A text that matches nothing
 * gets kind 0, which ends as plain text and not as an error.
 */
#include "editor/findfield/RETokenInfo.h"

#include <array>

namespace qv::editor {

// Some texts are also start markers in the delimited table. A lone "{" is kind 40 here, while
// "{2,3}" misses this table and gets 42 from its marker.
const std::map<String, int>& RETokenInfo::tokenTable() {
  static const std::map<String, int> table = [] {
    std::map<String, int> t = {
        {u"\\a", 1},   {u"\\A", 2},   {u"\\b", 3},   {u"\\B", 4},   {u"\\c", 5},   {u"\\d", 6},
        {u"\\D", 7},   {u"\\e", 8},   {u"\\f", 10},  {u"\\G", 11},  {u"\\n", 15},  {u"\\r", 20},
        {u"\\s", 22},  {u"\\S", 23},  {u"\\t", 24},  {u"\\u", 25},  {u"\\U", 26},  {u"\\w", 27},
        {u"\\W", 28},  {u"\\x", 29},  {u"\\X", 31},  {u"\\Z", 32},  {u"\\z", 33},  {u".", 36},
        {u"^", 37},    {u"$", 38},    {u"{", 40},    {u"}", 41},    {u"[", 43},    {u"[^", 44},
        {u"]", 45},    {u":]", 48},   {u"(", 49},    {u"(?:", 49},  {u"(?>", 49},  {u"(?=", 49},
        {u"(?!", 49},  {u"(?<=", 49}, {u"(?<!", 49}, {u"(?", 49},   {u")", 51},    {u"|", 52},
        {u"*", 53},    {u"+", 54},    {u"?", 55},
    };
    // A back-reference has exactly one digit, from 1 to 9; "\0" is not in the table.
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) t.emplace(String{u'\\', digit}, KindBackReference);
    // emplace keeps an entry that already exists, so an escape listed above wins over 39 if its
    // character is ever added to this string.
    for (char16_t escaped : StringView(u"*?+[(){}^$|\\.]-&")) t.emplace(String{u'\\', escaped}, 39);
    return t;
  }();
  return table;
}

const std::map<String, RETokenInfo::Delimited>& RETokenInfo::multiCharTokenTable() {
  static const std::map<String, Delimited> table = {
      {u"\\N{", {u"}", 16}}, {u"\\p{", {u"}", 17}}, {u"\\P{", {u"}", 18}},  {u"\\x{", {u"}", 30}},
      {u"(?#", {u")", 50}},  {u"[:", {u"]", 46}},   {u"[:^", {u"]", 47}},   {u"{", {u"}", 42}},
      {u"\\Q", {u"\\E", 19}}, {u"$v{", {u"}", KindVariable}},
  };
  return table;
}

const std::map<String, int>& RETokenInfo::replaceTemplateTokenTable() {
  static const std::map<String, int> table = [] {
    std::map<String, int> t = {
        {u"\\$", 1}, {u"\\\\", 1}, {u"\\f", 1}, {u"\\t", 1}, {u"\\n", 1}, {u"\\r", 1},
        {u"$u", 3},  {u"$U", 3},   {u"$L", 3},  {u"$l", 3},  {u"$e", 3},  {u"$E", 3},
        {u"\\u", 5}, {u"\\U", 5},
    };
    // Capture references start at 0, unlike the back-references of a regular expression.
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) t.emplace(String{u'$', digit}, 2);
    return t;
  }();
  return table;
}

const std::vector<String>& RETokenInfo::replaceTemplateValueTokenList() {
  static const std::vector<String> list = {u"$v{", u"$c{"};
  return list;
}

bool RETokenInfo::isCollectionStartToken(int kind) { return kind == 43 || kind == 44 || kind == KindGroupOpen; }

// The result 0 is also the kind of unknown text, so a caller that compares kinds must first rule
// out tokens that open no group.
int RETokenInfo::endTokenTypeForToken(int kind) {
  if (kind == 43 || kind == 44) return 45;
  return kind == KindGroupOpen ? KindGroupClose : 0;
}

// The exact lookup has to come first: "(?" is found whole and gets 49, while "(?#note)" is found
// only through its marker "(?#" and gets 50.
int RETokenInfo::tokenKindForString(StringView text) {
  const auto& table = tokenTable();
  if (auto found = table.find(String(text)); found != table.end()) return found->second;
  if (text == masterTokenRecordKey()) return KindMaster;
  // The longest marker first, so that "[:^" wins over "[:" (they colour and validate alike).
  const Delimited* best = nullptr;
  size_t bestLength = 0;
  for (const auto& [start, delimited] : multiCharTokenTable()) {
    if (start.size() > bestLength && text.starts_with(start)) {
      best = &delimited;
      bestLength = start.size();
    }
  }
  return best != nullptr ? best->kind : 0;
}

// A variable gets kind 4 from its prefix alone, closed or not;
// RegexColoring::validateReplacementToken checks the closing brace later.
int RETokenInfo::replaceTemplateTokenKindForString(StringView text) {
  const auto& table = replaceTemplateTokenTable();
  if (auto found = table.find(String(text)); found != table.end()) return found->second;
  for (const String& prefix : replaceTemplateValueTokenList()) {
    if (text.starts_with(prefix)) return ReplaceKindVariable;
  }
  return 0;
}

// Takes replacement kinds. Capture references and case operators (2 and 3) fall to the default, so
// "$1" in a plain text looks like the text around it.
int RETokenInfo::categoryForTextTokenKind(int kind) {
  switch (kind) {
    case 1: return CategoryToken;
    case 4: return CategoryProperty;
    case 5: return CategoryHexValue;
    default: return CategoryText;
  }
}

int RETokenInfo::categoryForReplaceTokenKind(int kind) {
  switch (kind) {
    case 1:
    case 3: return CategoryToken;
    case 2: return CategoryCapture;
    case 4: return CategoryProperty;
    case 5: return CategoryHexValue;
    default: return CategoryText;
  }
}

// The category decides more than the colour: validateToken in RegexColoring.cpp picks its check by
// category for most tokens that open no group, so moving a kind to another category can also
// change how it is validated.
int RETokenInfo::categoryForTokenKind(int kind) {
  switch (kind) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
    case 15: case 20: case 22: case 23: case 24: case 27: case 28: case 31: case 32: case 33:
    case 34: case 35: case 39:
      return CategoryToken;
    case 25: case 26: case 29: case 30: return CategoryHexValue;
    case 36: case 52: case 53: case 54: case 55: return CategoryOperator;
    case 37: case 38: return CategoryAnchor;
    case 40: case 41: case 42: return CategoryCountLimits;
    case 43: case 44: case 45: return CategoryCharClass;
    case 17: case 18: case 46: case 47: case 48: return CategoryProperty;
    case 16: return CategoryName;
    case 49: case 51: return CategoryCapture;
    case 50: return CategoryComment;
    case 19: return CategoryUserQuote;
    case KindVariable: return CategoryVariable;
    default: return CategoryText;
  }
}

// The position in the array is the category number, so the names must stay in the order of the
// enum. The range test comes before the cast, which would turn a negative number into a huge
// index.
std::optional<String> RETokenInfo::NSStringFromOVXRegexCategory(int category) {
  static const std::array<const char16_t*, 13> names = {
      u"ovx_category_text",     u"ovx_category_token",     u"ovx_category_capture", u"ovx_category_charclass",
      u"ovx_category_property", u"ovx_category_name",      u"ovx_category_operator", u"ovx_category_comment",
      u"ovx_category_userquote", u"ovx_category_countlimits", u"ovx_category_string", u"ovx_category_anchor",
      u"ovx_category_hexvalue"};
  if (category < 0 || category >= static_cast<int>(names.size())) return std::nullopt;
  return String(names[static_cast<size_t>(category)]);
}

}  // namespace qv::editor
