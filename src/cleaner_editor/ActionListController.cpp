/*
 * Keeps an outline view, its model and the rows' editor widgets in step with one atom tree. An
 * edit that changes the tree's structure first calls announceEdit, while the tree is still as it
 * was, then changes `tree_`, then calls reloadSelecting to bring the outline up to date. Row
 * editors are index widgets built lazily by showVisibleRows. Notifications of finished edits and
 * requests for more rows go through the event loop, each with a flag that merges repeated requests
 * into one call.
 */
#include "cleaner_editor/ActionListController.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QMetaObject>
#include <algorithm>
#include <QVBoxLayout>

#include "cleaner_editor/ActionRowDelegate.h"
#include "cleaner_editor/QVObjcActionContainer.h"
#include "engine/QVActionAtomPasteboard.h"
#include "platform/Log.h"
#include "platform/Pasteboard.h"
#include "platform/StringTable.h"

namespace qv::cleaner_editor {

// The model is constructed on `tree_`, so `tree_` has to stay declared before `model_` in the
// class.
ActionListController::ActionListController(QWidget* parent)
    : QWidget(parent),
      model_(new ActionListItemModel(tree_, this)),
      outlineView_(new ActionListOutlineView(this)),
      deleteAction_(new QAction(tr("Delete"), this)) {
  outlineView_->setModel(model_);
  // The callback only queues the row building, so index widgets are not set from within a call the
  // view is making to its delegate.
  outlineView_->setItemDelegate(new ActionRowDelegate(rows_, [this] { scheduleShowVisibleRows(); }, outlineView_));
  outlineView_->setDeleteAction(deleteAction_);
  outlineView_->setDragDelegate(this);
  connect(deleteAction_, &QAction::triggered, this, &ActionListController::deleteSelection);
  connect(outlineView_, &QTreeView::expanded, this, [this](const QModelIndex& index) { rowExpansionChanged(index, true); });
  connect(outlineView_, &QTreeView::collapsed, this, [this](const QModelIndex& index) { rowExpansionChanged(index, false); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(outlineView_);
  reloadSelecting({});
}

void ActionListController::loadCleaner(const CleanerRecordPtr& cleaner) {
  const CleanerRecordPtr shown = cleaner != nullptr ? cleaner : QV9Cleaner::placeHolder();
  tree_.setRoot(shown->coreAction());
  model_->reload();
  rows_.stripAllControllers();
  // The remembered parameter is compared by atom address, so it must not survive into another
  // cleaner: the first parameter edit there has to be announced.
  editedParameter_ = {};
  itemBeingDragged_ = nullptr;
  reloadSelecting({});
}

std::vector<QVActionAtom*> ActionListController::selectedAtoms() const {
  std::vector<QVActionAtom*> atoms;
  for (const QModelIndex& index : outlineView_->selectionModel()->selectedRows()) {
    atoms.push_back(ActionListItemModel::atomAt(index));
  }
  // The selection model reports rows in no promised order; commands and lastSelectedAtom depend on
  // this sorting.
  return tree_.inRowOrder(atoms);
}

void ActionListController::selectAtoms(const std::vector<QVActionAtom*>& atoms) {
  QItemSelection selection;
  for (const QVActionAtom* atom : atoms) {
    const QModelIndex index = model_->indexOf(*atom);
    if (index.isValid()) selection.select(index, index);
  }
  outlineView_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (!atoms.empty()) {
    const QModelIndex last = model_->indexOf(*atoms.back());
    // NoUpdate moves the current row without touching the selection just made.
    outlineView_->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    outlineView_->scrollTo(last);
  }
}

QVActionAtom* ActionListController::lastSelectedAtom() const {
  const std::vector<QVActionAtom*> selected = selectedAtoms();
  return selected.empty() ? nullptr : selected.back();
}

void ActionListController::validateExpandedState(QVActionAtom* atom) {
  QVActionAtom& top = atom != nullptr ? *atom : *tree_.root();
  // setExpanded emits expanded or collapsed at once, which reaches rowExpansionChanged. The flag
  // keeps that from being taken for a user's action while the tree's state is applied to the view.
  applyingExpansion_ = true;
  for (const ActionAtomPtr& container : top.allContainers()) {
    const QModelIndex index = model_->indexOf(*container);
    if (index.isValid() && outlineView_->isExpanded(index) != container->showChildren()) {
      outlineView_->setExpanded(index, container->showChildren());
    }
  }
  // The root is opened after the loop, whatever its own `showChildren` made the loop do.
  outlineView_->expand(model_->indexOf(*tree_.root()));
  applyingExpansion_ = false;
}

void ActionListController::noteShowBlockChangeForItem(QVActionAtom& atom) {
  const QModelIndex index = model_->indexOf(atom);
  // The flag is not set here, so a real change also runs rowExpansionChanged, which stores the
  // same value again and refreshes the row's header.
  if (index.isValid()) outlineView_->setExpanded(index, atom.showChildren());
}

void ActionListController::rowExpansionChanged(const QModelIndex& index, bool expanded) {
  QVActionAtom* atom = ActionListItemModel::atomAt(index);
  if (applyingExpansion_ || atom == nullptr || atom->isActionsListContainer()) return;
  atom->setShowChildren(expanded);
  invalidateHeaderForItem(*atom);
}

void ActionListController::invalidateHeaderForItem(QVActionAtom& atom) {
  if (QVObjcActionContainer* container = rows_.existingContainer(atom)) container->updateHeaderView();
}

void ActionListController::noteHeightChangeForItem(QVActionAtom& atom, bool) {
  const QModelIndex index = model_->indexOf(atom);
  if (index.isValid()) emit outlineView_->itemDelegate()->sizeHintChanged(index);
}

void ActionListController::resetHeights() {
  // Containers are measured first, because the layout that follows asks for the row heights.
  rows_.forEachContainer([](QVObjcActionContainer& container) { container.updateViewHeightValue(); });
  outlineView_->doItemsLayout();
}

void ActionListController::groupNameDidChangeForItem(QVActionAtom&) {
  std::vector<QVActionAtom*> rows;
  for (const ActionAtomPtr& atom : tree_.applyMacroActions()) {
    // Only rows that already have a container need their menus refreshed; the model hears of all
    // the returned atoms.
    if (QVObjcActionContainer* container = rows_.existingContainer(*atom)) container->updatedMacroArray();
    rows.push_back(atom.get());
  }
  model_->atomsChanged(rows);
}

std::vector<QVListInfoItem> ActionListController::macroArray() const {
  const std::vector<QVActionMacroItem> macros = tree_.macroList();
  return {macros.begin(), macros.end()};
}

std::vector<QVActionListItem> ActionListController::userListArray() const {
  const String none = u"None";  // List menu: item when so list is selected
  return tree_.userListArray(platform::localizedString(none));
}

void ActionListController::updateUserListNameFrom(StringView oldName, StringView newName) {
  const ActionAtomList renamed = tree_.updateUserListNameFrom(String(oldName), String(newName));
  std::vector<QVActionAtom*> rows;
  for (const ActionAtomPtr& atom : renamed) {
    if (QVObjcActionContainer* container = rows_.existingContainer(*atom)) container->updatedUserListArray();
    rows.push_back(atom.get());
  }
  model_->atomsChanged(rows);
}

void ActionListController::copy() {
  const std::vector<QVActionAtom*> selected = selectedAtoms();
  // Returning before declareTypes leaves the pasteboard's content alone when nothing is selected.
  if (selected.empty()) return;
  platform::Pasteboard& pasteboard = platform::Pasteboard::general();
  pasteboard.declareTypes({String(ActionAtomPasteboardType)});
  pasteboard.setPropertyList(Value(ActionTreeEditor::dictionariesOf(selected)), ActionAtomPasteboardType);
}

void ActionListController::cut() {
  // The copy must come first, since the removal ends with an empty selection.
  copy();
  removeSelection(tr("Cut"));
}

void ActionListController::paste() {
  const std::optional<Value> propertyList = platform::Pasteboard::general().propertyList(ActionAtomPasteboardType);
  if (propertyList) insertDictionaries(*propertyList, tr("Paste"));
}

void ActionListController::duplicate() {
  const std::vector<QVActionAtom*> selected = selectedAtoms();
  // Goes through the same dictionary form as copy and paste, but leaves the general pasteboard
  // untouched.
  if (!selected.empty()) insertDictionaries(Value(ActionTreeEditor::dictionariesOf(selected)), tr("Duplicate"));
}

void ActionListController::insertDictionaries(const Value& propertyList, const QString& stepName) {
  const std::vector<QVActionAtom*> selection = selectedAtoms();
  // The atoms are built before the edit is announced, so a property list that yields none sends no
  // willEdit.
  const ActionAtomList atoms = tree_.atomsFromDictionaries(propertyList);
  if (atoms.empty()) return;
  announceEdit(stepName);
  tree_.insertAtoms(atoms, selection.empty() ? nullptr : selection.back());
  // The rows selected before stay selected, not the inserted ones.
  reloadSelecting(selection);
}

void ActionListController::deleteSelection() { removeSelection(tr("Delete")); }

void ActionListController::removeSelection(const QString& stepName) {
  const std::vector<QVActionAtom*> selected = selectedAtoms();
  if (selected.empty()) return;
  announceEdit(stepName);
  // From the last row up, so that a container's descendants go before the container.
  tree_.removeAtoms(std::vector<QVActionAtom*>(selected.rbegin(), selected.rend()));
  reloadSelecting({});
}

void ActionListController::setSelectionEnabled(bool enabled) {
  const std::vector<QVActionAtom*> selected = selectedAtoms();
  if (selected.empty()) return;
  announceEdit(enabled ? tr("Enable") : tr("Disable"));
  for (QVActionAtom* atom : selected) {
    // containerForAtom makes a missing container, so selected rows that are out of view go through
    // one too; the atom is set directly only when it returns null.
    if (QVObjcActionContainer* container = containerForAtom(*atom)) {
      container->setEnableState(enabled, true);
    } else {
      atom->setEnabled(enabled);
    }
  }
  model_->atomsChanged(selected);
}

namespace {

// The text field of a row that has the focus, which the clipboard commands edit instead of rows.
QWidget* focusedTextField(const QWidget& list) {
  QWidget* focus = QApplication::focusWidget();
  // With no focused widget both casts give null, so `focus` is not dereferenced or passed on.
  const bool isField = qobject_cast<QLineEdit*>(focus) != nullptr || qobject_cast<QTextEdit*>(focus) != nullptr;
  return isField && list.isAncestorOf(focus) ? focus : nullptr;
}

bool isClipboardCommand(const QString& command) {
  return command == QLatin1String("cut") || command == QLatin1String("copy") || command == QLatin1String("paste");
}

}  // namespace

bool ActionListController::validateCommand(const QString& command, State& state) {
  if (QWidget* field = focusedTextField(*this); field != nullptr && isClipboardCommand(command)) {
    const auto* line = qobject_cast<QLineEdit*>(field);
    const auto* text = qobject_cast<QTextEdit*>(field);
    const bool readOnly = line != nullptr ? line->isReadOnly() : text->isReadOnly();
    const bool selected = line != nullptr ? line->hasSelectedText() : text->textCursor().hasSelection();
    // Copy needs selected text but works in a read-only field; cut needs a selection and a
    // writable field; paste needs only a writable one. In a writable field with nothing selected,
    // copy and cut are disabled and paste is enabled.
    state.enabled = command == QLatin1String("copy") ? selected : !readOnly && (selected || command == QLatin1String("paste"));
    return true;
  }
  return isClipboardCommand(command) || command == QLatin1String("duplicate") || command == QLatin1String("delete");
}

void ActionListController::performCommand(const QString& command) {
  if (QWidget* field = focusedTextField(*this); field != nullptr && isClipboardCommand(command)) {
    // QLineEdit and QTextEdit both have slots named cut, copy and paste, so the command string can
    // serve as the method name; isClipboardCommand lets no other name get here.
    QMetaObject::invokeMethod(field, command.toLatin1().constData());
    return;
  }
  if (command == QLatin1String("cut")) cut();
  if (command == QLatin1String("copy")) copy();
  if (command == QLatin1String("paste")) paste();
  if (command == QLatin1String("duplicate")) duplicate();
  if (command == QLatin1String("delete")) deleteSelection();
}

void ActionListController::copyTextRepresentation() { platform::Log::system("Finish copyTextRepresentation"); }

void ActionListController::copyImageRepresentation() { platform::Log::system("Finish copyImageRepresentation"); }

void ActionListController::appendWithAtom(ActionAtomPtr atom) { appendWithList({std::move(atom)}); }

void ActionListController::appendWithList(const ActionAtomList& atoms) {
  if (atoms.empty()) return;
  announceEdit(atoms.size() == 1 ? tr("Add Action") : tr("Add Actions"));
  // Each inserted atom becomes the reference for the next. With row S selected and atoms A, B, C,
  // A is placed relative to S, B to A and C to B, which keeps the list's order.
  const QVActionAtom* selected = lastSelectedAtom();
  for (const ActionAtomPtr& atom : atoms) {
    tree_.insertNewAtom(atom, selected);
    selected = atom.get();
  }
  reloadSelecting({atoms.back().get()});
}

// The order matters: expansion decides which rows are in view, so it is applied before rows are
// built, and the selection comes last because resetting a model clears it. Pointers in `selection`
// may name atoms no longer in the tree, but the atoms must still exist, as they are dereferenced
// here.
void ActionListController::reloadSelecting(const std::vector<QVActionAtom*>& selection) {
  model_->reload();
  rows_.dropContainersUnless([this](const QVActionAtom& atom) { return tree_.contains(atom); });
  validateExpandedState();
  showVisibleRows();
  std::vector<QVActionAtom*> stillThere;
  for (QVActionAtom* atom : selection) {
    if (tree_.contains(*atom)) stillThere.push_back(atom);
  }
  selectAtoms(stillThere);
}

QVObjcActionContainer* ActionListController::containerForAtom(QVActionAtom& atom) {
  QVObjcActionContainer* container = rows_.containerForAtom(atom);
  const QModelIndex index = model_->indexOf(atom);
  // showRow is true only when the view was newly placed, and only then does the outline need to
  // ask for the row's height again.
  if (container != nullptr && index.isValid() && showRow(index, *container)) {
    emit outlineView_->itemDelegate()->sizeHintChanged(index);
  }
  return container;
}

bool ActionListController::showRow(const QModelIndex& index, QVObjcActionContainer& container) {
  QWidget* view = &container.containerView();
  // Qt deletes an index widget when another is set for its index, so a view already in place must
  // not be set again.
  if (outlineView_->indexWidget(index) == view) return false;
  outlineView_->setIndexWidget(index, view);
  return true;
}

void ActionListController::scheduleShowVisibleRows() {
  if (showRowsScheduled_) return;
  showRowsScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the work, so a request made while rows are being built queues another
        // call instead of being lost.
        showRowsScheduled_ = false;
        showVisibleRows();
      },
      Qt::QueuedConnection);
}

void ActionListController::showVisibleRows() {
  constexpr int MaximumPasses = 8;  // each pass lays out again with the real heights of new rows
  constexpr int MinimumScreen = 400;  // before the list is laid out its viewport has no real size
  for (int pass = 0; pass < MaximumPasses; ++pass) {
    const QWidget* viewport = outlineView_->viewport();
    // The range is the viewport plus one more screen: a height of 900 gives 1800, while 300 is
    // raised to 400 and gives 800.
    const int end = 2 * std::max(viewport->height(), MinimumScreen);
    bool madeRows = false;
    QModelIndex index = outlineView_->indexAt(QPoint(viewport->width() / 2, 0));
    // Before the first layout no row may be found at the top edge, so the walk starts at the first
    // row.
    if (!index.isValid()) index = model_->index(0, 0);
    for (; index.isValid() && outlineView_->visualRect(index).top() < end; index = outlineView_->indexBelow(index)) {
      QVActionAtom* atom = ActionListItemModel::atomAt(index);
      if (atom == nullptr || atom->isTopLevelItem()) continue;
      const bool isNew = rows_.existingContainer(*atom) == nullptr;
      QVObjcActionContainer* container = rows_.containerForAtom(*atom);
      // showRow runs before `isNew` is tested, so an existing container is put back over its row
      // after a reload. Only a new one asks for another pass, since its real height may differ
      // from the estimate and bring further rows into range.
      if (container != nullptr && showRow(index, *container) && isNew) madeRows = true;
    }
    if (!madeRows) return;
    outlineView_->doItemsLayout();
  }
}

void ActionListController::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::PaletteChange) return;
  // The selection is read before the reload, which would lose it.
  const std::vector<QVActionAtom*> selection = selectedAtoms();
  model_->reload();
  rows_.stripAllControllers();
  reloadSelecting(selection);
}

void ActionListController::announceEdit(const QString& stepName) {
  // An edit of the tree ends a run of parameter changes, so the next change of even the same field
  // is announced again.
  editedParameter_ = {};
  emit willEdit(stepName);
  scheduleEdited();
}

void ActionListController::scheduleEdited() {
  // Several edits before control returns to the event loop produce one `edited`. Because the call
  // is queued, announceEdit can request it before the tree has changed.
  if (editedScheduled_) return;
  editedScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        editedScheduled_ = false;
        emit edited();
      },
      Qt::QueuedConnection);
}

void ActionListController::enabledStateWillChangeForItem(QVActionAtom& atom) {
  // The atom still has its old state here, so the step is named after the opposite one.
  announceEdit(atom.enabled() ? tr("Disable") : tr("Enable"));
}

void ActionListController::parameterWillChangeForItem(QVActionAtom& atom, StringView key) {
  // Typing three letters into one field calls this three times: the first sends willEdit and
  // records atom and key, the other two return here.
  if (editedParameter_.first == &atom && editedParameter_.second == key) return;
  emit willEdit(tr("Change Parameter"));
  editedParameter_ = {&atom, String(key)};
}

}  // namespace qv::cleaner_editor
