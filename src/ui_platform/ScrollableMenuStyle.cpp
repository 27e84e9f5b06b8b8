/*
 * Answers one style hint itself and leaves the others to the wrapped style.
 */
#include "ui_platform/ScrollableMenuStyle.h"

namespace qv::ui {

QString ScrollableMenuStyle::baseName(const QStyle& style) {
  const auto* proxy = qobject_cast<const QProxyStyle*>(&style);
  // Looks through one proxy layer; a style that is no proxy gives its own name.
  return proxy && proxy->baseStyle() ? proxy->baseStyle()->name() : style.name();
}

int ScrollableMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                   QStyleHintReturn* returnData) const {
  if (hint == QStyle::SH_Menu_Scrollable) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace qv::ui
