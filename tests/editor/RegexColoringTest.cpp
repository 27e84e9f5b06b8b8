#include "editor/findfield/RegexColoring.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/String.h"

namespace qv::editor {
namespace {

// "text:category" per token, "!" after an invalid one: "(:2 a:0 ):2".
std::string describe(const std::vector<ColoredToken>& tokens, StringView text) {
  std::string result;
  for (const ColoredToken& token : tokens) {
    if (!result.empty()) result += ' ';
    result += toUtf8(text.substr(static_cast<size_t>(token.range.location), static_cast<size_t>(token.range.length)));
    result += ':' + std::to_string(token.category);
    if (token.marking != ColoredToken::Marking::Valid) result += '!';
  }
  return result;
}

std::string regex(StringView text) { return describe(RegexColoring().regexPattern(text), text); }
std::string replacement(StringView text) { return describe(RegexColoring().replaceTemplate(text), text); }
std::string plain(StringView text) { return describe(RegexColoring().textPattern(text), text); }

struct Case {
  const char16_t* text;
  const char* expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class RegexPatternColoring : public testing::TestWithParam<Case> {};

TEST_P(RegexPatternColoring, ColoursEachElementByItsRole) { EXPECT_EQ(regex(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Patterns, RegexPatternColoring,
    testing::Values(
        Case{u"(a|b)*", "(:2 a:0 |:6 b:0 ):2 *:6"},
        // A stray ")" is marked; the tokens after it keep their colours.
        Case{u"a)\\d", "a:0 ):2! \\d:1"},
        // An unclosed group is invalid and keeps every later token inside it.
        Case{u"(a", "(:2! a:0"},
        // The quoted run is one token, and the ")" after it closes the enclosing group.
        Case{u"(\\Qa)b\\E)", "(:2 \\Qa)b\\E:8 ):2"},
        Case{u"\\p{Foo}\\p{L}", "\\p{Foo}:4! \\p{L}:4"},
        Case{u"a{3,2}b{1,2}", "a:0 {3,2}:9! b:0 {1,2}:9"},
        Case{u"*a", "*:6 a:0"},
        Case{u"^\\x{41}\\x41$", "^:11 \\x{41}:12 \\x:12 41:0 $:11"},
        Case{u"[^a-z][[:alpha:]]", "[^:3 a:0 -:0 z:0 ]:3 [:3 [:alpha:]:4 ]:3"},
        Case{u"(?:x)(?#note)\\N{DIGIT ONE}", "(?::2 x:0 ):2 (?#note):7 \\N{DIGIT ONE}:5"},
        // A back-reference inside its group: the group is judged with its reference adjusted.
        Case{u"(a\\2)", "(:2 a:0 \\2:1 ):2"},
        Case{u"$v{name}$v{open", "$v{name}:13 $v{open:13!"},
        Case{u"w1 \\.", "w1:0  :0 \\.:1"}));

TEST(RegexColoring, ColoursReplacementTemplatesAndPlainTextsApart) {
  EXPECT_EQ(replacement(u"$1$u$v{x"), "$1:2 $u:1 $v{x:4!");
  EXPECT_EQ(replacement(u"\\t$c{ a }\\U"), "\\t:1 $c{ a }:4 \\U:12");
  EXPECT_EQ(plain(u"$1\\t"), "$1:0 \\t:1");
  EXPECT_EQ(plain(u"$u$v{x}"), "$u:0 $v{x}:4");
}

TEST(RegexColoring, AnEmptyTextHasNoTokens) {
  RegexColoring coloring;
  EXPECT_TRUE(coloring.regexPattern(u"").empty());
  EXPECT_TRUE(coloring.replaceTemplate(u"").empty());
}

TEST(RegexColoring, DeepNestingIsColouredWithoutRecursion) {
  const String text = String(100000, u'(') + u"a" + String(100000, u')');
  const auto tokens = RegexColoring().regexPattern(StringView(text).substr(0, 100001));
  ASSERT_EQ(tokens.size(), 100001u);
  EXPECT_EQ(tokens.back().category, CategoryText);
}

// The tokens of any text cover it exactly, in order: colouring never changes a character.
TEST(RegexColoring, TheTokensOfAnyTextCoverItExactly) {
  std::mt19937 random(20261227);
  const StringView alphabet = u"\\()[]{}^$|*+?.:#-&=!<>QEpPNxuUvcd019aw \t\"'\u00e9\U0001F600";
  RegexColoring coloring;
  for (int round = 0; round < 2000; ++round) {
    String text;
    const size_t length = random() % 24;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    for (const auto& tokens : {coloring.regexPattern(text), coloring.replaceTemplate(text), coloring.textPattern(text)}) {
      int64_t position = 0;
      for (const ColoredToken& token : tokens) {
        ASSERT_EQ(token.range.location, position) << toUtf8(text);
        ASSERT_GT(token.range.length, 0) << toUtf8(text);
        position = token.range.end();
      }
      ASSERT_EQ(position, static_cast<int64_t>(text.size())) << toUtf8(text);
    }
  }
}

}  // namespace
}  // namespace qv::editor
