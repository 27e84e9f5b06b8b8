/*
 * Paints in up to three layers: the image, then the table's own rows, then the message. The
 * setters only store their value and schedule a repaint; paintEvent decides what is shown.
 */
#include "ui_platform/CustomBackgroundTableView.h"

#include <QPainter>

namespace qv::ui {

CustomBackgroundTableView::CustomBackgroundTableView(QWidget* parent) : QTableView(parent) {}

void CustomBackgroundTableView::setBackgroundImage(std::optional<QImage> image) {
  backgroundImage_ = std::move(image);
  viewport()->update();
}

void CustomBackgroundTableView::setTableMessage(std::optional<QString> message) {
  tableMessage_ = std::move(message);
  viewport()->update();
}

void CustomBackgroundTableView::paintEvent(QPaintEvent* event) {
  if (backgroundImage_) {
    QPainter painter(viewport());
    // The source rectangle has the viewport's size, so the image is cropped rather than scaled.
    painter.drawImage(QPoint(0, 0), *backgroundImage_, QRect(QPoint(0, 0), viewport()->size()));
  }
  // The image's painter has ended with its block, before the table opens its own on the same
  // viewport.
  QTableView::paintEvent(event);
  if (!tableMessage_ || !model() || model()->rowCount(rootIndex()) != 0) return;
  QPainter painter(viewport());
  QFont font = this->font();
  font.setPointSizeF(20);
  painter.setFont(font);
  painter.setPen(QColor(Qt::darkGray));
  const QRect visible = viewport()->rect();
  const QRect needed = painter.boundingRect(visible, Qt::TextWordWrap | Qt::AlignCenter, *tableMessage_);
  // As wide as the lines were measured in: a narrower box would wrap them anew, and clip them.
  QRect centred(visible.left(), 0, visible.width(), needed.height());
  // In a viewport 300 high, a message 40 high starts at 130.
  centred.moveCenter(visible.center());
  painter.drawText(centred, Qt::TextWordWrap | Qt::AlignCenter, *tableMessage_);
}

}  // namespace qv::ui
