#include "cleaner_editor/ActionListOutlineView.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>

#include "cleaner_editor/QVActionContainerView.h"

namespace qv::cleaner_editor {

namespace {

// The rows draw their own selection ring: the indentation beside a selected row stays unpainted.
// A container row shows and hides its children with its own disclosure button, so the branches
// draw no second one.
class UndecoratedSelectionStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ItemView_ShowDecorationSelected) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_IndicatorBranch) return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};

bool holdsCopyModifier(const QDropEvent& event) { return event.modifiers().testFlag(Qt::ControlModifier); }

}  // namespace

ActionListOutlineView::ActionListOutlineView(QWidget* parent) : ui::QVOutlineView(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(false);  // only the root row is top-level: it shows no triangle
  setUniformRowHeights(false);
  setAnimated(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setFrameShape(QFrame::NoFrame);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  header()->setStretchLastSection(true);
  auto* style = new UndecoratedSelectionStyle;
  style->setParent(this);
  setStyle(style);
}

void ActionListOutlineView::dragSelectedRows() {
  if (dragDelegate_ == nullptr) return;
  std::unique_ptr<QMimeData> mime = dragDelegate_->draggingSessionWillBegin(selectionModel()->selectedRows());
  if (mime == nullptr) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(mime.release());
  if (auto* row = qobject_cast<QVActionContainerView*>(indexWidget(pressedRow_))) {
    drag->setPixmap(QPixmap::fromImage(row->draggingImage()));
    drag->setHotSpot(row->mapFrom(viewport(), pressPosition_));
  }
  pressedRow_ = QPersistentModelIndex();
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  // Told after every drag, so that no dragged row outlives it (a cancelled drag included).
  dragDelegate_->draggingSessionEnded();
}

void ActionListOutlineView::startDrag(Qt::DropActions) { dragSelectedRows(); }

void ActionListOutlineView::mousePressEvent(QMouseEvent* event) {
  // A press on a row's title or header reaches the list only through the row: the list takes the
  // focus, so that the Edit menu works on its rows.
  setFocus(Qt::MouseFocusReason);
  ui::QVOutlineView::mousePressEvent(event);
  const QModelIndex pressed = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
  pressedRow_ = pressed.flags().testFlag(Qt::ItemIsDragEnabled) ? pressed : QModelIndex();
  pressPosition_ = event->position().toPoint();
}

void ActionListOutlineView::mouseMoveEvent(QMouseEvent* event) {
  // The item view starts a drag only on the second motion past the distance; a row is dragged on
  // the first, as a quick hand moves it.
  const bool pastDistance =
      (event->position().toPoint() - pressPosition_).manhattanLength() >= QApplication::startDragDistance();
  if (pressedRow_.isValid() && event->buttons().testFlag(Qt::LeftButton) && pastDistance &&
      selectionModel()->isRowSelected(pressedRow_.row(), pressedRow_.parent())) {
    setState(DraggingState);
    dragSelectedRows();
    setState(NoState);
    stopAutoScroll();
    return;
  }
  ui::QVOutlineView::mouseMoveEvent(event);
}

void ActionListOutlineView::mouseReleaseEvent(QMouseEvent* event) {
  pressedRow_ = QPersistentModelIndex();
  ui::QVOutlineView::mouseReleaseEvent(event);
}

QModelIndex ActionListOutlineView::lastVisibleRow() const {
  QModelIndex last = model() != nullptr ? model()->index(0, 0) : QModelIndex();
  while (last.isValid() && isExpanded(last) && model()->rowCount(last) > 0) {
    last = model()->index(model()->rowCount(last) - 1, 0, last);
  }
  return last;
}

ActionListDragDelegate::DropProposal ActionListOutlineView::proposalAt(const QPoint& position) const {
  const QModelIndex index = indexAt(position);
  if (!index.isValid()) {
    const QModelIndex last = lastVisibleRow();
    if (!last.isValid() || position.y() <= visualRect(last).bottom()) return {};
    const QModelIndex root = model()->index(0, 0);
    return {root, model()->rowCount(root)};
  }
  const QRect rect = visualRect(index);
  const int margin = qBound(2, qRound(rect.height() / 5.5), 12);
  if (position.y() - rect.top() < margin) return {index.parent(), index.row()};
  if (rect.bottom() - position.y() < margin) {
    if (isExpanded(index) && model()->rowCount(index) > 0) return {index, 0};
    return {index.parent(), index.row() + 1};
  }
  return {index, -1};
}

void ActionListOutlineView::dragEnterEvent(QDragEnterEvent* event) {
  // A widget that refuses the enter gets none of the moves after it, and a drag enters over the
  // very row it drags, where it cannot drop. The move that follows every enter answers for the place.
  if (dragDelegate_ == nullptr) return event->ignore();
  event->acceptProposedAction();
}

void ActionListOutlineView::dragMoveEvent(QDragMoveEvent* event) { followDrag(*event); }

void ActionListOutlineView::followDrag(QDragMoveEvent& event) {
  const QPoint position = event.position().toPoint();
  // Near the top or bottom edge the list scrolls, so that a long cleaner takes drops anywhere.
  const int margin = autoScrollMargin();
  if (hasAutoScroll() && (position.y() < margin || position.y() > viewport()->height() - margin)) startAutoScroll();
  const ActionListDragDelegate::DropProposal proposal = proposalAt(position);
  const Qt::DropAction action = dragDelegate_ != nullptr && event.mimeData() != nullptr
                                    ? dragDelegate_->validateDrop(*event.mimeData(), proposal, holdsCopyModifier(event))
                                    : Qt::IgnoreAction;
  if (action == Qt::IgnoreAction) {
    event.ignore();
    setDropIndicator({});
    return;
  }
  event.setDropAction(action);
  event.accept();
  if (proposal.childIndex < 0) {
    setDropIndicator(visualRect(proposal.parent).adjusted(0, 0, -1, -1));
  } else {
    const QModelIndex under = indexAt(position).isValid() ? indexAt(position) : lastVisibleRow();
    const QRect row = visualRect(under);
    const bool before = proposal.parent == under.parent() && proposal.childIndex == under.row();
    setDropIndicator(QRect(row.left(), before ? row.top() : row.bottom() + 1, row.width(), 0));
  }
}

void ActionListOutlineView::dragLeaveEvent(QDragLeaveEvent* event) {
  setDropIndicator({});
  event->accept();
}

void ActionListOutlineView::dropEvent(QDropEvent* event) {
  setDropIndicator({});
  if (dragDelegate_ == nullptr || event->mimeData() == nullptr) return event->ignore();
  const ActionListDragDelegate::DropProposal proposal = proposalAt(event->position().toPoint());
  const bool copyModifier = holdsCopyModifier(*event);
  const Qt::DropAction action = dragDelegate_->validateDrop(*event->mimeData(), proposal, copyModifier);
  if (action == Qt::IgnoreAction || !dragDelegate_->acceptDrop(*event->mimeData(), proposal, copyModifier)) {
    return event->ignore();
  }
  event->setDropAction(action);
  event->accept();
}

void ActionListOutlineView::setDropIndicator(const QRect& rect) {
  if (rect == dropIndicator_) return;
  dropIndicator_ = rect;
  viewport()->update();
}

void ActionListOutlineView::updateGeometries() {
  ui::QVOutlineView::updateGeometries();
  constexpr int SpaceBelowRows = 50;
  verticalScrollBar()->setMaximum(verticalScrollBar()->maximum() + SpaceBelowRows);
}

QString ActionListOutlineView::emptyHint() const {
  const QModelIndex root = model() != nullptr ? model()->index(0, 0) : QModelIndex();
  if (!root.isValid() || model()->rowCount(root) > 0) return {};
  return QCoreApplication::translate("ActionListOutlineView",
                                     "This cleaner has no actions yet. Double-click an action in the list on the "
                                     "right to add it, or drag it here.");
}

void ActionListOutlineView::paintEvent(QPaintEvent* event) {
  ui::QVOutlineView::paintEvent(event);
  if (const QString hint = emptyHint(); !hint.isEmpty()) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QRect below = viewport()->rect().adjusted(24, visualRect(model()->index(0, 0)).bottom() + 24, -24, 0);
    painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, hint);
  }
  if (dropIndicator_.isNull()) return;
  QPainter painter(viewport());
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  if (dropIndicator_.height() == 0) {
    painter.drawLine(dropIndicator_.topLeft(), dropIndicator_.topRight());
  } else {
    painter.drawRoundedRect(dropIndicator_, 4, 4);
  }
}

}  // namespace qv::cleaner_editor
