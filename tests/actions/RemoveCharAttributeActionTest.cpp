/*
 * Checks that removing one character attribute by its numeric tag takes away the matching
 * attribute and leaves the others in place. Each test builds a text, passes it through a helper
 * that packs the tag into a parameter dictionary and runs the action, then reads single positions
 * back. A null pointer from the lookup means that the attribute is absent there.
 */
#include "actions/RemoveCharAttributeAction.h"

#include <gtest/gtest.h>

#include "engine/QV9ParamKey.h"
#include "helpers/KQStringUtil.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

// Takes the text by value, so the caller's text stays whole and can be tried with several tags in
// turn. With no tag the key is left out of the dictionary altogether.
AttributedString removing(AttributedString text, std::optional<int64_t> tag) {
  Value::Dictionary params;
  if (tag) params[String(QV9ParamKey::attributeTag)] = *tag;
  RemoveCharAttributeAction(params).performAction(text);
  return text;
}

TEST(RemoveCharAttributeAction, RemovesForegroundColoursButBlack) {
  const Color red = kq_calibratedColorFromString(u"#FF0000");
  AttributedString text(u"kru");
  text.addAttribute(AttributeName::Color, Color::black(), {0, 1});
  text.addAttribute(AttributeName::Color, red, {1, 1});
  text = removing(text, 100);
  // Tag 100 spares the black at 0 and clears the red at 1; position 2 never had a colour and must
  // not gain one.
  EXPECT_NE(text.attribute(AttributeName::Color, 0), nullptr);
  EXPECT_EQ(text.attribute(AttributeName::Color, 1), nullptr);
  EXPECT_EQ(text.attribute(AttributeName::Color, 2), nullptr);
}

TEST(RemoveCharAttributeAction, LineTagsSelectTheirKindOrTheirColour) {
  // s: single dashed underline, d: double underline; both with a colour.
  AttributedString text(u"sd", {{AttributeName::UnderlineColor, Color::white()}});
  // 0x201 is the dash pattern 0x200 joined with the single style 1, while 9 is the double style
  // without a pattern.
  text.addAttribute(AttributeName::Underline, int64_t{0x201}, {0, 1});
  text.addAttribute(AttributeName::Underline, int64_t{9}, {1, 1});

  const AttributedString doubles = removing(text, 202);
  EXPECT_NE(doubles.attribute(AttributeName::Underline, 0), nullptr);
  EXPECT_EQ(doubles.attribute(AttributeName::Underline, 1), nullptr);
  // Removing the line by its kind leaves its colour attribute behind.
  EXPECT_NE(doubles.attribute(AttributeName::UnderlineColor, 1), nullptr);

  const AttributedString colours = removing(text, 250);
  EXPECT_EQ(colours.attribute(AttributeName::UnderlineColor, 0), nullptr);
  EXPECT_EQ(colours.attribute(AttributeName::UnderlineColor, 1), nullptr);
  EXPECT_NE(colours.attribute(AttributeName::Underline, 1), nullptr);
}

TEST(RemoveCharAttributeAction, RemovesLinksShadowsAndSuperscriptsByTag) {
  AttributedString text(u"abc");
  text.addAttribute(AttributeName::Link, String(u"http://x"), {0, 1});
  text.addAttribute(AttributeName::Shadow, Shadow{}, {1, 1});
  text.addAttribute(AttributeName::SuperScript, int64_t{1}, {1, 1});
  text.addAttribute(AttributeName::SuperScript, int64_t{-1}, {2, 1});
  EXPECT_EQ(removing(text, 600).attribute(AttributeName::Link, 0), nullptr);
  EXPECT_EQ(removing(text, 700).attribute(AttributeName::Shadow, 1), nullptr);
  const AttributedString raised = removing(text, 401);
  EXPECT_EQ(raised.attribute(AttributeName::SuperScript, 1), nullptr);
  // Tag 401 takes the raised level 1 but not the lowered level -1.
  EXPECT_NE(raised.attribute(AttributeName::SuperScript, 2), nullptr);
}

TEST(RemoveCharAttributeAction, UnknownOrAbsentTagChangesNothing) {
  AttributedString text(u"ab", {{AttributeName::Color, kq_calibratedColorFromString(u"#FF0000")}});
  EXPECT_EQ(removing(text, 150), text);
  EXPECT_EQ(removing(text, std::nullopt), text);
}

}  // namespace
}  // namespace qv
