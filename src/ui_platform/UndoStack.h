// UndoStack is the undo and redo history of a library-window editor. It records no inverse
// operations: before every change the owner registers a step, for which it hands over a snapshot
// of its whole editable state (a value of its own `Snapshot` type); undoing a step keeps a
// snapshot of the present state for redo and then gives the owner the step's snapshot back.
//
// What callers may rely on:
//  - `markUndoableAction(name)` asks the delegate for a snapshot named `name`, appends it to the
//    undo list, empties the redo list and calls `updateUIState`. Without a delegate it prints
//    "failed - markUndoableAction: <name>" and changes nothing.
//  - `undo()` takes the newest undo step, appends a snapshot of the present state under the same
//    name to the redo list, restores the step and calls `updateUIState`; `redo()` is the mirror
//    image. Without a delegate or with an empty list they do nothing and call nothing.
//  - `undoMenuTitle()` is "Undo <name of the newest undo step>" (the localised "Undo"), empty
//    without one; `redoMenuTitle()` likewise with "Redo".
//  - `removeAll()` empties both lists without calling the delegate.
//
// Cost: every step keeps a whole snapshot; steps are never merged and their number is unbounded.
// Main thread only.
#pragma once

#include <concepts>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/String.h"
#include "platform/StringTable.h"

namespace qv::ui {

// A snapshot is a value that carries the name of its step as the user sees it after "Undo ".
template <class Snapshot>
concept UndoStackItem = std::copyable<Snapshot> && requires(const Snapshot& snapshot) {
  { snapshot.description } -> std::convertible_to<const String&>;
};

template <UndoStackItem Snapshot>
class UndoStackDelegate {
 public:
  virtual ~UndoStackDelegate() = default;
  // A snapshot of the owner's present state, carrying `description`.
  virtual Snapshot makeSnapshot(const String& description) = 0;
  // Puts the snapshot's state back.
  virtual void restoreSnapshot(const Snapshot& snapshot) = 0;
  // Enables or disables the owner's undo and redo controls.
  virtual void updateUIState() = 0;
};

template <UndoStackItem Snapshot>
class UndoStack {
 public:
  using Delegate = UndoStackDelegate<Snapshot>;

  Delegate* delegate() const { return delegate_; }
  // Not owned; the owner sets itself once its view is made.
  void setDelegate(Delegate* delegate) { delegate_ = delegate; }

  // Newest last.
  const std::vector<Snapshot>& undoStack() const { return undoStack_; }
  const std::vector<Snapshot>& redoStack() const { return redoStack_; }

  bool canUndo() const { return !undoStack_.empty(); }
  bool canRedo() const { return !redoStack_.empty(); }

  // Called by the owner immediately before it changes its state.
  void markUndoableAction(const String& name) {
    if (delegate_ == nullptr) {
      platform::Log::out(u"failed - markUndoableAction: " + name);
      return;
    }
    undoStack_.push_back(delegate_->makeSnapshot(name));
    redoStack_.clear();
    delegate_->updateUIState();
  }

  void undo() { step(undoStack_, redoStack_); }
  void redo() { step(redoStack_, undoStack_); }

  String undoMenuTitle() const { return menuTitle(u"Undo", undoStack_); }
  String redoMenuTitle() const { return menuTitle(u"Redo", redoStack_); }

  void removeAll() {
    undoStack_.clear();
    redoStack_.clear();
  }

 private:
  // Restores the newest step of `from` after keeping the present state under its name in `to`.
  void step(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    if (delegate_ == nullptr || from.empty()) return;
    Snapshot taken = std::move(from.back());
    from.pop_back();
    to.push_back(delegate_->makeSnapshot(taken.description));
    delegate_->restoreSnapshot(taken);
    delegate_->updateUIState();
  }

  static String menuTitle(StringView verb, const std::vector<Snapshot>& steps) {
    if (steps.empty()) return {};
    return platform::localizedString(String(verb)) + u" " + String(steps.back().description);
  }

  Delegate* delegate_ = nullptr;
  std::vector<Snapshot> undoStack_;
  std::vector<Snapshot> redoStack_;
};

}  // namespace qv::ui
