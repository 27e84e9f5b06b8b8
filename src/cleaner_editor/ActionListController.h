// ActionListController is the cleaner editor's action list: the outline of the edited cleaner's
// atom tree, and the one place that changes that tree. Its state is `tree()`; the outline only
// shows it.
//
// What callers may rely on:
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
//  - With an undo manager set, every edit of the tree is one undo step that puts the whole tree
//    back in place (the cleaner keeps its root atom, so the library saves what the user sees).
//
// Main thread only.
#pragma once

#include <QAction>
#include <QPointer>
#include <QWidget>

#include "cleaner_editor/ActionListItemModel.h"
#include "cleaner_editor/ActionListOutlineView.h"
#include "cleaner_editor/ActionRowContainers.h"
#include "cleaner_editor/QVActionContainerDelegate.h"
#include "engine/ActionTreeEditor.h"
#include "library/QV9Cleaner.h"
#include "ui_platform/UndoManager.h"

namespace qv::cleaner_editor {

class ActionListController : public QWidget, public QVActionContainerDelegate {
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
  // Edits are recorded on `undoManager` from now on (nullptr: not recorded). Not owned.
  void setUndoManager(ui::UndoManager* undoManager) { undoManager_ = undoManager; }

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
  // The row container of `atom`, made on demand (see ActionRowContainers.h).
  QVObjcActionContainer* containerForAtom(QVActionAtom& atom) { return rows_.containerForAtom(atom); }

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
  void insertDictionaries(const Value& propertyList);
  // Resets the outline to the tree, re-applies the expansion and selects `selection`.
  void reloadSelecting(const std::vector<QVActionAtom*>& selection);
  void rowExpansionChanged(const QModelIndex& index, bool expanded);
  // Puts every row's container view over its row.
  void showRows();
  // Registers the undo of the edit about to be made: the tree as it is now.
  void recordUndo();
  // The top-level actions as copies, for an undo step; nothing without an undo manager.
  ActionAtomList undoSnapshot() const;
  // Registers a step that puts `before` back as the root's children.
  void registerUndo(ActionAtomList before);
  void restoreChildren(const ActionAtomPtr& root, const ActionAtomList& children);

  ActionTreeEditor tree_;
  ActionRowContainers rows_{*this};
  ActionListItemModel* model_;
  ActionListOutlineView* outlineView_;
  QAction* deleteAction_;
  QPointer<ui::UndoManager> undoManager_;
  QPointer<QObject> activeSheetEditor_;
  bool applyingExpansion_ = false;
};

}  // namespace qv::cleaner_editor
