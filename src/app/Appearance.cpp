/*
 * Switches the whole application between the platform's look and a light or dark Fusion look, as
 * the stored preference says. The platform's style name and palette are captured once, before
 * anything is replaced, so the default choice can bring them back. The remaining functions turn
 * library tokens and colour values into forms the preference panes can show.
 */
#include "app/Appearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <optional>

#include "client/QVClient.h"
#include "helpers/KQStringUtil.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "ui_platform/ColorConversion.h"
#include "ui_platform/QtString.h"
#include "ui_platform/ScrollableMenuStyle.h"

namespace qv::app {
namespace {

struct PlatformLook {
  QString styleName;
  QPalette palette;
};

// The look the platform gave the application, taken before the first change.
const PlatformLook& platformLook() {
  // A function-local static is filled on the first call only; later calls return the same look
  // even when the application's style has changed since.
  static const PlatformLook look{ui::ScrollableMenuStyle::baseName(*QApplication::style()), QApplication::palette()};
  return look;
}

QPalette darkPalette() {
  QPalette palette;
  const QColor window(45, 45, 48), base(30, 30, 32), text(232, 232, 232), disabledText(128, 128, 128);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, window);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, disabledText);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, Qt::red);
  palette.setColor(QPalette::Link, QColor(90, 160, 255));
  palette.setColor(QPalette::Highlight, QColor(38, 110, 200));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  // The bevel shades are derived from the window colour, so changing that colour moves them along.
  palette.setColor(QPalette::Light, window.lighter(150));
  palette.setColor(QPalette::Midlight, window.lighter(120));
  palette.setColor(QPalette::Mid, window.darker(120));
  palette.setColor(QPalette::Dark, window.darker(150));
  palette.setColor(QPalette::Shadow, Qt::black);
  // setColor without a group sets every group, so the disabled text colours have to come after the
  // general ones or they would be overwritten.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, disabledText);
  return palette;
}

// An empty palette means the style's own.
void useLook(const QString& styleName, const std::optional<QPalette>& palette) {
  // The style is rebuilt only when its name differs, so going from light to dark changes just the
  // palette. QApplication takes ownership of the new style.
  if (ui::ScrollableMenuStyle::baseName(*QApplication::style()) != styleName)
    QApplication::setStyle(new ui::ScrollableMenuStyle(QStyleFactory::create(styleName)));
  // Comes after the style change, so that standardPalette() is the new style's.
  QApplication::setPalette(palette ? *palette : QApplication::style()->standardPalette());
}

}  // namespace

void applyAppAppearance() {
  // Taken even when the choice is light or dark: a first call after useLook would record Fusion as
  // the platform's look.
  const PlatformLook& platform = platformLook();
  const QString fusion = QStringLiteral("fusion");
  switch (QVPreferences::integerForKey(QVPrefKey::AppAppearance)) {
    case 2:
      useLook(fusion, darkPalette());
      break;
    case 1:
      useLook(fusion, std::nullopt);
      break;
    default:
      useLook(platform.styleName, platform.palette);
      break;
  }
}

QStringList cleanerListNames(const QVClient& client) {
  QStringList names;
  for (const String& token : client.libraryTokenList()) names << ui::toQString(client.nameFor(token));
  return names;
}

QColor colorFromRgbValue(const Value& value) {
  const String* text = value.string();
  // string() gives null for a value of another type, which becomes black.
  return text ? ui::toQColor(kq_deviceColorFromString(*text)) : QColor(Qt::black);
}

QString rgbStringFromColor(const QColor& color) {
  // An invalid colour is never converted; it and a failed conversion both give an empty text.
  const auto converted = color.isValid() ? ui::fromQColor(color) : std::nullopt;
  return converted ? ui::toQString(kq_rgbString(*converted)) : QString();
}

}  // namespace qv::app
