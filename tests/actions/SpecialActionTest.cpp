/*
 * Checks one action that picks its text transformation by a number: stripping, truncating,
 * clearing, line spacing, rendering marked blocks and turning property lists into source literals.
 * Some cases compare just the resulting string through a helper, others also check the attributes
 * that the remaining characters carry. The block cases need a fixture that replaces the shared
 * font manager, because their output is set in its fixed-pitch font.
 */
#include "actions/SpecialAction.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"
#include "platform/FontManager.h"

namespace qv {
namespace {

const Font kBold{u"Helvetica-Bold", u"Helvetica", u"Bold", 14, {true, false}};

String performed(int64_t type, const String& text) {
  AttributedString attributed(text);
  SpecialAction(type).performAction(attributed);
  return attributed.string();
}

TEST(SpecialAction, RemovesHighUnitsAndKeepsTheAttributesOfTheRest) {
  AttributedString text(u"ab");
  text.append(u"\u00e9c\U0001F600d", {{AttributeName::Font, kBold}});
  SpecialAction(0).performAction(text);
  // The accented letter and both halves of the surrogate pair go, so "d" moves from index 6 to 3
  // and must bring its bold font along.
  EXPECT_EQ(text.string(), u"abcd");
  EXPECT_TRUE(text.attributes(1).empty());
  EXPECT_EQ(text.attributes(2), (Attributes{{AttributeName::Font, kBold}}));
  EXPECT_EQ(text.attributes(3), (Attributes{{AttributeName::Font, kBold}}));
}

// A text of exactly the limit stays whole; with one character more, just that last one is cut.
TEST(SpecialAction, TruncatesOnlyPastTheLimit) {
  const String limit(SpecialAction::kTruncateLength, u'x');
  EXPECT_EQ(performed(2, limit), limit);
  EXPECT_EQ(performed(2, limit + u"y"), limit);
}

TEST(SpecialAction, SimpleTypesAndUnknownTypes) {
  EXPECT_EQ(performed(8, u"gone"), u"");
  // Type 3 is checked only for giving some text, so its wording can change without breaking this
  // test.
  EXPECT_FALSE(performed(3, u"x").empty());
  EXPECT_EQ(performed(17, u"kept"), u"kept");
  EXPECT_EQ(performed(-1, u"kept"), u"kept");
}

TEST(SpecialAction, MakesPlainTextKeepingEveryCharacter) {
  AttributedString text(u"see ");
  text.append(u"site", {{AttributeName::Link, Url{u"http://a.b"}}, {AttributeName::Color, Color::black()}});
  SpecialAction(7).performAction(text);
  EXPECT_EQ(text, AttributedString(u"see site"));
}

// Type 10 changes the line height multiple alone and keeps the other spacing. Type 12 starts from
// a fresh style, so the spacings 4, 6 and 2 and the minimum height 20 are dropped as well. The
// plain line must not gain a style from either.
TEST(SpecialAction, SetsLineSpacingOnlyWhereAParagraphStyleIs) {
  ParagraphStyle spaced;
  spaced.lineSpacing = 4;
  spaced.paragraphSpacing = 6;
  spaced.paragraphSpacingBefore = 2;
  spaced.minimumLineHeight = 20;
  AttributedString text(u"plain\n");
  text.append(u"styled\n", {{AttributeName::ParagraphStyle, spaced}});

  AttributedString onePointFive = text;
  SpecialAction(10).performAction(onePointFive);
  EXPECT_TRUE(onePointFive.attributes(0).empty());
  ParagraphStyle expected = spaced;
  expected.lineHeightMultiple = 1.5;
  // "plain\n" is six units long, so index 6 is the first letter of the styled line.
  EXPECT_EQ(onePointFive.attributes(6), (Attributes{{AttributeName::ParagraphStyle, expected}}));

  SpecialAction(12).performAction(text);
  EXPECT_TRUE(text.attributes(0).empty());
  ParagraphStyle single;
  single.lineHeightMultiple = 1.0;
  EXPECT_EQ(text.attributes(6), (Attributes{{AttributeName::ParagraphStyle, single}}));
}

// Installs a font manager that knows a single font for the length of a test, so the expected font
// does not depend on the machine. Clearing it afterwards keeps it from reaching later tests.
class MixedBlocks : public ::testing::Test {
 protected:
  void SetUp() override { platform::FontManager::setShared(platform::FontManager::inMemory({kMono}, u"Mono", u"Mono")); }
  void TearDown() override { platform::FontManager::setShared(nullptr); }
  static inline const Font kMono{u"Mono-Regular", u"Mono", u"Regular", 12, {}};
};

TEST_F(MixedBlocks, RendersBlocksAndSetsTheWholeTextInTheFixedPitchFont) {
  AttributedString text(u"a\n", {{AttributeName::Font, kBold}});
  text.append(u"  <Markdown>\t\n*x*\n</MARKDOWN>\nb", {});
  SpecialAction(13).performAction(text);
  // Markers match in any letter case and with white space around them. The rendered HTML ends with
  // its own line break and the one after the end marker stays, hence the empty line before "b".
  EXPECT_EQ(text.string(), u"a\n<p><em>x</em></p>\n\nb");
  Range run;
  EXPECT_EQ(text.attributes(0, &run), (Attributes{{AttributeName::Font, kMono}, {AttributeName::Color, Color::black()}}));
  // One run covers the whole text, so the old bold font is replaced outside the block too.
  EXPECT_EQ(run, (Range{0, text.length()}));
}

TEST_F(MixedBlocks, PairsTheLastStartBeforeAnEndAndLeavesUnclosedBlocks) {
  // The end marker pairs with the nearest start before it, so the outer start line stays as plain
  // text.
  EXPECT_EQ(performed(13, u"<markdown>\n<markdown>\n# T\n</markdown>"), u"<markdown>\n<h1>T</h1>\n");
  // Without an end marker nothing is rendered, and the start line is kept.
  EXPECT_EQ(performed(13, u"<markdown>\n# T"), u"<markdown>\n# T");
  // The remaining start line pairs with a later end line on the next round, which renders the
  // first round's HTML again (raw HTML is left out by the safe renderer).
  EXPECT_EQ(performed(13, u"<markdown>\nx\n<markdown>\ny\n</markdown>\n</markdown>"),
            u"<p>x</p>\n<!-- raw HTML omitted -->\n");
}

TEST_F(MixedBlocks, ScriptBlocksKeepTheirSourceAndLoseTheirMarkers) {
  // No script compiles here, so every block takes the failure path of one that does not compile.
  AttributedString text(u"a\n<AppleScript>\nsay \"hi\"\n</applescript>\nb\n<applescript>\nbeep\n</applescript>",
                        {{AttributeName::Font, kBold}});
  SpecialAction(14).performAction(text);
  // Both blocks lose their marker lines and keep their source exactly, quotes included.
  EXPECT_EQ(text.string(), u"a\nsay \"hi\"\nb\nbeep");
  EXPECT_EQ(text.attributes(0), (Attributes{{AttributeName::Font, kMono}, {AttributeName::Color, Color::black()}}));
}

TEST(SpecialAction, TurnsPropertyListsIntoLiterals) {
  const String xml =
      u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>a</key><integer>1</integer>"
      u"<key>b</key><array><string>say \"hi\"</string><real>3.5</real><true/><date>2020-01-01T00:00:00Z</date>"
      u"</array></dict></plist>";
  EXPECT_EQ(performed(15, xml),
            u"NSDictionary* dict = @{\n@\"a\": @1, \n@\"b\": @[\n@\"say \"hi\"\", \n@3.5, \n@1, \n\n]\n};");
  // "()" is the old text form of an empty array. The outermost value decides the declaration: an
  // array gives NSArray, a dictionary NSDictionary.
  EXPECT_EQ(performed(15, u"()"), u"NSArray* myarray = @[\n\n];");
  // A list that cannot be parsed leaves the text unchanged.
  EXPECT_EQ(performed(15, u"<plist><dict>"), u"<plist><dict>");
}

}  // namespace
}  // namespace qv
