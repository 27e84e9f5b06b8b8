// EditorNavListViewController is the library window's sidebar: a search field over an outline of
// the navigation tree, with a context menu on the selected item. Selecting a row is how every page
// of the window opens: the outline hands the row's node to its owner's `showItem` and remembers its
// id in the user default "CCEditorCurrentID", which it reads once, when it is made.
//
// What callers may rely on:
//  - `reload` (also on every "com.quorvane.groupsChanged.local" notice) rebuilds the tree, expands
//    every folder and selects `currentID` again when it has a row. An item hidden by the filter has
//    none: nothing is then selected and the page shown does not change.
//  - Folders are shown as group rows and cannot be selected.
//  - `menuForIndex` gives the item menu only for the selected row of a cleaner or a group.
//  - A cleaner or a group (not "#MYSCRUB") is renamed in place: `renameItem` (the item menu's
//    Rename), F2 or a double-click on its row opens the row's editor; Return hands the new name to
//    the owner's `renameItem` (just after the editor closes), Escape keeps the old one.
//  - `removeItem` asks first (an alert sheet on the outline's window) and, on "Delete", has the owner
//    delete the item and then selects the neighbour computed before the deletion.
//
// Main thread only. The data source and the alert presenter must outlive the controller.
#pragma once

#include <QPointer>
#include <QWidget>

#include "library_window/EditorNavDataSource.h"
#include "platform/NotificationCenter.h"

class QLineEdit;
class QMenu;
class QTreeView;

namespace qv::ui {
class AlertPresenter;
}

namespace qv::library_window {

class EditorNavItemModel;

// What the outline asks of the window's coordinator.
class EditorNavListActions {
 public:
  virtual ~EditorNavListActions() = default;
  virtual void showItem(const EditorNavNode& item) = 0;
  virtual void addNewCleaner() = 0;
  virtual void addNewGroup() = 0;
  virtual void deleteItem(const EditorNavNode& item) = 0;
  virtual void duplicateItem(const EditorNavNode& item) = 0;
  virtual void renameItem(const EditorNavNode& item, const String& name) = 0;
};

class EditorNavListViewController : public QWidget {
  Q_OBJECT

 public:
  // Selects the stored item at once, which `coordinator` (null: none yet) is told to show.
  EditorNavListViewController(EditorNavDataSource& dataSource, ui::AlertPresenter& alerts,
                              EditorNavListActions* coordinator, QWidget* parent = nullptr);

  // Null detaches the outline: its commands then do nothing.
  void setCoordinator(EditorNavListActions* coordinator) { coordinator_ = coordinator; }

  const String& currentID() const { return currentID_; }
  void setCurrentID(String id) { currentID_ = std::move(id); }

  void reload();
  void selectCurrent() { select(currentID_); }
  // Selects exactly the row of `id` when it has one; otherwise nothing changes.
  void select(const String& id);
  // The search text: filters the tree, keeping the selection where it still has a row.
  void setFilterText(const QString& text);

  // The item menu for a row, or null.
  QMenu* menuForIndex(const QModelIndex& index) const;
  QMenu* itemMenu() const { return itemMenu_; }
  QTreeView* outlineView() const { return outlineView_; }
  QLineEdit* searchField() const { return searchField_; }
  EditorNavItemModel& model() const { return *model_; }

 public slots:
  void addCleaner();
  void addGroup();
  void removeItem();
  void duplicateItem();
  void renameItem();
  void exportItem();

 private:
  void selectionChanged();
  void expandAll();
  void showContextMenu(const QPoint& position);

  EditorNavDataSource& dataSource_;
  ui::AlertPresenter& alerts_;
  EditorNavListActions* coordinator_ = nullptr;
  String currentID_;
  // A page left during a selection change may change the library; the tree is rebuilt after it.
  bool inSelectionChange_ = false;
  bool reloadPending_ = false;
  EditorNavItemModel* model_;
  QLineEdit* searchField_;
  QTreeView* outlineView_;
  QMenu* itemMenu_;
  platform::NotificationCenter::Observation groupsChanged_;
};

}  // namespace qv::library_window
