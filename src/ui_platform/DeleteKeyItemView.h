// Item views whose Delete key triggers the window's delete action while a row is selected.
//
// On PC keyboards both Backspace and Delete count as the Delete key. Any other key, and the Delete
// key without a selected row or without an action, gets the view's own key handling.
#pragma once

#include <QAction>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>
#include <QTreeView>

namespace qv::ui {

inline bool isDeleteKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete;
}

template <class ItemView>
class DeleteKeyItemView : public ItemView {
 public:
  using ItemView::ItemView;

  // The action a Delete key press triggers; not owned (usually the Edit menu's Delete).
  void setDeleteAction(QAction* action) { deleteAction_ = action; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool hasSelection = this->selectionModel() != nullptr && this->selectionModel()->hasSelection();
    if (isDeleteKey(*event) && hasSelection && deleteAction_ != nullptr) {
      deleteAction_->trigger();
      event->accept();
      return;
    }
    ItemView::keyPressEvent(event);
  }

 private:
  QPointer<QAction> deleteAction_;
};

using QVTableView = DeleteKeyItemView<QTableView>;
using QVOutlineView = DeleteKeyItemView<QTreeView>;

}  // namespace qv::ui
