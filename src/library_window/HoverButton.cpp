/*
 * Swaps the button colour of the widget's own palette when the pointer enters or leaves. The
 * colour shown is stored in that palette alone, so backgroundColor() reads it back from there.
 */
#include "library_window/HoverButton.h"

#include <QEnterEvent>

#include "ui_platform/SystemColors.h"

namespace qv::library_window {

HoverButton::HoverButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent),
      hoverBackgroundColor_(ui::blended(QColor::fromRgbF(0.5, 0.5, 0.5), 0.5, QColor(Qt::white))),
      originalBackgroundColor_(Qt::white) {
  setAttribute(Qt::WA_Hover);
  setBackgroundColor(originalBackgroundColor_);
}

QColor HoverButton::backgroundColor() const { return palette().color(QPalette::Button); }

void HoverButton::setBackgroundColor(const QColor& color) {
  // palette() is changed as a copy, so the other colour roles keep their values; setPalette then
  // applies it and has the button repainted.
  QPalette colors = palette();
  colors.setColor(QPalette::Button, color);
  setPalette(colors);
}

void HoverButton::enterEvent(QEnterEvent* event) {
  setBackgroundColor(hoverBackgroundColor_);
  QPushButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent* event) {
  setBackgroundColor(originalBackgroundColor_);
  QPushButton::leaveEvent(event);
}

}  // namespace qv::library_window
