/*
 * Checks that text and its hex form convert into each other through UTF-8 bytes, and that a failed
 * conversion changes nothing. Each case edits an AttributedString in place and compares it whole,
 * so characters and attributes are tested together.
 */
#include "actions/StringToHexAction.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

const Attributes kRed{{AttributeName::Color, Color::rgb(1, 0, 0)}};

TEST(StringToHexAction, RoundTripsThroughHexWithTheFirstCharactersAttributes) {
  AttributedString text(u"a\u00e9", kRed);
  // This character has no attributes, so the all-red results show that the first character's
  // attributes cover the whole output.
  text.append(u"!", {});
  StringToHexAction().performAction(text);
  EXPECT_EQ(text, AttributedString(u"61c3a921", kRed));
  HexToStringAction().performAction(text);
  EXPECT_EQ(text, AttributedString(u"a\u00e9!", kRed));
}

TEST(HexToStringAction, AConversionThatFailsLeavesTheTextUnchanged) {
  struct Case {
    ActionPtr action;
    const char16_t* text;
  };
  const Case cases[] = {
      {std::make_shared<HexToStringAction>(), u"xyz"},         // no hex digit
      {std::make_shared<HexToStringAction>(), u"ff fe"},       // bytes that are not UTF-8
      {std::make_shared<HexToStringAction>(), u""},
      {std::make_shared<StringToHexAction>(), u"a\xd800" u"b"},  // a lone surrogate has no UTF-8 form
  };
  for (const Case& c : cases) {
    AttributedString text(c.text, kRed);
    c.action->performAction(text);
    EXPECT_EQ(text, AttributedString(c.text, kRed)) << toUtf8(text.string());
  }
}

TEST(StringToHexAction, WritesEveryCharactersUtf8Bytes) {
  // The first character is a surrogate pair and must be read as one code point: it gives the four
  // bytes f0 9f 98 80, and U+20AC gives the three bytes e2 82 ac.
  AttributedString text(u"\U0001F600\u20ac", kRed);
  StringToHexAction().performAction(text);
  EXPECT_EQ(text, AttributedString(u"f09f9880e282ac", kRed));
}

}  // namespace
}  // namespace qv
