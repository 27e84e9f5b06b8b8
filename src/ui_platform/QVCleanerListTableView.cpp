/*
 * Paints, sizes and routes input for rows whose kind is stored under kindRole. A left press on a
 * cleaner row is held in pressedPart_ and pressedRow_ and becomes a signal only if the release
 * lands on the same part of the same row; other presses go to the base table. Keys are offered to
 * the command delegate before the table handles them. selectionCommand applies the rule about
 * selectable rows to user input, while setCurrentRow goes round it.
 */
#include "ui_platform/QVCleanerListTableView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include "ui_platform/HoverTableRowDelegate.h"

namespace qv::ui {
namespace {

constexpr int cellHeight = 25;
constexpr int separatorHeight = 3;

// A row without the role reads as 0, so rows have to be made by appendRow, which stores the kind.
GroupItem::ItemType kindOf(const QModelIndex& index) {
  return static_cast<GroupItem::ItemType>(index.data(QVCleanerListTableView::kindRole).toInt());
}

class CellDelegate : public ui::HoverTableRowDelegate {
 public:
  using HoverTableRowDelegate::HoverTableRowDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    HoverTableRowDelegate::paint(painter, option, index);
    if (kindOf(index) != GroupItem::ItemType::separator) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option.palette.color(QPalette::Highlight), 0.5));
    const QRectF bounds = QRectF(option.rect).adjusted(20, 0, -20, 0);
    // In a separator row from 0 to 3 the middle is 1.5, so the box spans 1.25 to 1.75, and the 0.5
    // pen around it widens the painted line to 1.0 to 2.0.
    painter->drawRect(QRectF(bounds.left(), bounds.center().y() - 0.25, bounds.width(), 0.5));
    painter->restore();
  }
};

}  // namespace

QVCleanerListTableView::QVCleanerListTableView(QWidget* parent) : HoverTableView(new CellDelegate, parent) {
  rowDelegate().setCanSelect([](const QModelIndex& index) { return kindOf(index) == GroupItem::ItemType::token; });
  setModel(&rows_);
  setEditTriggers(NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Brings the smallest allowed section down to the lowest kind of row, so that a separator's
  // height of 3 is within the limit.
  verticalHeader()->setMinimumSectionSize(separatorHeight);
  verticalHeader()->setDefaultSectionSize(cellHeight);
  setIconSize(QSize(16, 16));  // the star
  setAccessibleName(tr("Cleaner List"));
}

QStandardItem& QVCleanerListTableView::appendRow(GroupItem::ItemType kind) {
  // The model takes ownership of the item. The kind is set before the item goes in, so whatever
  // reacts to the insertion can read it, and the height after, because the row must exist by then.
  auto* item = new QStandardItem;
  item->setData(static_cast<int>(kind), kindRole);
  rows_.appendRow(item);
  setRowHeight(count() - 1, kind == GroupItem::ItemType::separator ? separatorHeight : cellHeight);
  return *item;
}

// Differs from currentRow: after the selection is cleared a row can still be current while none is
// selected.
int QVCleanerListTableView::selectedRow() const {
  const QModelIndexList selected = selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void QVCleanerListTableView::setCurrentRow(int row) {
  const QModelIndex index = rows_.index(row, 0);
  if (!index.isValid()) return;
  // Acts on the selection model directly, so selectionCommand is not asked and a label or
  // separator can be selected too.
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

QVCleanerListTableView::Part QVCleanerListTableView::partAt(const QPoint& position, int& row) const {
  const QModelIndex index = indexAt(position);
  // Set even when the result is none; outside the rows it is -1.
  row = index.row();
  if (!index.isValid() || kindOf(index) != GroupItem::ItemType::token) return Part::none;
  // The star's part reaches 6 past the 16-wide icon and includes everything to its left: with the
  // content starting at 8, any x below 30 counts as the star.
  const int starEnd = ui::HoverTableRowDelegate::contentRect(visualRect(index)).left() + iconSize().width() + 6;
  const bool hasStar = !index.data(Qt::DecorationRole).value<QIcon>().isNull();
  return hasStar && position.x() < starEnd ? Part::star : Part::button;
}

void QVCleanerListTableView::keyPressEvent(QKeyEvent* event) {
  // Without a selection the delegate is not asked, so Return then has only the table's own
  // meaning.
  if (commandDelegate_ != nullptr && selectedRow() != -1) {
    int command = 0;
    switch (event->key()) {
      case Qt::Key_Up: command = QVCleanerListTableCommandDelegate::upFromTop; break;
      case Qt::Key_Escape: command = QVCleanerListTableCommandDelegate::cancel; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: command = QVCleanerListTableCommandDelegate::accept; break;
      default: break;
    }
    if (command != 0 && commandDelegate_->processCommand(*this, command)) {
      event->accept();
      return;
    }
  }
  HoverTableView::keyPressEvent(event);
}

void QVCleanerListTableView::mousePressEvent(QMouseEvent* event) {
  // A press on a part is kept from the base table, which would select the row. pressedRow_ is read
  // only while pressedPart_ is not none, so it needs no reset for other buttons.
  pressedPart_ = event->button() == Qt::LeftButton ? partAt(event->position().toPoint(), pressedRow_) : Part::none;
  if (pressedPart_ == Part::none) HoverTableView::mousePressEvent(event);
}

void QVCleanerListTableView::mouseReleaseEvent(QMouseEvent* event) {
  // The press is cleared before any signal goes out, so a slot that rebuilds the rows leaves no
  // half-finished click behind.
  const Part pressed = std::exchange(pressedPart_, Part::none);
  if (pressed == Part::none) {
    HoverTableView::mouseReleaseEvent(event);
    return;
  }
  int row = -1;
  // Dragging off the part or onto another row before letting go cancels the click.
  if (partAt(event->position().toPoint(), row) != pressed || row != pressedRow_) return;
  if (pressed == Part::star) {
    emit starClicked(row);
  } else {
    emit buttonClicked(row);
  }
}

void QVCleanerListTableView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends press, release, double click and release; the last release finds pressedPart_ at none
  // and so reports no second click.
  int row = -1;
  // The first click of the pair has pressed the button already.
  if (partAt(event->position().toPoint(), row) != Part::none) return;
  HoverTableView::mouseDoubleClickEvent(event);
}

QItemSelectionModel::SelectionFlags QVCleanerListTableView::selectionCommand(const QModelIndex& index,
                                                                           const QEvent* event) const {
  // Moving onto a label or separator leaves no row selected, so that Return applies nothing.
  if (event != nullptr && index.isValid() && kindOf(index) != GroupItem::ItemType::token) return QItemSelectionModel::Clear;
  return HoverTableView::selectionCommand(index, event);
}

}  // namespace qv::ui
