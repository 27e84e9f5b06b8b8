/*
 * Watches another widget through an event filter, so the header needs no subclass: a context-menu
 * request there opens the menu at the event's global position and is consumed, while other events
 * go on to the base class.
 */
#include "cleaner_editor/HeaderViewController.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

namespace qv::cleaner_editor {

namespace {

constexpr int MenuOffset = 8;

}  // namespace

HeaderViewController::HeaderViewController(QWidget& view, QMenu& actionMenu, QObject* parent)
    : QObject(parent), view_(view), actionMenu_(actionMenu) {
  view_.installEventFilter(this);
}

void HeaderViewController::showActionMenu(QWidget& sender) {
  actionMenu_.popup(sender.mapToGlobal(QPoint(0, sender.height() + MenuOffset)));
}

bool HeaderViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_ && event->type() == QEvent::ContextMenu) {
    actionMenu_.popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qv::cleaner_editor
