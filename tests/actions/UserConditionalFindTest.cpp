// The three find conditionals: which ranges each selects for its children.
#include <gtest/gtest.h>

#include "actions/UserConditionalFindAttribute.h"
#include "actions/UserConditionalFindFont.h"
#include "actions/UserConditionalFindText.h"
#include "platform/AttributedString.h"
#include "platform/FontManager.h"

namespace qv {
namespace {

// Wraps the text it is given in brackets.
class Bracket : public UserBaseAction {
 public:
  // Both ranges have length zero, so the brackets are inserted and no character is replaced.
  void performAction(AttributedString& text) override {
    text.replaceCharacters({text.length(), 0}, u"]");
    text.replaceCharacters({0, 0}, u"[");
  }
};

// The text is taken by value, so a caller can reuse its own copy. Each call adds another Bracket
// to the conditional, so call this once per conditional; a second call would put double brackets
// around each selection.
String bracketed(UserConditionalBaseAction& conditional, AttributedString text) {
  conditional.addSubAction(std::make_shared<Bracket>());
  conditional.performAction(text);
  return text.string();
}

TEST(UserConditionalFindText, SelectsMatchesOrOneGroupOfThem) {
  struct Case {
    Value::Dictionary parameters;
    const char16_t* text;
    const char16_t* expected;
  };
  // In the raw-string row the outer parentheses are delimiters: the pattern is (\w): and group 1
  // is the letter without its colon. Brackets therefore close before the colon.
  const std::vector<Case> cases = {
      {{{u"find", Value(u"ab")}}, u"xAbyab", u"x[Ab]y[ab]"},
      {{{u"find", Value(u"ab")}, {u"match_case", Value(true)}}, u"xAbyab", u"xAby[ab]"},
      // Group 2 took no part in the "a" match: that match gives nothing.
      {{{u"find", Value(u"(a)|(b)")}, {u"type", Value(1)}, {u"capture_group", Value(2)}}, u"ab", u"a[b]"},
      {{{u"find", Value(uR"((\w):)")}, {u"type", Value(1)}, {u"capture_group", Value(1)}}, u"a: b:", u"[a]: [b]:"},
      // A literal find has group 0 only; "replace" plays no part; an empty or invalid find selects nothing.
      {{{u"find", Value(u"a")}, {u"capture_group", Value(1)}}, u"aa", u"aa"},
      {{{u"find", Value(u"a")}, {u"replace", Value(u"zz")}}, u"ba", u"b[a]"},
      {{}, u"aa", u"aa"},
      {{{u"find", Value(u"(")}, {u"type", Value(1)}}, u"((", u"(("},
  };
  for (const Case& row : cases) {
    // A new conditional for each row keeps parameters and children from carrying over.
    UserConditionalFindText conditional(row.parameters);
    EXPECT_EQ(bracketed(conditional, AttributedString(String(row.text))), row.expected) << toUtf8(row.text);
  }
}

// Builds a font whose full name is made of family and style, for example "Helvetica-Bold" for a
// bold Helvetica.
Font face(const char16_t* family, double size, FontTraits traits = {}) {
  const String style = traits.bold && traits.italic ? u"BoldItalic" : traits.bold ? u"Bold" : traits.italic ? u"Italic" : u"Regular";
  return Font{String(family) + u"-" + style, family, style, size, traits};
}

// "abc" in three runs: a in Helvetica 11, b in bold Helvetica 12, c without a font.
AttributedString threeRuns() {
  AttributedString text{String(u"abc")};
  text.addAttribute(AttributeName::Font, face(u"Helvetica", 11), {0, 1});
  text.addAttribute(AttributeName::Font, face(u"Helvetica", 12, {.bold = true, .italic = false}), {1, 1});
  return text;
}

// The resulting list is neither sorted nor cleared of duplicates, so the expected values also fix
// the order.
TEST(UserConditionalFindFont, ReadsSizeListsElementByElement) {
  struct Case {
    const char16_t* list;
    std::vector<double> sizes;
  };
  // A range counts up in steps of 1 from its start and then adds the start once more: "10-12"
  // gives 10, 11, 12, 10. In "9.5-11" the next step, 11.5, would pass the end, so 11 itself is not
  // listed. A reversed range gives just its start, an empty list gives a single 0, and text after
  // a number is ignored.
  const std::vector<Case> cases = {
      {u"10-12, 14", {10, 11, 12, 10, 14}},
      {u"9.5-11", {9.5, 10.5, 9.5}},
      {u"12-10", {12}},
      {u"", {0}},
      {u" 13pt", {13}},
  };
  for (const Case& row : cases) {
    UserConditionalFindFont conditional;
    conditional.calculateFontInfo({{u"font_size_range", Value(row.list)}});
    EXPECT_EQ(conditional.fontSizes(), row.sizes) << toUtf8(row.list);
  }
  // A range without a sensible end stops after a bounded number of steps.
  UserConditionalFindFont huge;
  // Counting to 1e15 would take practically forever and fill memory, so the number of steps has a
  // limit. The one extra entry fits the start value that is added after a range.
  huge.calculateFontInfo({{u"font_size_range", Value(u"0-1e15")}});
  EXPECT_EQ(huge.fontSizes().size(), static_cast<size_t>(UserConditionalFindFont::kMaxStepsPerElement + 1));
}

TEST(UserConditionalFindFont, SelectsRunsThatPassEveryEnabledTest) {
  // The shared manager is replaced by one that knows a regular and a bold Helvetica, so results do
  // not depend on the fonts of the machine.
  platform::FontManager::setShared(platform::FontManager::inMemory(
      {face(u"Helvetica", 12), face(u"Helvetica", 12, {.bold = true, .italic = false})}, u"Helvetica", u"Helvetica"));
  struct Case {
    Value::Dictionary parameters;
    const char16_t* expected;
  };
  // With no test enabled every run passes, even "c", which has no font. Typeface 1 also accepts
  // all three runs, while 2 picks the bold one. An empty size list means size 0, which matches the
  // run without a font. In the last row the sizes accept "a" and "b", and the typeface then rules
  // out "a".
  const std::vector<Case> cases = {
      {{}, u"[a][b][c]"},
      {{{u"use_family", Value(true)}, {u"font_family", Value(u"helvetica")}}, u"[a][b]c"},
      {{{u"use_family", Value(true)}, {u"font_family", Value(u"Times")}}, u"abc"},
      {{{u"use_typeface", Value(true)}, {u"font_typeface", Value(2)}}, u"a[b]c"},
      {{{u"use_typeface", Value(true)}, {u"font_typeface", Value(3)}}, u"abc"},
      {{{u"use_typeface", Value(true)}, {u"font_typeface", Value(1)}}, u"[a][b][c]"},
      {{{u"use_size", Value(true)}, {u"font_size_range", Value(u"10-11")}}, u"[a]bc"},
      {{{u"use_size", Value(true)}, {u"font_size_range", Value(u"")}}, u"ab[c]"},
      {{{u"use_size", Value(true)}, {u"font_size_range", Value(u"11, 12")}, {u"use_typeface", Value(true)},
        {u"font_typeface", Value(2)}},
       u"a[b]c"},
  };
  for (const Case& row : cases) {
    UserConditionalFindFont conditional(row.parameters);
    EXPECT_EQ(bracketed(conditional, threeRuns()), row.expected);
  }
  // The manager is global, so it is reset for later tests. A failed EXPECT does not leave the
  // function, so a mismatch above still gets here.
  platform::FontManager::setShared(nullptr);
}

TEST(UserConditionalFindFont, KeepsItsSizeListForItsLife) {
  UserConditionalFindFont conditional({{u"use_size", Value(true)}, {u"font_size_range", Value(u"11")}});
  EXPECT_EQ(bracketed(conditional, threeRuns()), u"[a]bc");
  // Size 12 would select "b" if the list were read again; the result below still selects "a", by
  // the 11 it was built with.
  conditional.setParams({{u"use_size", Value(true)}, {u"font_size_range", Value(u"12")}});
  AttributedString text = threeRuns();
  // Called directly because the conditional already has its Bracket from the first run.
  conditional.performAction(text);
  EXPECT_EQ(text.string(), u"[a]bc");
}

TEST(UserConditionalFindAttribute, SelectsTheRunsTheTagNames) {
  // a red, b black, c underlined double, d underlined single, e superscript, f subscript, g black background.
  AttributedString text{String(u"abcdefgh")};
  text.addAttribute(AttributeName::Color, Color::rgb(1, 0, 0), {0, 1});
  text.addAttribute(AttributeName::Color, Color::rgb(0, 0, 0), {1, 1});
  text.addAttribute(AttributeName::Underline, int64_t{9}, {2, 1});
  // 0x101 has a higher bit set besides the 1, and must still count as a single underline.
  text.addAttribute(AttributeName::Underline, int64_t{0x101}, {3, 1});
  text.addAttribute(AttributeName::SuperScript, int64_t{1}, {4, 1});
  text.addAttribute(AttributeName::SuperScript, int64_t{-1}, {5, 1});
  text.addAttribute(AttributeName::BackgroundColor, Color::rgb(0, 0, 0), {6, 1});
  struct Case {
    int64_t tag;
    const char16_t* expected;
  };
  // Tags 200 and 400 select either kind of underline or script, and the tags after them select one
  // kind. Black text is not selected by 100, yet a black background is selected by 101. The plain
  // "h" is in no selection, and 0 and 999 select nothing.
  const std::vector<Case> cases = {
      {100, u"[a]bcdefgh"}, {101, u"abcdef[g]h"}, {200, u"ab[c][d]efgh"}, {201, u"abc[d]efgh"},
      {202, u"ab[c]defgh"}, {203, u"abcdefgh"},   {300, u"abcdefgh"},   {400, u"abcd[e][f]gh"},
      {401, u"abcd[e]fgh"}, {402, u"abcde[f]gh"}, {0, u"abcdefgh"},     {999, u"abcdefgh"},
  };
  for (const Case& row : cases) {
    UserConditionalFindAttribute conditional({{u"attribute_tag", Value(row.tag)}});
    // Each row works on a fresh copy of the text, so brackets from one row do not reach the next.
    EXPECT_EQ(bracketed(conditional, text), row.expected) << row.tag;
  }
}

}  // namespace
}  // namespace qv
