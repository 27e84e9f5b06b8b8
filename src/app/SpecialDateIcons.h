// SpecialDateIcons picks the picture of the day for the application's icon: a particular date, the
// first two days of a season or Thanksgiving. A date turns into an image name by a small rule set;
// the name is looked up as "<name>.png" in the resources' "specialdays" folder, and a date without
// a picture keeps the ordinary icon.
//
// What callers may rely on:
//  - imageNameForDateComponents always answers a name that begins with "icon_"; a season wins over
//    every other rule, the 23 November pictures alternate with the parity of the second, and the
//    alias table folds runs of days onto one picture.
//  - With "AppIgnoreCustomIcon" on there is no picture; "AppLocationSouthernHemisphere" swaps the
//    seasons. Both are read at each call.
//  - checkForSpecialDates sets the application's window icon to the picture of the day, or back to
//    the ordinary icon; setupSpecialDatesTimer checks at once and then every ten minutes (one timer
//    per object; setting it up again replaces it).
//
// REQUIRES: a QGuiApplication for the icon and the timer; main thread only.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

namespace qv::app {

// Calendar fields of a moment; an absent field is what a caller could not give.
struct DateComponents {
  std::optional<int> year = {};
  std::optional<int> month = {};
  std::optional<int> day = {};
  std::optional<int> weekday = {};         // Sunday = 1
  std::optional<int> weekdayOrdinal = {};  // the 4th Thursday has ordinal 4
  std::optional<int> second = {};

  // The Gregorian fields of a local time.
  static DateComponents of(const QDateTime& moment);
};

class SpecialDateIcons : public QObject {
  Q_OBJECT

 public:
  // `pictures` holds the "<name>.png" files; `ordinaryIcon` is the icon without a picture.
  SpecialDateIcons(QDir pictures, QIcon ordinaryIcon, QObject* parent = nullptr);

  // The "specialdays" folder of the installed resources.
  static QDir installedPictures();

  void setupSpecialDatesTimer();
  void checkForSpecialDates();
  std::optional<QIcon> iconImageForToday() const;
  std::optional<QIcon> iconImageForDate(const QDateTime& date) const;
  std::optional<QIcon> imageForDateComponents(const DateComponents& components) const;
  static QString imageNameForDateComponents(const DateComponents& components);
  static QString checkForSpecialDateAlias(const QString& key);
  static std::optional<QString> matchTardisWithDateString(const QString& key, int second);
  static std::optional<QString> matchThanksgivingWithDateComponents(const DateComponents& components);
  static std::optional<QString> matchSeasonWithMonth(int month, int day, int year);

  // The names of every picture, sorted, after "default" (the ordinary icon).
  QStringList previewNames() const;
  // The icon a preview row shows: the ordinary icon for "default", else the picture (none when
  // it cannot be read).
  std::optional<QIcon> previewIcon(const QString& name) const;

  const QTimer& timer() const { return timer_; }

 private:
  QDir pictures_;
  QIcon ordinaryIcon_;
  QTimer timer_;
};

}  // namespace qv::app
