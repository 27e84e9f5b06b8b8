/*
 * Pins down how regex and literal replacements read their flags, repeat counts and escapes. Most
 * tests build an action and pass it to perform, which wraps the text in an AttributedString, lets
 * performAction edit it in place and returns the resulting string for comparison. The last test
 * checks which fields take part in comparing search descriptions and how raw numbers become enum
 * values.
 */
#include "engine/FindReplaceAction.h"

#include <gtest/gtest.h>

#include "engine/RegexAction.h"
#include "engine/RegexFindReplaceHandler.h"
#include "engine/TextSearch.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

String perform(BaseActionProtocol& action, StringView text) {
  AttributedString attributed{String(text)};
  action.performAction(attributed);
  return attributed.string();
}

// Lets temporaries be passed. The named parameter is an lvalue, so this calls the overload above
// instead of itself.
String perform(BaseActionProtocol&& action, StringView text) { return perform(action, text); }

TEST(RegexAction, AnchorsAtLinesOnlyInTheLinesForm) {
  EXPECT_EQ(perform(*RegexAction::actionWithRegexLines(u"^[ \\t]+", u""), u"  a\n\tb\n c"), u"a\nb\nc");
  EXPECT_EQ(perform(*RegexAction::actionWithRegex(u"^[ \\t]+", u""), u"  a\n\tb"), u"a\n\tb");
  // Ignoring case adds 2 to the 16 that the lines form carries, giving 18.
  EXPECT_EQ(RegexAction::actionWithRegexLines(u"a", u"", true)->myOptions(), 18u);
  EXPECT_EQ(RegexAction::actionWithRegexLines(u"a", u"", false)->myOptions(), 16u);
}

TEST(RegexAction, IgnoresCaseOnlyWhenAsked) {
  EXPECT_EQ(perform(*RegexAction::actionWithRegex(u"abc", u"x", true), u"ABC"), u"x");
  EXPECT_EQ(perform(*RegexAction::actionWithRegex(u"abc", u"x", false), u"ABC"), u"ABC");
  EXPECT_EQ(perform(*RegexAction::actionWithRegex(u"abc", u"x"), u"ABC"), u"ABC");
  EXPECT_EQ(perform(RegexAction(u"abc", u"x", 2), u"ABC"), u"x");
}

TEST(RegexAction, DecodesHexadecimalEscapesThroughTheMimeHook) {
  auto action = RegexAction::actionWithRegex(u"[%=]\\w\\w", u"$0");
  action->setupTransformMimeCallback();
  // "=zz" fits the pattern, but zz is not hexadecimal, so it stays, while %41 becomes A.
  EXPECT_EQ(perform(*action, u"%41|=3d|=zz|%7E"), u"A|=||~");
}

TEST(RegexAction, LooksEntitiesUpThroughTheEntityTable) {
  auto action = RegexAction::actionWithRegex(u"&[0-9|A-Z|a-z|#|]+;", u"$0");
  action->setupTransformHTMLEntityCallback();
  EXPECT_EQ(perform(*action, u"a&amp;b&#65;&zz;"), u"a&bA&zz;");
}

TEST(FindReplaceAction, RegexModeTakesTheFlagAsMatchCase) {
  // initWithRegex matches regardless of case.
  EXPECT_EQ(perform(*FindReplaceAction::initWithRegex(u"abc", u"x", u"m"), u"ABC"), u"x");
  // True means match case here; in the literal test below, the same argument makes "cat" match
  // "Cat".
  FindReplaceAction caseSensitive(u"abc", u"x", true, 0, 1, String(u"m"));
  EXPECT_EQ(perform(caseSensitive, u"ABC abc"), u"ABC x");
  EXPECT_TRUE(caseSensitive.fnr().isRegex());
  // Empty letters still mean pattern mode.
  EXPECT_EQ(perform(FindReplaceAction(u"a.", u"$0!", true, 0, 0, String()), u"ab"), u"ab!");
}

TEST(FindReplaceAction, LiteralModeTakesTheFlagAsIgnoreCase) {
  EXPECT_EQ(perform(FindReplaceAction(u"cat", u"dog", true, Granularity::MatchesWord), u"Cat concat"),
            u"dog concat");
  EXPECT_EQ(perform(FindReplaceAction(u"a.", u"$0"), u"A.a.ab"), u"A.$0ab");
  EXPECT_EQ(perform(*FindReplaceAction::initWithRemove(u"-"), u"a-b-c"), u"abc");
  EXPECT_FALSE(FindReplaceAction(u"a", u"b").fnr().isRegex());
}

TEST(FindReplaceAction, RepeatsACharacterFromTwoOccurrencesOnOrANegativeCount) {
  FindReplaceAction ellipsis(u".", u"\u2026", false, 0, 3, std::nullopt);
  // Four dots reach the minimum of 3 and collapse into one ellipsis; the two dots below fall short
  // and stay.
  EXPECT_EQ(perform(ellipsis, u"a....b"), u"a\u2026b");
  EXPECT_EQ(perform(ellipsis, u"a..b"), u"a..b");
  EXPECT_EQ(perform(FindReplaceAction(u" ", u" ", false, 0, 2, String(u"i")), u"a   b"), u"a b");
  EXPECT_EQ(perform(FindReplaceAction(u"a", u"_", false, 0, -1, std::nullopt), u"aa"), u"aa");
}

TEST(FindReplaceAction, ChoosesItsHandlerOnceAtConstruction) {
  FindReplaceAction action(u"a", u"b");
  action.setFind(u"c");
  action.setReplace(u"d");
  // The setters change what find() reports, but the replacement still turns a into b; using the
  // new values would give "ad".
  EXPECT_EQ(perform(action, u"ac"), u"bc");
  EXPECT_EQ(action.find(), u"c");
  EXPECT_EQ(action.regexOptions(), u"");
}

TEST(TextSearch, ComparesWithoutListNameAndCapture) {
  TextSearch a;
  a.type = TextSearchType::regex;
  a.findValue = u"a";
  a.listName = u"one";
  a.capture = 1;
  TextSearch b = a;
  b.listName = u"two";
  b.capture = 2;
  // Equality must ignore both differing fields, yet one changed regex option below breaks it.
  EXPECT_EQ(a, b);
  b.regexOptions.matchLines = true;
  EXPECT_NE(a, b);
  EXPECT_EQ(textSearchGranularity(3), TextSearchGranularity::endsWith);
  // Numbers outside the enum give nullopt, so callers must handle an empty result.
  EXPECT_EQ(textSearchGranularity(4), std::nullopt);
  EXPECT_EQ(textSearchType(2), std::nullopt);
}

}  // namespace
}  // namespace qv
