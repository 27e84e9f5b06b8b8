/*
 * Checks that colours convert between spaces by plain arithmetic, that alpha survives, and that
 * patterns convert neither way.
 */
#include "platform/Color.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Color, ConvertsBetweenSpacesWithoutColourManagement) {
  Color orange = Color::rgb(1, 0.5, 0, 0.25, ColorSpace::CalibratedRGB);
  EXPECT_EQ(orange.converted(ColorSpace::DeviceRGB),
            Color::rgb(1, 0.5, 0, 0.25, ColorSpace::DeviceRGB));
  Color gray = *orange.converted(ColorSpace::GenericGray);
  EXPECT_TRUE(gray.isGray());
  // Gray is a weighted sum of the components: 0.299 * 1 + 0.587 * 0.5 + 0 for blue = 0.5925,
  // stored in red and blue alike.
  EXPECT_DOUBLE_EQ(gray.red, 0.299 + 0.587 * 0.5);
  EXPECT_EQ(gray.red, gray.blue);
  EXPECT_EQ(gray.alpha, 0.25);
  EXPECT_EQ(Color::gray(0.5).converted(ColorSpace::SRGB), Color::rgb(0.5, 0.5, 0.5));

  Color pattern;
  pattern.space = ColorSpace::Pattern;
  EXPECT_EQ(pattern.converted(ColorSpace::DeviceRGB), std::nullopt);
  EXPECT_EQ(orange.converted(ColorSpace::Pattern), std::nullopt);
  EXPECT_NE(orange, *orange.converted(ColorSpace::SRGB));  // the space is part of the value
}

}  // namespace
}  // namespace qv
