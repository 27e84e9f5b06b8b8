/*
 * Maps a moment to an icon in two stages: static rules turn its calendar fields into a picture
 * name, then previewIcon loads that name from the pictures folder. The timer repeats the whole
 * path, so the icon follows the date while the program runs. A missing picture or the ignore
 * preference yields no icon, and checkForSpecialDates then puts the ordinary one back.
 */
#include "app/SpecialDateIcons.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <iterator>

#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/ResourceDirectory.h"

namespace qv::app {

namespace {

constexpr int checkIntervalMs = 600 * 1000;

// The day of the month on which each season starts in one year, in the column order
// matchSeasonWithMonth computes.
struct SeasonStarts {
  int year;
  std::array<int, 4> days;  // March, June, September, December
};

// The equinoxes and solstices; any other year starts its seasons on the 21st.
constexpr std::array<SeasonStarts, 11> seasonTable{{
    {2016, {19, 20, 22, 21}}, {2017, {20, 20, 22, 21}}, {2018, {20, 21, 22, 21}}, {2019, {20, 21, 23, 21}},
    {2020, {19, 20, 22, 21}}, {2021, {20, 20, 22, 21}}, {2022, {20, 21, 22, 21}}, {2023, {20, 21, 22, 21}},
    {2024, {19, 20, 22, 21}}, {2025, {20, 20, 22, 21}}, {2026, {20, 21, 22, 21}},
}};
constexpr std::array<int, 4> otherYearStarts{21, 21, 21, 21};

struct SeasonNames {
  const char* northern;
  const char* southern;
};
constexpr std::array<SeasonNames, 4> seasonNames{{
    {"icon_spring", "icon_autumn"},
    {"icon_summer", "icon_winter"},
    {"icon_autumn", "icon_spring"},
    {"icon_winter", "icon_summer"},
}};

}  // namespace

// Thursday is 4 in Qt and becomes 4 % 7 + 1 = 5, Sunday 7 % 7 + 1 = 1. Days 22 to 28 give ordinal
// 4, as (22 - 1) / 7 + 1 and (28 - 1) / 7 + 1 both do.
DateComponents DateComponents::of(const QDateTime& moment) {
  const QDate date = moment.date();
  return {.year = date.year(),
          .month = date.month(),
          .day = date.day(),
          .weekday = date.dayOfWeek() % 7 + 1,  // Qt counts Monday = 1 ... Sunday = 7
          .weekdayOrdinal = (date.day() - 1) / 7 + 1,
          .second = moment.time().second()};
}

SpecialDateIcons::SpecialDateIcons(QDir pictures, QIcon ordinaryIcon, QObject* parent)
    : QObject(parent), pictures_(std::move(pictures)), ordinaryIcon_(std::move(ordinaryIcon)) {
  timer_.setInterval(checkIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &SpecialDateIcons::checkForSpecialDates);
}

QDir SpecialDateIcons::installedPictures() {
  return QDir(QString::fromStdString((platform::resourceDirectory() / "specialdays").string()));
}

// The direct check is needed because the timer first fires only after a full interval.
void SpecialDateIcons::setupSpecialDatesTimer() {
  checkForSpecialDates();
  timer_.start();
}

void SpecialDateIcons::checkForSpecialDates() {
  QGuiApplication::setWindowIcon(iconImageForToday().value_or(ordinaryIcon_));
}

std::optional<QIcon> SpecialDateIcons::iconImageForToday() const {
  if (QVPreferences::boolForKey(QVPrefKey::AppIgnoreCustomIcon)) return std::nullopt;
  return iconImageForDate(QDateTime::currentDateTime());
}

std::optional<QIcon> SpecialDateIcons::iconImageForDate(const QDateTime& date) const {
  return imageForDateComponents(DateComponents::of(date));
}

std::optional<QIcon> SpecialDateIcons::imageForDateComponents(const DateComponents& components) const {
  return previewIcon(imageNameForDateComponents(components));
}

// Absent fields count as 1 January 2017, second 0, so empty components give "icon_0101". The 23
// November rule is asked before Thanksgiving: 23 November 2023, a fourth Thursday, gives
// "icon_1123a" or "icon_1123b", while 24 November 2022 gives "icon_thanksgiving".
QString SpecialDateIcons::imageNameForDateComponents(const DateComponents& components) {
  const int month = components.month.value_or(1);
  const int day = components.day.value_or(1);
  const int year = components.year.value_or(2017);
  const int second = components.second.value_or(0);
  const QString key = QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
  const std::optional<QString> season = matchSeasonWithMonth(month, day, year);
  const QString alias = checkForSpecialDateAlias(key);
  QString name = matchTardisWithDateString(alias, second).value_or(
      matchThanksgivingWithDateComponents(components).value_or(alias));
  // Replaces whatever was chosen above: 21 December 2024 folds to "1212" by alias but ends as a
  // solstice picture.
  if (season) name = *season;
  if (!name.startsWith(QLatin1String("icon_"))) name.prepend(QLatin1String("icon_"));
  return name;
}

// Expects a four-digit month and day. "1215" becomes "1212" and "1028" becomes "1030"; a key
// outside the runs comes back unchanged.
QString SpecialDateIcons::checkForSpecialDateAlias(const QString& key) {
  if (key == QLatin1String("0212") || key == QLatin1String("0213")) return QStringLiteral("0214");
  const int number = key.toInt();
  if (number >= 1027 && number <= 1030) return QStringLiteral("1030");
  if (number >= 1213 && number <= 1223) return QStringLiteral("1212");
  return key;
}

std::optional<QString> SpecialDateIcons::matchTardisWithDateString(const QString& key, int second) {
  if (key != QLatin1String("1123")) return std::nullopt;
  return second % 2 == 0 ? QStringLiteral("1123a") : QStringLiteral("1123b");
}

std::optional<QString> SpecialDateIcons::matchThanksgivingWithDateComponents(const DateComponents& components) {
  // An absent field compares unequal to a number, so incomplete components never match.
  if (components.month == 11 && components.weekday == 5 && components.weekdayOrdinal == 4)
    return QStringLiteral("icon_thanksgiving");
  return std::nullopt;
}

std::optional<QString> SpecialDateIcons::matchSeasonWithMonth(int month, int day, int year) {
  // The lower bound matters because 0 % 3 is 0 too, and month 0 would give a column before the
  // table.
  if (month % 3 != 0 || month < 3 || month > 12) return std::nullopt;
  // March gives 3 / 3 - 1 = 0 and December 12 / 3 - 1 = 3.
  const size_t column = static_cast<size_t>(month / 3 - 1);
  const auto row = std::find_if(seasonTable.begin(), seasonTable.end(), [year](const SeasonStarts& r) { return r.year == year; });
  const int first = (row == seasonTable.end() ? otherYearStarts : row->days)[column];
  // For June 2024 first is 20, so the 20th and 21st match and the 22nd does not.
  if (day < first || day > first + 1) return std::nullopt;
  const bool southern = QVPreferences::boolForKey(QVPrefKey::AppLocationSouthernHemisphere);
  return QString::fromLatin1(southern ? seasonNames[column].southern : seasonNames[column].northern);
}

QStringList SpecialDateIcons::previewNames() const {
  QStringList names;
  // Drops the four characters of ".png", leaving names that previewIcon accepts.
  for (const QString& file : pictures_.entryList({QStringLiteral("*.png")}, QDir::Files)) names << file.chopped(4);
  std::sort(names.begin(), names.end());
  // Added after the sort, so it stays at the top.
  names.prepend(QStringLiteral("default"));
  return names;
}

// Serves the date rules as well as previews; their names begin with "icon_", so they never meet
// the "default" case. A missing file, a folder or an unreadable PNG gives no icon.
std::optional<QIcon> SpecialDateIcons::previewIcon(const QString& name) const {
  if (name == QLatin1String("default")) return ordinaryIcon_;
  const QString path = pictures_.filePath(name + QStringLiteral(".png"));
  QPixmap picture;
  if (!QFileInfo(path).isFile() || !picture.load(path, "PNG")) return std::nullopt;
  return QIcon(picture);
}

}  // namespace qv::app
