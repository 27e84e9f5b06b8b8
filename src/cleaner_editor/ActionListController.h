// ActionListController is the cleaner editor's action list: the outline of the edited cleaner's
// atom tree, and the one place that changes that tree. Its state is `tree()`; the outline only
// shows it.
//
// What callers may rely on:
//  - Each action row is the view of its row container (ActionRowContainers.h). Rows are made as
//    they come into view (and a screen below), so opening a long cleaner builds only a screenful
//    of editors; the others take the height of a made row of the same kind until then.
//  - After every load and every edit, the outline's expansion matches the atoms' `showChildren`
//    (the root row always expanded), and expanding or collapsing a row stores the new state in its
//    atom (never in the root's).
//  - Commands work on the selected rows in row order; "the last selected row" is the lowest one.
//    Without a selection, copy, cut, delete, duplicate, enable and disable change nothing, and new
//    or pasted actions go to the end of the cleaner.
//  - Copy puts one pasteboard item on the general pasteboard: a property-list array of atom
//    dictionaries under ActionAtomPasteboardType, one per selected row in row order, each with its
//    subtree. Paste reads such an array from wherever it came (another cleaner, another process);
//    entries that are not atom dictionaries are skipped.
//  - As a responder (the Edit menu and its shortcuts), the list takes "cut", "copy", "paste",
//    "duplicate" and "delete", always enabled while it is in the focus chain. While a text field of
//    a row has the focus, "cut", "copy" and "paste" edit that field's text instead.
//  - `willEdit` is sent just before every edit of the tree (insert, paste, duplicate, delete, cut,
//    enable, disable, move, dropped copies, a row's own enable switch and comment), once per edit and never
//    for one that changes nothing; the cleaner editor records its undo steps on it. Parameter
//    edits a row reports are sent once per field: further changes of the same parameter of the
//    same atom send nothing until another edit, another field or a load comes between.
//  - Drag and drop (ActionListControllerDrag.cpp): a drag carries the dragged draggable rows as
//    atoms (ActionAtomMimeData.h); drops follow validateActionListDrop. Only a drop of this list's
//    own drag in progress can move, so a drag that ended elsewhere never moves anything later. A
//    move takes the dragged atom itself (by identity); a copy inserts new atoms made from the
//    drag's data, a definition whose id the cleaner already uses getting a fresh one. After a drop
//    the target row is expanded, a parent a move emptied is collapsed, and the dropped rows are
//    selected.
//
// Main thread only.
#pragma once

#include <QAction>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>

#include "cleaner_editor/ActionListItemModel.h"
#include "cleaner_editor/ActionListOutlineView.h"
#include "cleaner_editor/ActionRowContainers.h"
#include "cleaner_editor/QVActionContainerDelegate.h"
#include "engine/ActionListDropRule.h"
#include "engine/ActionTreeEditor.h"
#include "library/QV9Cleaner.h"
#include "ui_platform/ActionRouter.h"

