/*
 * Sets up a one-column, gridless table and paints what lies below its rows. Both constructors end
 * in the one that takes a delegate, so the same view settings apply whichever is used. On each
 * paint QTableView draws the rows first, then `paintEvent` asks `lastRowMaxY` where they end and
 * repeats faded separators down to the bottom of the viewport.
 */
#include "ui_platform/HoverTableView.h"

#include <QHeaderView>
#include <QPainter>

#include "ui_platform/HoverTableRowDelegate.h"

namespace qv::ui {

HoverTableView::HoverTableView(QWidget* parent) : HoverTableView(new HoverTableRowDelegate, parent) {}

HoverTableView::HoverTableView(HoverTableRowDelegate* rowDelegate, QWidget* parent)
    : QTableView(parent), delegate_(rowDelegate) {
  // setItemDelegate takes no ownership, so the parent link is what deletes the delegate with the
  // table.
  delegate_->setParent(this);
  setItemDelegate(delegate_);
  setShowGrid(false);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  horizontalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->hide();
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_Hover);
  viewport()->setMouseTracking(true);
}

int HoverTableView::lastRowMaxY() const {
  if (model() == nullptr || model()->rowCount(rootIndex()) == 0) return 0;
  const int last = model()->rowCount(rootIndex()) - 1;
  return rowViewportPosition(last) + rowHeight(last);
}

QLinearGradient HoverTableView::separatorGradient(const QRectF& band, const QColor& color) {
  // Gradient points are in painter coordinates, so they come from the band's own edges.
  QLinearGradient gradient(band.left(), 0, band.right(), 0);
  QColor clear = color;
  clear.setAlpha(0);
  gradient.setColorAt(0, clear);
  gradient.setColorAt(0.35, color);
  gradient.setColorAt(0.65, color);
  gradient.setColorAt(1, clear);
  return gradient;
}

QColor HoverTableView::gridColor() const {
  QStyleOptionViewItem option;
  option.initFrom(this);
  return QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
}

void HoverTableView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  const int rowStep = verticalHeader()->defaultSectionSize();
  // A step of 0 would keep the loop below from ending.
  if (rowStep <= 0) return;
  QPainter painter(viewport());
  const QColor grid = gridColor();
  const int width = viewport()->width();
  // With the last row ending at 60 and a step of 20, lines fall at 80, 100 and so on.
  for (int y = lastRowMaxY() + rowStep; y < viewport()->height(); y += rowStep) {
    const QRectF band(0, y, width, 1);
    painter.fillRect(band, separatorGradient(band, grid));
  }
}

}  // namespace qv::ui
