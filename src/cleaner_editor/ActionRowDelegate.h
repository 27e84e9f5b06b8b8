// ActionRowDelegate lays out the action list's rows: the root as a thin title row drawn here, and
// every action as the view of its row container (ActionRowContainers.h), put over the row inset
// 5 px on the left and 25 px on the right. The container view paints the selection ring of a
// selected row itself; this delegate only tells it to.
//
// Heights are live: the root row is 10 px, an action row as high as its container wants
// (`viewHeight`), 1 px when no container can be made. An atom's stored height is never read.
//
// The list's views belong to their containers: when the outline lets go of one (a reload), it is
// only hidden, never deleted, so the container can be shown again.
#pragma once

#include <QStyledItemDelegate>

namespace qv::cleaner_editor {

class ActionRowContainers;

class ActionRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // REQUIRES: `rows` outlives the delegate.
  explicit ActionRowDelegate(ActionRowContainers& rows, QObject* parent = nullptr);

  static constexpr int RootRowHeight = 10;
  static constexpr int MissingRowHeight = 1;
  static constexpr int LeftInset = 5;
  static constexpr int RightInset = 25;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

 private:
  ActionRowContainers& rows_;
};

}  // namespace qv::cleaner_editor
