// ActionSourceCellDelegate draws the palette's three cells (ActionSourceListModel::Cell): an ordinary
// row's text in its category's colour (ThemeValue), a header in small bold secondary text, a
// separator as a thin line; selected ordinary rows on the selection fill. Row heights come from the
// model (25, 10 and 35). The appearance follows the view's palette.
#pragma once

#include <QStyledItemDelegate>

namespace qv::cleaner_editor {

class ActionSourceCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace qv::cleaner_editor
