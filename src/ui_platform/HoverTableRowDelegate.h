// HoverTableRowDelegate paints the rows of a HoverTableView (one column, so a cell is its row):
// a rounded hover box under the mouse on rows that may be selected, its own rounded selection box,
// and a faded separator along the bottom. Cell text is never drawn inverted in selected rows, and
// sits inside the boxes.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace qv::ui {

class HoverTableRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Whether the row of `index` may show the hover box; every row when unset. Label and separator
  // rows of a list answer false.
  void setCanSelect(std::function<bool(const QModelIndex&)> canSelect) { canSelect_ = std::move(canSelect); }
  bool canSelect(const QModelIndex& index) const { return !canSelect_ || canSelect_(index); }

  // The hover box: the row inset by 4 × 2, radius 6. The selection box: inset by 5.5 × 4.5, radius 4.
  static QRectF hoverBox(const QRect& row) { return QRectF(row).adjusted(4, 2, -4, -2); }
  static QRectF selectionBox(const QRect& row) { return QRectF(row).adjusted(5.5, 4.5, -5.5, -4.5); }
  // Where the cell's content goes: inside both boxes, 8 in from each side of the row.
  static QRect contentRect(const QRect& row) { return row.adjusted(8, 0, -8, 0); }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::function<bool(const QModelIndex&)> canSelect_;
};

}  // namespace qv::ui
