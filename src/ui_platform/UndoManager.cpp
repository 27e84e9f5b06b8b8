/*
 * Collects undo actions into steps on a QUndoStack and plays them back. Registered actions and
 * text edits of tracked documents both become entries, and addEntry decides where each goes: to
 * the running step, the open group or a new step. When the stack undoes or redoes a step, run
 * performs its entries in reverse and gathers what they register as the opposite direction. The
 * running state, the collecting pointer and the grouping level steer all of this.
 */
#include "ui_platform/UndoManager.h"

#include <QCoreApplication>
#include <QUndoCommand>

#include <algorithm>
#include <utility>

namespace qv::ui {

// One step on the stack: its undo and its redo entries. QUndoStack::push runs redo() at once; the
// step has just happened then, so that first call does nothing.
class UndoManager::Step : public QUndoCommand {
 public:
  Step(UndoManager& manager, std::vector<Entry> undoEntries, const QString& name)
      : QUndoCommand(name), manager_(manager), undo_(std::move(undoEntries)) {}

  void undo() override { manager_.run(*this, Running::undoing); }
  void redo() override {
    if (!pushed_) {
      pushed_ = true;
      return;
    }
    manager_.run(*this, Running::redoing);
  }

  std::vector<Entry>& entries(Running direction) { return direction == Running::undoing ? undo_ : redo_; }

 private:
  // The stack that owns the steps is a member of the manager, so this reference does not outlast
  // its target.
  UndoManager& manager_;
  // The two lists take turns: running one empties it and fills the other.
  std::vector<Entry> undo_;
  std::vector<Entry> redo_;
  bool pushed_ = false;
};

UndoManager::UndoManager(QObject* parent) : QObject(parent) {}

UndoManager::~UndoManager() {
  for (const QPointer<QTextDocument>& document : documents_) {
    // The connected lambdas use documents_, and QObject would drop the connections only after the
    // members are gone, so they are cut here first.
    if (document) disconnect(document, nullptr, this, nullptr);
  }
  stack_.clear();
}

void UndoManager::beginUndoGrouping() { ++groupingLevel_; }

void UndoManager::endUndoGrouping() {
  // An end without a begin is ignored, so the level cannot go below zero.
  if (groupingLevel_ == 0) return;
  if (--groupingLevel_ > 0) return;
  // The group's state is emptied before the push, so code reacting to the stack's signals finds no
  // leftovers. A group without entries drops its name as well.
  std::vector<Entry> entries = std::exchange(openGroup_, {});
  const QString name = std::exchange(openGroupName_, {});
  if (entries.empty()) return;
  stack_.push(new Step(*this, std::move(entries), name));
}

void UndoManager::registerUndo(Action action) { addEntry(Entry{std::move(action), {}}); }

void UndoManager::addEntry(Entry entry) {
  // Checked before the grouping level: an action that opens a group while it runs still registers
  // into the running step, and its group closes empty without pushing a step.
  if (running_ != Running::none) {
    collecting_->push_back(std::move(entry));
  } else if (groupingLevel_ > 0) {
    openGroup_.push_back(std::move(entry));
  } else {
    std::vector<Entry> entries;
    entries.push_back(std::move(entry));
    stack_.push(new Step(*this, std::move(entries), QString()));
  }
}

void UndoManager::trackDocument(QTextDocument& document) {
  // A second connection would record each text level twice, and undoing would then take back two
  // levels.
  if (std::find(documents_.begin(), documents_.end(), &document) != documents_.end()) return;
  documents_.emplace_back(&document);
  connect(&document, &QTextDocument::undoCommandAdded, this, [this, target = &document] { textLevelAdded(target); });
  connect(&document, &QObject::destroyed, this, [this, target = &document] {
    // QPointers are already null when destroyed is emitted, so the entry is found by being null
    // rather than by its address.
    std::erase_if(documents_, [&](const QPointer<QTextDocument>& d) { return d.isNull() || d == target; });
  });
}

// Stops recording new levels; text entries already in steps stay and still act on the document.
void UndoManager::untrackDocument(QTextDocument& document) {
  disconnect(&document, nullptr, this, nullptr);
  std::erase_if(documents_, [&](const QPointer<QTextDocument>& d) { return d.isNull() || d == &document; });
}

void UndoManager::textLevelAdded(QTextDocument* document) {
  if (running_ != Running::none) return;
  QPointer<QTextDocument> target(document);
  // The entry can outlive the document, so it holds a QPointer and does nothing once the document
  // is gone.
  addEntry(Entry{[target] { if (target) target->undo(); }, [target] { if (target) target->redo(); }});
}

void UndoManager::run(Step& step, Running direction) {
  const Running opposite = direction == Running::undoing ? Running::redoing : Running::undoing;
  // Taken out of the step, so the list being walked does not change while actions register new
  // entries.
  std::vector<Entry> entries = std::exchange(step.entries(direction), {});
  std::vector<Entry> registered;
  collecting_ = &registered;
  running_ = direction;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    entry->perform();
    // A text entry goes back with its two moves swapped, since textLevelAdded ignores the document
    // while a step runs.
    if (entry->inverse) registered.push_back(Entry{entry->inverse, entry->perform});
  }
  running_ = Running::none;
  collecting_ = nullptr;
  // Entries are stored in the order they were performed. Undoing A, B runs B then A and registers
  // their opposites in that order; redo walks backwards and so restores A before B.
  step.entries(opposite) = std::move(registered);
}

void UndoManager::setActionName(const QString& name) {
  if (groupingLevel_ > 0) {
    openGroupName_ = name;
  } else if (stack_.index() > 0) {
    // QUndoStack hands out its commands read-only; the text is all that changes here.
    const_cast<QUndoCommand*>(stack_.command(stack_.index() - 1))->setText(name);
  }
}

QString UndoManager::undoActionName() const { return stack_.undoText(); }
QString UndoManager::redoActionName() const { return stack_.redoText(); }

QString UndoManager::undoMenuItemTitle() const {
  const QString undo = QCoreApplication::translate("UndoManager", "Undo");
  return undoActionName().isEmpty() ? undo : undo + QLatin1Char(' ') + undoActionName();
}

QString UndoManager::redoMenuItemTitle() const {
  const QString redo = QCoreApplication::translate("UndoManager", "Redo");
  return redoActionName().isEmpty() ? redo : redo + QLatin1Char(' ') + redoActionName();
}

// An open group is not on the stack yet, so undoing now would pass over its changes and revert an
// older step first.
bool UndoManager::canUndo() const { return groupingLevel_ == 0 && running_ == Running::none && stack_.canUndo(); }
bool UndoManager::canRedo() const { return groupingLevel_ == 0 && running_ == Running::none && stack_.canRedo(); }

void UndoManager::undo() {
  if (canUndo()) stack_.undo();
}

void UndoManager::redo() {
  if (canRedo()) stack_.redo();
}

void UndoManager::breakUndoCoalescing() {
  // Qt merges an edit into the last level only while the document is modified.
  for (const QPointer<QTextDocument>& document : documents_) {
    if (document) document->setModified(false);
  }
}

void UndoManager::removeAllActions() {
  stack_.clear();
  for (const QPointer<QTextDocument>& document : documents_) {
    // Text entries rely on matching levels in the documents, so both sides are cleared together.
    if (document) document->clearUndoRedoStacks();
  }
}

}  // namespace qv::ui
