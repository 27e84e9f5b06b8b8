// ActionRowDelegate lays out the action list's rows: the root as a thin title row drawn here, and
// every action as the view of its row container (ActionRowContainers.h), put over the row inset
// 5 px on each side and one indentation further left than the outline places it: the root's own
// actions take the column's whole width, and each level of nesting is indented once. The
// container view paints the selection ring of a selected row itself; this delegate only tells it to.
//
// Heights are live: the root row is as high as its heading (the desktop's small font), an action
// row as high as its container wants
// (`viewHeight`), 1 px when no container can be made. An atom's stored height is never read.
// Rows are made only as they come into view: a row without a container yet has its estimated
// height, and painting it (or a row whose view is not over it) asks `showRowsNeeded`.
//
// The list's views belong to their containers: when the outline lets go of one (a reload), it is
// only hidden, never deleted, so the container can be shown again.
#pragma once

#include <QFont>
#include <QStyledItemDelegate>
#include <functional>

namespace qv::cleaner_editor {

class ActionRowContainers;

class ActionRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // REQUIRES: `rows` outlives the delegate. `showRowsNeeded` is called while painting: it must
  // only schedule the work.
  ActionRowDelegate(ActionRowContainers& rows, std::function<void()> showRowsNeeded, QObject* parent = nullptr);

  static constexpr int MissingRowHeight = 1;
  static constexpr int LeftInset = 5;
  static constexpr int RightInset = 5;
  // The heading's font: the desktop's, a size smaller.
  static QFont headingFont(const QFont& font);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

 private:
  ActionRowContainers& rows_;
  std::function<void()> showRowsNeeded_;
};

}  // namespace qv::cleaner_editor
