// GroupItemCellDelegate draws the three kinds of row of a group's entries (GroupItemsTableModel)
// and edits label rows. A row is "emphasized" while it is selected.
//  - A cleaner row ("GroupItemCell"): the cleaner's name in the colour of its colour tag (the
//    selection's text colour when emphasized) and, at the right, a colour button showing the tag's
//    name in that colour. A click on the button reports the row; it neither selects nor drags.
//  - A label row ("LabelCell"): the label in the accent colour on the window background darkened
//    by 0.07, or in the selection's colours when emphasized. Editing it uses a line editor.
//  - A separator row ("SeparatorCell"): a one-pixel line across the row's middle, 20 pixels in from
//    both sides, in the accent colour, white when emphasized.
//
// Main thread only.
#pragma once

#include <QPalette>
#include <QStyledItemDelegate>

#include "engine/EngineLibrary.h"

namespace qv::library_window {

// The colour a tag shows in: the palette's text colour for automatic, the tag's system colour
// otherwise.
QColor tagColor(GroupItem::ItemColor tag, const QPalette& palette);

class GroupItemCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Where a cleaner row drawn in `cell` has its colour button.
  static QRect colorButtonRect(const QRect& cell);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 signals:
  // The colour button of the cleaner row `index` was clicked; `button` is in viewport coordinates.
  void colorButtonClicked(const QModelIndex& index, const QRect& button);

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

}  // namespace qv::library_window
