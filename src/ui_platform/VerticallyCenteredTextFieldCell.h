// VerticallyCenteredTextFieldCell draws the text of an item view's cells centred vertically in the
// cell, and puts the editor of a cell exactly over that text. It is a text cell: icons and check
// boxes of the model are not shown. The background and the selection are the style's.
#pragma once

#include <QStyledItemDelegate>

namespace qv::ui {

class VerticallyCenteredTextFieldCell : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The rectangle the text goes in, given the cell's text area `textRect` (the cell inside the
  // style's text margins) and the height the text needs: centred vertically when `textRect` is taller (a text that needs more keeps its place),
  // and in every case 5 narrower.
  static QRect drawingRect(const QRect& textRect, int contentHeight);

  // The drawingRect of the cell of `index` laid out by `option`.
  QRect textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace qv::ui
