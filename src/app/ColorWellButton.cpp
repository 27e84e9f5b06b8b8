/*
 * Paints a colour swatch on a tool button and runs a modal colour dialog on a click. Changes from
 * the dialog and from callers alike pass through setColor, the one place that repaints and
 * signals.
 */
#include "app/ColorWellButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace qv::app {

ColorWellButton::ColorWellButton(QWidget* parent) : QToolButton(parent) {
  setFixedSize(44, 24);
  connect(this, &QToolButton::clicked, this, &ColorWellButton::chooseColor);
}

void ColorWellButton::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
  emit colorChanged(color_);
}

void ColorWellButton::chooseColor() {
  QColorDialog dialog(color_, this);
  connect(&dialog, &QColorDialog::currentColorChanged, this, &ColorWellButton::setColor);
  const QColor before = color_;
  // The dialog's previews have already changed the colour, so cancelling puts the old one back
  // through setColor and listeners follow it.
  if (dialog.exec() != QDialog::Accepted) setColor(before);
}

void ColorWellButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
  const QRect swatch = rect().adjusted(6, 5, -6, -5);
  painter.setPen(QPen(palette().color(QPalette::Mid), 1));
  painter.setBrush(color_);
  painter.drawRect(swatch);
}

}  // namespace qv::app
