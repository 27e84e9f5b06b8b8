// The dormant construction band and beta notice ground.
#include "app/ConstructionTimeView.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support/Screenshot.h"

namespace qv::app {
namespace {

// Renders two small views into images and judges them by the colour of single pixels, so neither
// has to be shown on a screen. The thresholds are loose, which leaves room for blended edges.
TEST(ConstructionBand, DrawsYellowStripesOnADarkGroundAndLetsClicksThrough) {
  ConstructionTimeView band;
  band.resize(200, 14);
  EXPECT_EQ(band.sizeHint().height(), 14);
  EXPECT_TRUE(band.testAttribute(Qt::WA_TransparentForMouseEvents));
  const QImage image = band.grab().toImage();
  // Along the middle row stripes and ground alternate every 10 pixels.
  int yellow = 0, dark = 0;
  for (int x = 0; x < image.width(); ++x) {
    const QColor pixel = image.pixelColor(x, 7);
    if (pixel.red() > 200 && pixel.blue() < 80) ++yellow;
    if (pixel.lightness() < 60) ++dark;
  }
  // An even split of the 200 pixels gives about 100 of each colour; pixels on a blended edge may
  // count as neither.
  EXPECT_GT(yellow, 70);
  EXPECT_GT(dark, 70);
  saveScreenshot(band, "ConstructionTimeView", QSize(320, 14));
}

TEST(PublicBeta, TurnsRedWhenExpired) {
  PublicBetaView view;
  view.resize(40, 20);
  // Checked before the change too, so the red below must come from setExpired.
  EXPECT_GT(view.grab().toImage().pixelColor(20, 10).green(), view.grab().toImage().pixelColor(20, 10).red());
  view.setExpired(true);
  const QColor expired = view.grab().toImage().pixelColor(20, 10);
  EXPECT_GT(expired.red(), expired.green());
  EXPECT_EQ(QVCloudKit::containerIdentifier(), "iCloud.com.quorvane");
}

}  // namespace
}  // namespace qv::app
