// FakeDocumentUndo is an undo manager with the platform's rules, for document tests: actions
// registered while undoing become the redo step, a group is one step undone in reverse order, and
// a new step clears the redo stack.
#pragma once

#include <functional>
#include <vector>

#include "editor/DocumentUndo.h"

class FakeDocumentUndo : public qv::editor::DocumentUndo {
 public:
  struct Step {
    std::vector<std::function<void()>> actions;
    qv::String name;
  };

  // Outside a group each action becomes a step of its own; inside one it joins the open step.
  void registerUndo(std::function<void()> action) override {
    if (depth_ > 0) {
      open_.actions.push_back(std::move(action));
      return;
    }
    Step step;
    step.actions.push_back(std::move(action));
    close(std::move(step));
  }
  // Outside a group this renames the newest step, or does nothing when there is none.
  void setActionName(const qv::String& name) override {
    if (depth_ > 0) {
      open_.name = name;
    } else if (!target().empty()) {
      target().back().name = name;
    }
  }
  void beginUndoGrouping() override {
    // Only the outermost call opens a step; nested groups add to it.
    if (depth_++ == 0) open_ = Step{};
  }
  void endUndoGrouping() override {
    // A group that registered nothing leaves no step, and so doesn't clear the redo stack.
    if (--depth_ == 0 && !open_.actions.empty()) close(std::move(open_));
  }
  bool isUndoing() const override { return undoing_; }
  bool isRedoing() const override { return redoing_; }
  void undo() override { run(undoStack_, undoing_); }
  void redo() { run(redoStack_, redoing_); }

  const std::vector<Step>& undoStack() const { return undoStack_; }
  qv::String undoName() const { return undoStack_.empty() ? qv::String() : undoStack_.back().name; }

 private:
  std::vector<Step>& target() { return undoing_ ? redoStack_ : undoStack_; }
  void close(Step step) {
    // Steps closed during undo or redo must keep the remaining redo steps.
    if (!undoing_ && !redoing_) redoStack_.clear();
    target().push_back(std::move(step));
  }
  // The flag stays set until the group closes, since it decides which stack receives the inverse
  // step. Undoing a step of A then B runs B, A; their inverses are stored in that order, so redo
  // runs A's first.
  void run(std::vector<Step>& stack, bool& flag) {
    if (stack.empty()) return;
    Step step = std::move(stack.back());
    stack.pop_back();
    flag = true;
    beginUndoGrouping();
    for (auto action = step.actions.rbegin(); action != step.actions.rend(); ++action) (*action)();
    // Set after the actions, so the inverse step keeps this name whatever they set.
    setActionName(step.name);
    endUndoGrouping();
    flag = false;
  }

  std::vector<Step> undoStack_;
  std::vector<Step> redoStack_;
  Step open_;
  int depth_ = 0;
  bool undoing_ = false;
  bool redoing_ = false;
};
