/*
 * Checks that the text and background colour actions write one colour over every run, taken from a
 * hex parameter or from a default. A table runs both actions through the same steps and also
 * checks that the other colour attribute stays absent.
 */
#include "actions/SetTextColorAction.h"

#include <gtest/gtest.h>

#include "engine/QV9ParamKey.h"
#include "helpers/KQStringUtil.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

TEST(SetTextColorAction, ColoursEveryRunWithTheParameterOrTheDefault) {
  struct Case {
    bool background;
    std::optional<String> hexColor;
    Color expected;
  };
  const Case cases[] = {
      {false, std::nullopt, Color::black()},
      {true, std::nullopt, Color::white()},
      {false, u"#FFFFFF", kq_calibratedColorFromString(u"#FFFFFF")},
      {true, u"#00FF00", kq_calibratedColorFromString(u"#00FF00")},
  };
  for (const Case& row : cases) {
    AttributedString text(u"ab");
    // The kern on the second letter splits the text into two runs, so both indexes have to be
    // checked.
    text.addAttribute(AttributeName::Kern, 1.0, {1, 1});
    Value::Dictionary params;
    // Without a colour the key is left out, which selects the default: black for text and white
    // for the background.
    if (row.hexColor) params[String(QV9ParamKey::hexColor)] = *row.hexColor;
    const String name = row.background ? AttributeName::BackgroundColor : AttributeName::Color;
    if (row.background) {
      SetBackColorAction(params).performAction(text);
    } else {
      SetTextColorAction(params).performAction(text);
    }
    for (int64_t index : {0, 1}) {
      ASSERT_NE(text.attribute(name, index), nullptr);
      EXPECT_EQ(*text.attribute(name, index), AttributeValue(row.expected));
    }
    const String other = row.background ? AttributeName::Color : AttributeName::BackgroundColor;
    EXPECT_EQ(text.attribute(other, 0), nullptr);
  }
}

// A malformed colour is not treated like a missing one: the background would default to white, but
// here it becomes black.
TEST(SetTextColorAction, MalformedColourGivesOpaqueBlack) {
  AttributedString text(u"a");
  SetBackColorAction({{String(QV9ParamKey::hexColor), u"not a colour"}}).performAction(text);
  const Color& color = std::get<Color>(*text.attribute(AttributeName::BackgroundColor, 0));
  EXPECT_EQ(kq_hexColor(color), u"#000000");
  // Checked apart from the hex text, whose six digits say nothing about opacity.
  EXPECT_EQ(color.alpha, 1);
}

}  // namespace
}  // namespace qv
