// ActionListOutlineView is the outline of the action list: a tree view whose one top-level row is
// the cleaner's root, drawn without a disclosure triangle, and whose Delete key (Backspace or
// Delete) triggers the list's delete action while a row is selected. Rows have their own heights.
//
// Drag and drop: the view turns mouse positions into proposals and leaves every decision to its
// drag delegate (the action list). Pressing a selected row anywhere its controls leave free (its
// title, the gaps of its header, its margins) and moving the pointer past the drag distance drags
// the selected rows, after a single motion too, with the pressed row's image under the pointer.
// A drag of the selected rows offers copy and move; the delegate is told when it begins and,
// whatever became of it, when it has ended. The outline takes every drag that enters it and
// answers at each move whether that position takes the drop, so that it follows a drag from
// wherever it enters (over its own row, say) to a place that takes it. A position proposes a row
// as the parent and a child index: in the upper or lower edge band of a row, the gap before or
// after it among its siblings (after an expanded container with children: its first child's
// place); elsewhere on a row, the row itself (index -1); below the last row, the end of the root's
// children, so that a drop there appends (into an empty cleaner too). The list scrolls 50 px past
// its last row, so that this place is there however long the cleaner. The copy modifier is Ctrl.
// While the cleaner has no actions, the list says how to add them (`emptyHint`).
#pragma once

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <memory>

#include "ui_platform/DeleteKeyItemView.h"

class QMimeData;

namespace qv::cleaner_editor {

// What the outline asks of its list for drag and drop.
class ActionListDragDelegate {
 public:
  // A drop position: a parent row (invalid: none) and a child index (-1: onto the row itself).
  struct DropProposal {
    QModelIndex parent;
    int childIndex = -1;
  };

  virtual ~ActionListDragDelegate() = default;
  // The data of a drag of `rows`; nullptr when none of them can be dragged (no drag starts).
  virtual std::unique_ptr<QMimeData> draggingSessionWillBegin(const QModelIndexList& rows) = 0;
  // The drag begun last has ended: dropped anywhere, or cancelled.
  virtual void draggingSessionEnded() = 0;
  // What dropping `mime` at `proposal` would do: Qt::IgnoreAction refuses.
  virtual Qt::DropAction validateDrop(const QMimeData& mime, const DropProposal& proposal, bool copyModifier) = 0;
  // Performs the drop; false when it is refused.
  virtual bool acceptDrop(const QMimeData& mime, const DropProposal& proposal, bool copyModifier) = 0;
};

class ActionListOutlineView : public ui::QVOutlineView {
 public:
  explicit ActionListOutlineView(QWidget* parent = nullptr);

  // Not owned; nullptr refuses every drag and drop.
  void setDragDelegate(ActionListDragDelegate* delegate) { dragDelegate_ = delegate; }
  // Drags the selected rows (what a mouse drag on them starts); returns when the drag has ended.
  void dragSelectedRows();
  // The proposal of a viewport position (see above).
  ActionListDragDelegate::DropProposal proposalAt(const QPoint& position) const;
  // What the list shows below the root row while the cleaner has no actions (how to add them);
  // empty while it has some.
  QString emptyHint() const;

 protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;

 private:
  // Validates the drag at its position, accepts or ignores it, and places the drop indicator.
  void followDrag(QDragMoveEvent& event);
  void setDropIndicator(const QRect& rect);
  // The lowest row shown; invalid when there is none.
  QModelIndex lastVisibleRow() const;

  ActionListDragDelegate* dragDelegate_ = nullptr;
  // The row a left press landed on and where (viewport coordinates), until the button is released.
  QPersistentModelIndex pressedRow_;
  QPoint pressPosition_;
  QRect dropIndicator_;  // viewport coordinates; a rectangle of height 0 is a line
};

}  // namespace qv::cleaner_editor
