#include "actions/Rot13Action.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"
#include "platform/TextBreaks.h"

namespace qv {
namespace {

const Font kBold{u"Helvetica-Bold", u"Helvetica", u"Bold", 14, {true, false}};

TEST(Rot13Action, RotatesLettersRunByRunAndRestoresWhenAppliedTwice) {
  AttributedString text(u"Hello, ");
  text.append(u"World!", {{AttributeName::Font, kBold}});
  const AttributedString original = text;
  Rot13Action rot13;
  rot13.performAction(text);
  EXPECT_EQ(text.string(), u"Uryyb, Jbeyq!");
  Range bold;
  EXPECT_EQ(text.attributes(7, &bold), (Attributes{{AttributeName::Font, kBold}}));
  EXPECT_EQ(bold, (Range{7, 6}));
  rot13.performAction(text);
  EXPECT_EQ(text, original);
}

TEST(Rot13Action, LeavesCharactersThatAreNotPlainLettersAlone) {
  // A letter carrying a combining accent is one character, not a letter of the map.
  EXPECT_EQ(Rot13Action().rot13(u"z9 \u00e9 e\u0301 Zz"), u"m9 \u00e9 e\u0301 Mm");
  EXPECT_EQ(Rot13Action().rot13Mapped().size(), 52u);
}

// The rotation's two paths: 32 units a step where the processor allows, and 16.
class Rot13Rotation : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (Rot13Action::useWideRotation(GetParam()) != GetParam()) GTEST_SKIP() << "this processor has no wide path";
  }
  void TearDown() override { Rot13Action::useWideRotation(true); }
};

INSTANTIATE_TEST_SUITE_P(Paths, Rot13Rotation, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Narrow"; });

TEST_P(Rot13Rotation, TurnsNoUnitButTheAsciiLetters) {
  // Every unit below the surrogates, in a text long enough to be rotated many units at a time.
  String text;
  String expected;
  for (char32_t unit = 0; unit < 0xD800; ++unit) {
    const auto c = static_cast<char16_t>(unit);
    text += c;
    if (c >= u'a' && c <= u'z') {
      expected += static_cast<char16_t>(u'a' + (c - u'a' + 13) % 26);
    } else if (c >= u'A' && c <= u'Z') {
      expected += static_cast<char16_t>(u'A' + (c - u'A' + 13) % 26);
    } else {
      expected += c;
    }
  }
  EXPECT_TRUE(Rot13Action().rot13(text) == expected);
}

// `text` with every grapheme cluster that is one ASCII letter rotated.
String rotatedClusters(const String& text) {
  String expected(text);
  platform::enumerateUnits(text, Range{0, static_cast<int64_t>(text.size())}, platform::TextUnit::GraphemeCluster,
                           [&](Range unit, Range) {
                             const char16_t c = text[static_cast<size_t>(unit.location)];
                             if (unit.length == 1 && c >= u'a' && c <= u'z') {
                               expected[static_cast<size_t>(unit.location)] = static_cast<char16_t>(u'a' + (c - u'a' + 13) % 26);
                             } else if (unit.length == 1 && c >= u'A' && c <= u'Z') {
                               expected[static_cast<size_t>(unit.location)] = static_cast<char16_t>(u'A' + (c - u'A' + 13) % 26);
                             }
                             return true;
                           });
  return expected;
}

TEST_P(Rot13Rotation, RotatesALetterOnlyWhenItIsAGraphemeClusterOfItsOwn) {
  // Each neighbour around "a" and "Z", judged against the text's own grapheme clusters: marks that
  // extend a letter (combining, spacing, a joiner, a supplementary modifier), marks that prepend to
  // one (also outside the BMP), and characters that do neither. Letters before and after put each
  // case at every place of the units rotated together, and across the edge between two groups.
  const String neighbours[] = {u"",       u"-",      u"\u0301", u"\u0903", u"\u200d", u"\U0001F3FB",
                               u"\u0600", u"\U000110BD", u"\u00e9", u"\u4e2d", u"\U0001F600", u"\r\n"};
  for (const String& before : neighbours) {
    for (const String& after : neighbours) {
      for (size_t offset = 0; offset <= 34; ++offset) {
        const String text = String(offset, u'q') + before + u"a" + after + u"Z" + before + String(34 - offset, u'm');
        EXPECT_EQ(Rot13Action().rot13(text), rotatedClusters(text)) << toUtf8(text);
      }
      const String bare = before + u"a" + after + u"Z" + before;
      EXPECT_EQ(Rot13Action().rot13(bare), rotatedClusters(bare)) << toUtf8(bare);
    }
  }
}

}  // namespace
}  // namespace qv
