/*
 * Paints a flat or graded background from public fields, which the subclass merely presets.
 * Changing a field does not schedule a repaint; the caller must call update().
 */
#include "ui_platform/KQGradientView.h"

#include <QLinearGradient>
#include <QPainter>

namespace qv::ui {

KQGradientView::KQGradientView(QWidget* parent) : QWidget(parent) {}

void KQGradientView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!useGradient) {
    painter.fillRect(rect(), startColor);
    return;
  }
  // Y grows downwards, so starting at height() puts position 0 at the bottom edge.
  QLinearGradient gradient(0, height(), 0, 0);
  gradient.setColorAt(0, startColor);
  gradient.setColorAt(1, endColor);
  painter.fillRect(rect(), gradient);
  // Border lines come last, or the fill would cover them.
  if (topBorder) painter.fillRect(QRect(0, 0, width(), 1), topBorderColor);
  if (bottomBorder) painter.fillRect(QRect(0, height() - 1, width(), 1), bottomBorderColor);
}

KQGradientAltView::KQGradientAltView(QWidget* parent) : KQGradientView(parent) {
  startColor = QColor(0xde, 0xde, 0xde);
  endColor = QColor(0xce, 0xce, 0xce);
}

}  // namespace qv::ui
