/*
 * Paints separator rows and turns mouse and key input on a list widget into row clicks and
 * commands. A left press stores which part of which row it hit, and the release emits a signal
 * only on that same part and row. Presses that hit no cleaner row go on to QListWidget. Decisions
 * about a row rest on the kind stored under `kindRole`, so whoever fills the list must set it.
 */
#include "app/QVCleanerListTableView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "engine/EngineLibrary.h"

namespace qv::app {
namespace {

// An index without the role gives an invalid QVariant, which toInt reads as 0, so such a row
// counts as the enumerator with value 0.
GroupItem::ItemType kindOf(const QModelIndex& index) {
  return static_cast<GroupItem::ItemType>(index.data(QVCleanerListTableView::kindRole).toInt());
}

class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (kindOf(index) != GroupItem::ItemType::separator) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // The view paints its other rows with the same painter, so the pen and the render hint must be
    // undone before returning.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option.palette.color(QPalette::Highlight), 0.5));
    // In a row 300 wide starting at x 0, the line runs from 20 to 280. Starting 0.25 above the
    // centre puts a 0.5 high rectangle exactly on the middle.
    const QRectF bounds = QRectF(option.rect).adjusted(20, 0, -20, 0);
    painter->drawRect(QRectF(bounds.left(), bounds.center().y() - 0.25, bounds.width(), 0.5));
    painter->restore();
  }
};

}  // namespace

QVCleanerListTableView::QVCleanerListTableView(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new CellDelegate(this));
  setSelectionMode(SingleSelection);
  setIconSize(QSize(16, 16));  // the star
  setAccessibleName(tr("Cleaner List"));
}

// `row` is set for whatever item is hit, even when the answer is none, and is -1 outside the rows.
QVCleanerListTableView::Part QVCleanerListTableView::partAt(const QPoint& position, int& row) const {
  const QListWidgetItem* item = itemAt(position);
  row = item == nullptr ? -1 : this->row(item);
  if (item == nullptr || kindOf(indexFromItem(item)) != GroupItem::ItemType::token) return Part::none;
  // With the row's left edge at 0 and icons 16 wide, the star reaches up to x 22: 21 is star, 22
  // is button. A row without an icon is button all over.
  const int starEnd = visualItemRect(item).left() + iconSize().width() + 6;
  return !item->icon().isNull() && position.x() < starEnd ? Part::star : Part::button;
}

void QVCleanerListTableView::keyPressEvent(QKeyEvent* event) {
  if (commandDelegate_ != nullptr && !selectedItems().isEmpty()) {
    int command = 0;
    switch (event->key()) {
      case Qt::Key_Up: command = QVCleanerListTableCommandDelegate::upFromTop; break;
      case Qt::Key_Escape: command = QVCleanerListTableCommandDelegate::cancel; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: command = QVCleanerListTableCommandDelegate::accept; break;
      default: break;
    }
    // Commands start at 1, so 0 marks a key that has none.
    if (command != 0 && commandDelegate_->processCommand(*this, command)) {
      event->accept();
      return;
    }
  }
  QListWidget::keyPressEvent(event);
}

void QVCleanerListTableView::mousePressEvent(QMouseEvent* event) {
  // A press on a cleaner is kept from the base class, which would otherwise select the row.
  pressedPart_ = event->button() == Qt::LeftButton ? partAt(event->position().toPoint(), pressedRow_) : Part::none;
  if (pressedPart_ == Part::none) QListWidget::mousePressEvent(event);
}

void QVCleanerListTableView::mouseReleaseEvent(QMouseEvent* event) {
  // The press is used up whatever follows, so a later release cannot report it again.
  const Part pressed = std::exchange(pressedPart_, Part::none);
  if (pressed == Part::none) {
    QListWidget::mouseReleaseEvent(event);
    return;
  }
  int row = -1;
  // Pressing the star and letting go on the button of the same row reports nothing.
  if (partAt(event->position().toPoint(), row) != pressed || row != pressedRow_) return;
  if (pressed == Part::star) {
    emit starClicked(row);
  } else {
    emit buttonClicked(row);
  }
}

// Qt sends a double click in place of the second press, so `pressedPart_` stays none and the
// second release emits nothing.
void QVCleanerListTableView::mouseDoubleClickEvent(QMouseEvent* event) {
  int row = -1;
  // The first click of the pair has pressed the button already.
  if (partAt(event->position().toPoint(), row) != Part::none) return;
  QListWidget::mouseDoubleClickEvent(event);
}

// The filter needs an event: a call without one may select a label or separator row.
QItemSelectionModel::SelectionFlags QVCleanerListTableView::selectionCommand(const QModelIndex& index,
                                                                           const QEvent* event) const {
  // Moving onto a label or separator leaves no row selected, so that Return applies nothing.
  if (event != nullptr && index.isValid() && kindOf(index) != GroupItem::ItemType::token) return QItemSelectionModel::Clear;
  return QListWidget::selectionCommand(index, event);
}

}  // namespace qv::app
