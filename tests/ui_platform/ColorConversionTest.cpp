/*
 * Sends colours to QColor and back and compares components. Whatever space a colour starts in, it
 * returns as sRGB, with grey spread over three equal components and values outside 0 to 1 clamped.
 * Colours that one side cannot express come out as invalid or as no value.
 */
#include "ui_platform/ColorConversion.h"

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

// QColor keeps 16 bits for each component. 0.5 × 65535 is 32767.5, which no integer holds, so a
// round trip may be off by a fraction of one step.
constexpr double kQColorStep = 1.0 / 65535;

TEST(ColorConversion, RoundTripsEveryColourSpaceAsSrgbComponents) {
  struct Case {
    Color color;
    Color expected;
  };
  const Case cases[] = {
      {Color::rgb(0.2, 0.4, 0.6, 0.8), Color::rgb(0.2, 0.4, 0.6, 0.8)},
      {Color::rgb(1, 0.5, 0, 1, ColorSpace::CalibratedRGB), Color::rgb(1, 0.5, 0)},
      {Color::gray(0.25, 0.5), Color::rgb(0.25, 0.25, 0.25, 0.5)},
      {Color::black(), Color::rgb(0, 0, 0)},
      {Color::rgb(1.5, -0.5, 0.5), Color::rgb(1, 0, 0.5)},  // out of range: clamped
  };
  for (const Case& c : cases) {
    const std::optional<Color> back = fromQColor(toQColor(c.color));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->space, ColorSpace::SRGB);
    EXPECT_NEAR(back->red, c.expected.red, kQColorStep);
    EXPECT_NEAR(back->green, c.expected.green, kQColorStep);
    EXPECT_NEAR(back->blue, c.expected.blue, kQColorStep);
    EXPECT_NEAR(back->alpha, c.expected.alpha, kQColorStep);
  }
}

TEST(ColorConversion, PatternAndInvalidColoursHaveNoCounterpart) {
  EXPECT_FALSE(toQColor(Color{0, 0, 0, 1, ColorSpace::Pattern}).isValid());
  EXPECT_FALSE(fromQColor(QColor()));
}

}  // namespace
}  // namespace qv::ui
