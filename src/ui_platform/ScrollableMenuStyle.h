// ScrollableMenuStyle is the application's style with one change: a menu taller than the screen
// scrolls (arrows at its ends, the wheel) instead of spreading its items over several columns, so a
// long menu keeps one column in its own order.
//
// Main thread only, as every style.
#pragma once

#include <QProxyStyle>

namespace qv::ui {

class ScrollableMenuStyle : public QProxyStyle {
 public:
  // Over the platform's default style.
  ScrollableMenuStyle() = default;

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace qv::ui
