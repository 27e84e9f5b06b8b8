// The picture of the day: the date rules, the lookup among the pictures, the preview window.
#include "app/SpecialDateIcons.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTableWidget>

#include "app/IconTestWindow.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/ResourceDirectory.h"
#include "support/Screenshot.h"

namespace qv::app {
namespace {

QIcon ordinaryIcon() {
  return QIcon(QString::fromStdString((platform::resourceDirectory() / "desktop" / "quorvane9.svg").string()));
}

// Noon on the given day. The second matters because some dates have two pictures and choose
// between them by it.
DateComponents on(int year, int month, int day, int second = 0) {
  return DateComponents::of(QDateTime(QDate(year, month, day), QTime(12, 0, second)));
}

TEST(SpecialDateIcons, TurnsDatesIntoPictureNames) {
  // Season names depend on the hemisphere, so it is set here and not taken from whatever the store
  // holds.
  QVPreferences::setBool(false, QVPrefKey::AppLocationSouthernHemisphere);
  // The rows test the edges of the rules. November 2024 begins on a Friday, so its fourth Thursday
  // is the 28th and the 21st gets a plain name. On 23 November second 10 gives "a" and second 11
  // gives "b", and this fixed date wins over Thanksgiving in 2028. A day without a rule is named
  // by its month and day.
  const struct {
    DateComponents date;
    const char* name;
  } cases[] = {
      {on(2025, 2, 12), "icon_0214"},        {on(2025, 2, 13), "icon_0214"},   {on(2025, 2, 14), "icon_0214"},
      {on(2025, 10, 25), "icon_1025"},       {on(2025, 10, 27), "icon_1030"},  {on(2025, 10, 30), "icon_1030"},
      {on(2025, 12, 20), "icon_1212"},       {on(2025, 11, 23, 10), "icon_1123a"},
      {on(2025, 11, 23, 11), "icon_1123b"},  {on(2028, 11, 23, 11), "icon_1123b"},  // a fourth Thursday too
      {on(2024, 11, 28), "icon_thanksgiving"}, {on(2024, 11, 21), "icon_1121"},
      {on(2023, 3, 20), "icon_spring"},      {on(2023, 3, 21), "icon_spring"}, {on(2023, 3, 22), "icon_0322"},
      {on(2024, 3, 19), "icon_spring"},      {on(2023, 3, 19), "icon_0319"},
      {on(2030, 6, 21), "icon_summer"},      {on(2030, 9, 20), "icon_0920"},   {on(2030, 12, 22), "icon_winter"},
      {DateComponents{.month = 6, .day = 20}, "icon_summer"},  // no year reads as 2017
      {DateComponents{}, "icon_0101"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpecialDateIcons::imageNameForDateComponents(c.date), c.name) << c.name;

  // The same dates now name the opposite season: March turns from spring to autumn and December
  // from winter to summer.
  QVPreferences::setBool(true, QVPrefKey::AppLocationSouthernHemisphere);
  EXPECT_EQ(SpecialDateIcons::imageNameForDateComponents(on(2023, 3, 20)), "icon_autumn");
  EXPECT_EQ(SpecialDateIcons::imageNameForDateComponents(on(2023, 12, 21)), "icon_summer");
  // Put back for later tests; a failed EXPECT does not leave the test, so this line is still
  // reached.
  QVPreferences::setBool(false, QVPrefKey::AppLocationSouthernHemisphere);
}

TEST(SpecialDateIcons, ShowsAPictureOnlyWhereOneExistsAndTheUserAllowsIt) {
  const QIcon ordinary = ordinaryIcon();
  SpecialDateIcons icons(SpecialDateIcons::installedPictures(), ordinary);
  EXPECT_TRUE(icons.iconImageForDate(QDateTime(QDate(2023, 3, 20), QTime(9, 0))));
  // This date does have a name, "icon_0322", but no picture is installed under it, so the result
  // is empty.
  EXPECT_FALSE(icons.iconImageForDate(QDateTime(QDate(2023, 3, 22), QTime(9, 0))));

  const QStringList names = icons.previewNames();
  // Stops the test on a short list, because begin() + 1 below needs at least one entry.
  ASSERT_GT(names.size(), 1);
  EXPECT_EQ(names.front(), "default");
  // "default" keeps its place in front and is left out of the sorted part.
  EXPECT_TRUE(std::is_sorted(names.begin() + 1, names.end()));
  EXPECT_TRUE(names.contains("icon_thanksgiving"));

  QVPreferences::setBool(true, QVPrefKey::AppIgnoreCustomIcon);
  // With the preference set the answer is the same on any day, so the test does not depend on when
  // it runs.
  EXPECT_FALSE(icons.iconImageForToday());
  icons.setupSpecialDatesTimer();
  // Copies of an icon share their cache key until one is changed, so equal keys mean the
  // application shows the ordinary icon itself.
  EXPECT_EQ(QGuiApplication::windowIcon().cacheKey(), ordinary.cacheKey());
  // The timer runs even while pictures are turned off. Its interval of 600,000 milliseconds is ten
  // minutes.
  EXPECT_TRUE(icons.timer().isActive());
  EXPECT_EQ(icons.timer().interval(), 600'000);
  QVPreferences::setBool(false, QVPrefKey::AppIgnoreCustomIcon);
}

TEST(IconTestWindow, ListsEveryPictureAfterTheOrdinaryIcon) {
  const QIcon ordinary = ordinaryIcon();
  SpecialDateIcons icons(SpecialDateIcons::installedPictures(), ordinary);
  IconTestWindow window(icons);
  EXPECT_EQ(window.specialDatesList(), icons.previewNames());
  EXPECT_EQ(window.tableView().rowCount(), icons.previewNames().size());
  // The starting mode is not assumed; only the change made by the toggle is checked.
  const bool dark = window.darkMode();
  window.toggleDarkMode();
  EXPECT_NE(window.darkMode(), dark);
  // Returns to light mode whatever the start was, so the picture is taken in the same mode every
  // time.
  if (window.darkMode()) window.toggleDarkMode();
  saveScreenshot(window, "IconTestWindow", QSize(360, 480));
}

}  // namespace
}  // namespace qv::app
