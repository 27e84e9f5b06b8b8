// GroupEditorController is the library window's page for one user group: the group's entries
// (GroupItemsListController) on the left and the source list of cleaners, labels and separators
// (CleanerSourceList) on the right, under a top bar with the history of changes of the group as a
// whole (its rename). The entries pane keeps its own history of entry edits.
//
// What callers may rely on:
//  - The edited group is shared with its caller and edited in place; until one is set the page
//    edits the placeholder group "PlaceholderGroup" ("0000"). Setting a group hands it to the
//    entries pane.
//  - `markUndoableAction` registers a group-level step; undoing it puts the group's name, uuid and
//    items of that moment back into the same group object.
//  - Commands answered (ui::ActionResponder): "undo" and "redo" of the group-level history. The
//    entries pane answers for itself while it has the focus.
//
// Main thread only. The client must outlive the page.
#pragma once

#include <QWidget>

#include "client/QVClient.h"
#include "library/Group.h"
#include "library/MyGroup.h"
#include "ui_platform/ActionRouter.h"
#include "ui_platform/UndoStack.h"

class QSplitter;

namespace qv::library_window {

class CleanerSourceList;
class GroupItemsListController;
class HistoryControl;

struct GroupEditorSnapshot {
  String description;
  Group group;  // the edited group's name, uuid and items
};

class GroupEditorController : public QWidget,
                              public ui::ActionResponder,
                              private ui::UndoStackDelegate<GroupEditorSnapshot> {
  Q_OBJECT
 public:
  explicit GroupEditorController(QVClient& client, QWidget* parent = nullptr);
  ~GroupEditorController() override;

  const MyGroupPtr& editGroup() const { return editGroup_; }
  void setEditGroup(MyGroupPtr group);

  const ui::UndoStack<GroupEditorSnapshot>& undoStack() const { return undoStack_; }
  void markUndoableAction(const String& description) { undoStack_.markUndoableAction(description); }
  void undo() { undoStack_.undo(); }
  void redo() { undoStack_.redo(); }
  void historyButttonClicked(int segment);

  HistoryControl& historyControl() const { return *historyControl_; }
  GroupItemsListController& itemsListController() const { return *itemsListController_; }
  CleanerSourceList& sourceListController() const { return *sourceListController_; }
  QSplitter& editorSplitView() const { return *editorSplitView_; }

  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

 private:
  GroupEditorSnapshot makeSnapshot(const String& description) override;
  void restoreSnapshot(const GroupEditorSnapshot& snapshot) override;
  void updateUIState() override;

  ui::UndoStack<GroupEditorSnapshot> undoStack_;
  MyGroupPtr editGroup_;
  HistoryControl* historyControl_;
  QSplitter* editorSplitView_;
  GroupItemsListController* itemsListController_;
  CleanerSourceList* sourceListController_;
};

}  // namespace qv::library_window
