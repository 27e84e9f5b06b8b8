// PlainActionRowDelegate draws the action list's rows until the rows host their own editors: the
// root as a thin title row, every action as a box with its title, inset like the editor rows
// (5 px on the left, 25 px on the right). A selected row gets a ring in the highlight colour; a
// disabled action's title is dimmed and struck through.
//
// Heights are live: the root row is 10 px; an action row is as high as its title's font needs.
// An atom's stored height is never read.
#pragma once

#include <QStyledItemDelegate>

namespace qv::cleaner_editor {

class PlainActionRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static constexpr int RootRowHeight = 10;
  static constexpr int LeftInset = 5;
  static constexpr int RightInset = 25;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace qv::cleaner_editor
