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

TEST(Rot13Action, TurnsNoUnitButTheAsciiLetters) {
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

TEST(Rot13Action, RotatesALetterOnlyWhenItIsAGraphemeClusterOfItsOwn) {
  // Each neighbour around "a" and "Z", judged against the text's own grapheme clusters: marks that
  // extend a letter (combining, spacing, a joiner, a supplementary modifier), marks that prepend to
  // one (also outside the BMP), and characters that do neither.
  const String neighbours[] = {u"",       u"-",      u"\u0301", u"\u0903", u"\u200d", u"\U0001F3FB",
                               u"\u0600", u"\U000110BD", u"\u00e9", u"\u4e2d", u"\U0001F600", u"\r\n"};
  for (const String& before : neighbours) {
    for (const String& after : neighbours) {
      const String text = before + u"a" + after + u"Z" + before;
      String expected(text);
      platform::enumerateUnits(text, Range{0, static_cast<int64_t>(text.size())},
                               platform::TextUnit::GraphemeCluster, [&](Range unit, Range) {
                                 const char16_t c = text[unit.location];
                                 if (unit.length == 1 && c == u'a') expected[unit.location] = u'n';
                                 if (unit.length == 1 && c == u'Z') expected[unit.location] = u'M';
                                 return true;
                               });
      EXPECT_EQ(Rot13Action().rot13(text), expected) << toUtf8(text);
    }
  }
}

}  // namespace
}  // namespace qv
