// The appearance preference applied to the application, and the colour text conversions.
#include "app/Appearance.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QStyle>

#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "support/ScopedServices.h"
#include "ui_platform/ScrollableMenuStyle.h"

namespace qv::app {
namespace {

class AppearanceSetting : public ::testing::Test {
 protected:
  // Defaults held in memory keep the values written by apply() out of the stored settings.
  void SetUp() override { services_->standardDefaults = platform::UserDefaults::inMemory(); }
  // The preference is stored first because applyAppAppearance() takes no argument and has to read
  // it back.
  void apply(int appearance) {
    QVPreferences::setInteger(appearance, QVPrefKey::AppAppearance);
    applyAppAppearance();
  }
  static int windowLightness() { return QApplication::palette().window().color().lightness(); }
  test::ScopedServices services_;
};

TEST_F(AppearanceSetting, DarkAndLightOverrideThePlatformAndSystemRestoresIt) {
  // Both are read before the first override, as they are what appearance 0 has to bring back after
  // 2 (dark) and 1 (light).
  const QPalette platform = QApplication::palette();
  const QString platformStyle = QApplication::style()->name();
  apply(2);
  // Lightness runs from 0 to 255, so 128 parts dark from light.
  EXPECT_LT(windowLightness(), 128);
  apply(1);
  EXPECT_GT(windowLightness(), 128);
  apply(2);
  apply(0);
  EXPECT_EQ(QApplication::palette(), platform);
  EXPECT_EQ(ui::ScrollableMenuStyle::baseName(*QApplication::style()), platformStyle);
}

TEST(ColorText, ReadsAndWritesTheRgbForm) {
  // 0.5 of 255 is 127.5, which rounds to 128, or 80 in hex.
  EXPECT_EQ(colorFromRgbValue(Value(String(u"RGB:1.0 0.5 0.0"))).name(), "#ff8000");
  EXPECT_EQ(colorFromRgbValue(Value(int64_t{3})), QColor(Qt::black)) << "a number is no colour text";
  // 128 / 255 is about 0.502, written with one decimal as 0.5.
  EXPECT_EQ(rgbStringFromColor(QColor(255, 128, 0)), "RGB:1.0 0.5 0.0");
  EXPECT_EQ(rgbStringFromColor(QColor()), "");
}

}  // namespace
}  // namespace qv::app
