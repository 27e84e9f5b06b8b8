// CleanerEditorController is the page of the library window that edits one cleaner: the action
// list (ActionListController) with the action palette (ActionSourceList) beside it, a bar below
// them with the history control (Undo and Redo segments), the cleaner's name and the preview
// button, and the live preview (CleanerPreviewController) in a popover beside the action list
// (PreviewPopoverPlacement.h).
//
// What callers may rely on:
//  - `editCleaner` is the placeholder cleaner until `loadCleaner`; it is the caller's own object
//    (the library's), edited in place: undo and redo write the restored state into that same
//    object, so whoever holds it (the library, the editing coordinator) saves what the user sees.
//  - Every change of the list (insert, delete, cut, paste, duplicate, move, drop, enable,
//    disable) is one undo step named after it; edits of one parameter field are one step until
//    another edit comes between. A step restores the whole cleaner (its actions, name and info)
//    and the rows that were selected. Loading a cleaner empties the history.
//  - `nameChanged` is sent whenever `editCleaner` is set and when `nameDidChange` is called.
//  - Palette rows become new atoms with the catalogue's defaults; "find" and "find.regex" take
//    the search preferences when "SearchUsePrefForFindAction" is on ("match_case" from
//    "SearchMatchCase", "regex_options" "m" with "SearchMatchLines", else "").
//  - The page contributes the toolbar item "PreviewItem"; `preview` shows the preview popover,
//    or hides it when this editor shows it. The popover is a tool window that leaves the rows
//    clickable: it stays while the user edits them, runs the preview again after each burst of
//    edits, and closes with Escape, the preview button or when the page is hidden.
//  - As a responder, it takes the "undo" and "redo" commands: each enabled only while the
//    history can go that way, then titled "Undo <step>" / "Redo <step>"; and "dumpToConsole"
//    (the Develop menu's), always enabled.
//
// Main thread only.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "cleaner_editor/ActionSourceList.h"
#include "cleaner_editor/ActionSourceListDelegate.h"
#include "cleaner_editor/CleanerEditorPage.h"
#include "cleaner_editor/CleanerEditorSnapshot.h"
#include "library/QV9Cleaner.h"
#include "ui_platform/ActionRouter.h"
#include "ui_platform/Coordinator.h"
#include "ui_platform/UndoStack.h"

class QFrame;
class QPushButton;
class QToolButton;

namespace qv::cleaner_editor {

class ActionListController;
class CleanerPreviewController;

class CleanerEditorController : public QWidget,
                                public ActionSourceListDelegate,
                                public CleanerEditorPage,
                                public ui::CustomToolbarItems,
                                public ui::NavItemPreviewable,
                                public ui::UndoStackDelegate<CleanerEditorSnapshot>,
                                public ui::ActionResponder {
  Q_OBJECT

 public:
  using UndoStack = ui::UndoStack<CleanerEditorSnapshot>;

  // The palette reads the library group from `libraryGroup` (by default the client facade's).
  explicit CleanerEditorController(QWidget* parent = nullptr, ActionSourceList::LibraryGroupSource libraryGroup = {});
  ~CleanerEditorController() override;

  // The editing coordinator that made the editor; not owned, may be null.
  ui::Coordinator* coordinator() const { return coordinator_; }
  void setCoordinator(ui::Coordinator* coordinator) { coordinator_ = coordinator; }

  // The page the editing coordinator pushes: this widget.
  QWidget* view() override { return this; }
  // With a cleaner: edits it (announcing the name), empties the history and shows its actions.
  // nullptr changes nothing.
  void loadCleaner(const CleanerRecordPtr& cleaner) override;
  const CleanerRecordPtr& editCleaner() const { return editCleaner_; }
  // REQUIRES: cleaner is not null.
  void setEditCleaner(CleanerRecordPtr cleaner);
  // Announces the name again (after a rename elsewhere).
  void nameDidChange() override { emit nameChanged(); }
  QString name() const;

  const UndoStack& undoStack() const { return undoStack_; }
  ActionListController& actionListController() const { return *actionListController_; }
  ActionSourceList& sourceListController() const { return *sourceListController_; }
  CleanerPreviewController& previewController() const { return *previewController_; }
  QToolButton& undoSegment() const { return *undoSegment_; }
  QToolButton& redoSegment() const { return *redoSegment_; }
  QPushButton& nameButton() const { return *nameButton_; }
  QPushButton& previewButton() const { return *previewButton_; }
  // The popover the preview is shown in.
  QFrame& previewPopover() const { return *previewPopover_; }

  // Palette.
  void addActions(const std::vector<ActionInfo>& rows) override;
  // Library window page.
  std::vector<String> toolbarItemIdentifiers() const override { return {u"PreviewItem"}; }
  void preview(QWidget* sender) override { togglePreview(); }
  // History.
  CleanerEditorSnapshot makeSnapshot(const String& description) override;
  // Reads the snapshot's cleaner into `editCleaner` in place; data that reads as no cleaner changes
  // nothing. The history itself is not touched.
  void restoreSnapshot(const CleanerEditorSnapshot& snapshot) override;
  void updateUIState() override;
  // Menu commands.
  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

 public slots:
  void undo() { undoStack_.undo(); }
  void redo() { undoStack_.redo(); }
  // A click on the history control: segment 0 undoes, 1 redoes, any other does nothing.
  void historyButtonClicked(int segment);
  void togglePreview();
  // Writes "cleaner dump:" to the system log, then one line per top-level action of `editCleaner`
  // with the atom's dictionary form (ValueDescription.h).
  void dumpToConsole() const;

 signals:
  void nameChanged();

 private:
  QWidget* makeBottomBar();
  // Where the popover goes now, in global coordinates.
  QRect previewGeometry() const;
  void hideEvent(QHideEvent* event) override;

  ui::Coordinator* coordinator_ = nullptr;
  UndoStack undoStack_;
  CleanerRecordPtr editCleaner_;
  ActionListController* actionListController_;
  ActionSourceList* sourceListController_;
  CleanerPreviewController* previewController_;
  QFrame* previewPopover_;
  QWidget* editorView_ = nullptr;        // holds the split view; the popover takes its size
  QWidget* previewAnchorView_ = nullptr;  // the bar the popover points at
  QToolButton* undoSegment_ = nullptr;
  QToolButton* redoSegment_ = nullptr;
  QPushButton* nameButton_ = nullptr;
  QPushButton* previewButton_ = nullptr;
  QTimer previewRefresh_;
};

}  // namespace qv::cleaner_editor
