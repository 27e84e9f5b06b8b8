#include "actions/StringToHexAction.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

const Attributes kRed{{AttributeName::Color, Color::rgb(1, 0, 0)}};

TEST(StringToHexAction, RoundTripsThroughHexWithTheFirstCharactersAttributes) {
  AttributedString text(u"a\u00e9", kRed);
  text.append(u"!", {});
  StringToHexAction().performAction(text);
  EXPECT_EQ(text, AttributedString(u"61c3a921", kRed));
  HexToStringAction().performAction(text);
  EXPECT_EQ(text, AttributedString(u"a\u00e9!", kRed));
}

TEST(StringToHexAction, WritesEveryCharactersBytesAndNothingForATextWithoutUtf8) {
  struct Case {
    String text;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"\U0001F600\u20ac", u"f09f9880e282ac"},
      {String(u"a") + char16_t(0xDC00) + u"b", u""},  // a lone surrogate has no bytes
  };
  for (const Case& c : cases) {
    AttributedString text(c.text, kRed);
    StringToHexAction().performAction(text);
    EXPECT_EQ(text, AttributedString(c.expected, kRed)) << toUtf8(c.text);
  }
}

TEST(HexToStringAction, DigitsThatSpellNoTextGiveTheEmptyText) {
  for (const char16_t* input : {u"xyz", u"ff fe", u""}) {
    AttributedString text(input);
    HexToStringAction().performAction(text);
    EXPECT_EQ(text.string(), u"") << toUtf8(input);
  }
}

}  // namespace
}  // namespace qv
