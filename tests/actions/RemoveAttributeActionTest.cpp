/*
 * Checks that the action takes one chosen attribute off the whole text and leaves the others, and
 * that a raw attribute name the action does not handle gives no value.
 */
#include "actions/RemoveAttributeAction.h"

#include <gtest/gtest.h>

#include "helpers/KQStringUtil.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

TEST(RemoveAttributeAction, RemovesOneAttributeWhateverItsValue) {
  AttributedString text(u"ab", {{AttributeName::Color, Color::white()}, {AttributeName::BackgroundColor, Color::black()}});
  // Gives the second character another background, so there are two runs with different values and
  // one action must clear both.
  text.addAttribute(AttributeName::BackgroundColor, kq_calibratedColorFromString(u"#FF0000"), {1, 1});
  RemoveAttributeAction(RemoveAttributeAction::Attribute::backColor).performAction(text);
  EXPECT_EQ(text, AttributedString(u"ab", {{AttributeName::Color, Color::white()}}));
  RemoveAttributeAction(RemoveAttributeAction::Attribute::textColor).performAction(text);
  EXPECT_EQ(text, AttributedString(u"ab"));
  EXPECT_EQ(RemoveAttributeAction::attributeFromRawValue(u"NSLinkAttributeName"),
            RemoveAttributeAction::Attribute::hyperlink);
  EXPECT_EQ(RemoveAttributeAction::attributeFromRawValue(u"NSFontAttributeName"), std::nullopt);
}

}  // namespace
}  // namespace qv
