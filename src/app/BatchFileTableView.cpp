/*
 * Sets up a drop-only table with whole-row selection and answers the drag events by asking the
 * model. Entering and moving share one check, so the drag shows as accepted just where the model
 * would take the data; the drop relies on what dropMimeData returns. Without a model the events
 * are ignored.
 */
#include "app/BatchFileTableView.h"

#include <QDragEnterEvent>
#include <QHeaderView>

#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::app {

BatchFileTableView::BatchFileTableView(QWidget* parent) : ui::CustomBackgroundTableView(parent) {
  setTableMessage(emptyTableMessage());
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  setDropIndicatorShown(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setShowGrid(false);
  setAlternatingRowColors(true);
  setWordWrap(false);
  verticalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
}

QString BatchFileTableView::emptyTableMessage() {
  return ui::toQString(platform::localizedString(u"Drag & drop your files directly\nfrom the Finder into this table."));
}

bool BatchFileTableView::accepts(const QDropEvent& event) const {
  return model() != nullptr && model()->canDropMimeData(event.mimeData(), Qt::CopyAction, -1, -1, {});
}

// A QDragEnterEvent is a QDragMoveEvent, so both get the same answer.
void BatchFileTableView::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void BatchFileTableView::dragMoveEvent(QDragMoveEvent* event) {
  if (accepts(*event)) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void BatchFileTableView::dropEvent(QDropEvent* event) {
  if (model() != nullptr && model()->dropMimeData(event->mimeData(), Qt::CopyAction, -1, -1, {})) {
    // A source that proposed a move is told that a copy was made, so it has no reason to remove
    // the dragged files.
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace qv::app
