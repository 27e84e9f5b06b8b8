/*
 * Checks three image operations on tiny hand-made images: greying by luminance, tinting by
 * luminance and cutting a highlight to another image's shape. Each test sets a few known pixels,
 * calls one function and reads single pixels of the returned image.
 */
#include "ui_platform/ImageTint.h"

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

TEST(ImageTint, MonochromeScalesTheGreyByLuminanceAndKeepsSizeAndAlpha) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(QColor(255, 255, 255));
  // Black at half opacity separates the two results: the luminance must give red 0 while the alpha
  // of 128 passes through untouched.
  image.setPixelColor(3, 4, QColor(0, 0, 0, 128));
  const QImage grey = monochromeImage(image);
  ASSERT_EQ(grey.size(), QSize(16, 16));
  EXPECT_EQ(grey.pixelColor(0, 0), QColor(128, 128, 128));
  EXPECT_EQ(grey.pixelColor(3, 4).alpha(), 128);
  EXPECT_EQ(grey.pixelColor(3, 4).red(), 0);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255));  // the argument is unchanged
}

TEST(ImageTint, TintFollowsTheChosenColour) {
  QImage image(2, 1, QImage::Format_RGB32);
  image.setPixelColor(0, 0, Qt::white);
  image.setPixelColor(1, 0, QColor(0, 255, 0));  // luminance 0.7152
  const QImage tinted = imageTintedWithColor(image, QColor(200, 100, 0));
  EXPECT_EQ(tinted.pixelColor(0, 0), QColor(200, 100, 0));
  // 200 × 0.7152 = 143.04 and 100 × 0.7152 = 71.52, which round to 143 and 72.
  EXPECT_EQ(tinted.pixelColor(1, 0), QColor(143, 72, 0));
}

TEST(ImageTint, HighlightIsCutToTheImagesShape) {
  QImage shape(4, 4, QImage::Format_ARGB32);
  shape.fill(Qt::transparent);
  shape.setPixelColor(1, 1, Qt::black);
  QImage highlight(2, 2, QImage::Format_ARGB32);
  highlight.fill(Qt::yellow);
  const QImage result = hilitedImageWith(shape, highlight);
  ASSERT_EQ(result.size(), QSize(4, 4));
  EXPECT_EQ(result.pixelColor(1, 1), QColor(Qt::yellow));
  EXPECT_EQ(result.pixelColor(2, 2).alpha(), 0);
}

}  // namespace
}  // namespace qv::ui