namespace qv::cleaner_editor {

class ActionListController : public QWidget,
                             public QVActionContainerDelegate,
                             public ActionListDragDelegate,
                             public ui::ActionResponder {
  Q_OBJECT

 public:
  explicit ActionListController(QWidget* parent = nullptr);

  // Shows `cleaner`'s actions; nullptr shows the placeholder cleaner's (empty) list.
  void loadCleaner(const CleanerRecordPtr& cleaner);
  const ActionTreeEditor& tree() const { return tree_; }
  ActionListOutlineView& outlineView() { return *outlineView_; }
  ActionListItemModel& model() { return *model_; }
  // The action the Delete key triggers; the Edit menu's Delete may share it.
  QAction& deleteAction() { return *deleteAction_; }

  // The selected atoms in row order.
  std::vector<QVActionAtom*> selectedAtoms() const;
  // Makes `atoms` the selected rows (atoms that are not rows are left out).
  void selectAtoms(const std::vector<QVActionAtom*>& atoms);

  // Services of the rows.
  // Expands and collapses every container under `atom` (nullptr: the root) to its `showChildren`.
  void validateExpandedState(QVActionAtom* atom = nullptr);
  void noteShowBlockChangeForItem(QVActionAtom& atom) override;
  void noteHeightChangeForItem(QVActionAtom& atom, bool animate) override;
  void groupNameDidChangeForItem(QVActionAtom& atom) override;
  std::vector<QVListInfoItem> macroArray() const override;
  std::vector<QVActionListItem> userListArray() const override;
  void updateUserListNameFrom(StringView oldName, StringView newName) override;
  void currentSheetEditor(QObject* sheet) override { activeSheetEditor_ = sheet; }
  QObject* activeSheetEditor() const { return activeSheetEditor_; }
  // The row container of `atom`, made on demand (see ActionRowContainers.h) and put over its row.
  QVObjcActionContainer* containerForAtom(QVActionAtom& atom);
  void parameterWillChangeForItem(QVActionAtom& atom, StringView key) override;
  void parameterDidChangeForItem(QVActionAtom&, StringView) override { scheduleEdited(); }
  void enabledStateWillChangeForItem(QVActionAtom& atom) override;
  void commentWillChangeForItem(QVActionAtom&) override { announceEdit(tr("Change Comment")); }

  // Drag and drop (see above).
  std::unique_ptr<QMimeData> draggingSessionWillBegin(const QModelIndexList& rows) override;
  void draggingSessionEnded() override;
  Qt::DropAction validateDrop(const QMimeData& mime, const DropProposal& proposal, bool copyModifier) override;
  bool acceptDrop(const QMimeData& mime, const DropProposal& proposal, bool copyModifier) override;
  // Menu commands.
  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

  // The atom of this list's drag in progress when it drags exactly one row; else nullptr.
  const QVActionAtom* itemBeingDragged() const { return itemBeingDragged_; }

 signals:
  // An edit named `stepName` is about to change the tree.
  void willEdit(const QString& stepName);
  // The tree or a parameter has changed: sent from the event loop after every edit that `willEdit`
  // announces and after every parameter change a row reports, once for changes made together.
  void edited();

 public slots:
  void copy();
  void cut();
  void paste();
  void duplicate();
  void deleteSelection();
  void enableActions() { setSelectionEnabled(true); }
  void disableActions() { setSelectionEnabled(false); }
  // Only log: what text or image they should copy is not decided.
  void copyTextRepresentation();
  void copyImageRepresentation();
  // Inserts `atom` at the user's position (see ActionTreeEditor::insertionPoint), expands its
  // parent and selects it.
  void appendWithAtom(ActionAtomPtr atom);
  // appendWithAtom for each, in order: each follows the previous, and the last ends up selected.
  void appendWithList(const ActionAtomList& atoms);
  // Each container's height measured again, then every row.
  void resetHeights();
  void recalculateHeightsAction() { resetHeights(); }

 protected:
  // A change of appearance rebuilds every row in the new one.
  void changeEvent(QEvent* event) override;

 private:
  QVActionAtom* lastSelectedAtom() const;
  void setSelectionEnabled(bool enabled);
  // Removes the selected rows with their subtrees, as the step `stepName`.
  void removeSelection(const QString& stepName);
  void insertDictionaries(const Value& propertyList, const QString& stepName);
  // Resets the outline to the tree, re-applies the expansion and selects `selection`.
  void reloadSelecting(const std::vector<QVActionAtom*>& selection);
  void rowExpansionChanged(const QModelIndex& index, bool expanded);
  // Makes the rows in view and a screen below it and puts their views over them, until the
  // rows' real heights bring no more into that range.
  void showVisibleRows();
  void scheduleShowVisibleRows();
  // Puts the view of `container` over the row of `index`; whether it was not there yet.
  bool showRow(const QModelIndex& index, QVObjcActionContainer& container);
  // Sends willEdit for an edit of the tree (not a parameter edit).
  void announceEdit(const QString& stepName);
  void scheduleEdited();
  // The drag as the drop rule sees it.
  ActionDrag dragOf(const QMimeData& mime, bool copyModifier) const;
  // Rebuilds the header of `atom`'s row, if it has one.
  void invalidateHeaderForItem(QVActionAtom& atom);

  ActionTreeEditor tree_;
  ActionRowContainers rows_{*this};
  ActionListItemModel* model_;
  ActionListOutlineView* outlineView_;
  QAction* deleteAction_;
  // The parameter whose edits are being coalesced, as atom and key.
  std::pair<const QVActionAtom*, String> editedParameter_;
  // This list's drag in progress: its data (the identity that tells its drops apart) and its one
  // dragged atom.
  const QMimeData* dragData_ = nullptr;
  QVActionAtom* itemBeingDragged_ = nullptr;
  QPointer<QObject> activeSheetEditor_;
  bool applyingExpansion_ = false;
  bool showRowsScheduled_ = false;
  bool editedScheduled_ = false;
};

}  // namespace qv::cleaner_editor
