// HistoryControl is the two-segment undo and redo control of an editor with an UndoStack: segment
// 0 undoes, segment 1 redoes. It acts like a momentary segmented control: a click reports its
// segment and selects nothing.
//
// The free functions below are what every owner of an UndoStack does with its control and with
// the Edit menu's "undo" and "redo" commands, so that the owners differ only in their snapshots.
//
// Main thread only.
#pragma once

#include <QString>
#include <QWidget>

#include "ui_platform/ActionRouter.h"
#include "ui_platform/QtString.h"
#include "ui_platform/UndoStack.h"

class QToolButton;

namespace qv::library_window {

class HistoryControl : public QWidget {
  Q_OBJECT
 public:
  static constexpr int UndoSegment = 0;
  static constexpr int RedoSegment = 1;

  explicit HistoryControl(QWidget* parent = nullptr);

  // Segments other than 0 and 1 are ignored (and read as disabled).
  void setSegmentEnabled(int segment, bool enabled);
  bool isSegmentEnabled(int segment) const;
  QToolButton* segmentButton(int segment) const;

 signals:
  void segmentClicked(int segment);

 private:
  QToolButton* undo_;
  QToolButton* redo_;
};

// updateUIState: the undo segment enabled exactly when the stack can undo, redo likewise.
template <class Snapshot>
void showHistoryState(HistoryControl& control, const ui::UndoStack<Snapshot>& stack) {
  control.setSegmentEnabled(HistoryControl::UndoSegment, stack.canUndo());
  control.setSegmentEnabled(HistoryControl::RedoSegment, stack.canRedo());
}

// historyButttonClicked: segment 0 undoes, segment 1 redoes, any other does nothing.
template <class Snapshot>
void performHistorySegment(ui::UndoStack<Snapshot>& stack, int segment) {
  if (segment == HistoryControl::UndoSegment) stack.undo();
  if (segment == HistoryControl::RedoSegment) stack.redo();
}

// Whether `command` is "undo" or "redo"; when it is, `state` says whether the stack can do it and,
// only when it can, titles the item "Undo <step>" or "Redo <step>".
template <class Snapshot>
bool validateHistoryCommand(const ui::UndoStack<Snapshot>& stack, const QString& command, ui::ActionResponder::State& state) {
  if (command == QLatin1String("undo")) {
    state.enabled = stack.canUndo();
    if (state.enabled) state.title = ui::toQString(stack.undoMenuTitle());
    return true;
  }
  if (command == QLatin1String("redo")) {
    state.enabled = stack.canRedo();
    if (state.enabled) state.title = ui::toQString(stack.redoMenuTitle());
    return true;
  }
  return false;
}

// Performs "undo" or "redo"; answers whether `command` was one of them.
template <class Snapshot>
bool performHistoryCommand(ui::UndoStack<Snapshot>& stack, const QString& command) {
  if (command == QLatin1String("undo")) {
    stack.undo();
    return true;
  }
  if (command == QLatin1String("redo")) {
    stack.redo();
    return true;
  }
  return false;
}

}  // namespace qv::library_window
