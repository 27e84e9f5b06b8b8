// ScrollableMenuStyle is the application's style with one change: a menu taller than the screen
// scrolls (arrows at its ends, the wheel) instead of spreading its items over several columns, so a
// long menu keeps one column in its own order. Whoever replaces the application's style wraps the
// new one in it.
//
// Main thread only, as every style.
#pragma once

#include <QProxyStyle>

namespace qv::ui {

class ScrollableMenuStyle : public QProxyStyle {
 public:
  // Over `base` (taken over), or over the platform's default style.
  explicit ScrollableMenuStyle(QStyle* base = nullptr) : QProxyStyle(base) {}
  // The name of the style it changes ("fusion", ...).
  static QString baseName(const QStyle& style);

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace qv::ui
