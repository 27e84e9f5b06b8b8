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

TEST(HexToStringAction, DigitsThatSpellNoTextGiveTheEmptyText) {
  for (const char16_t* input : {u"xyz", u"ff fe", u""}) {
    AttributedString text(input);
    HexToStringAction().performAction(text);
    EXPECT_EQ(text.string(), u"") << toUtf8(input);
  }
}

}  // namespace
}  // namespace qv
