// UndoManager records undoable steps the way the editor's documents, views and panes need them, on a
// QUndoStack (whose clean state, indexes and signals callers may use as they are).
//
// What callers may rely on:
//  - A step is the group of everything registered between the outermost beginUndoGrouping and its
//    endUndoGrouping; nested groups belong to the outermost one. A registration outside any group is
//    a step of its own. A group that registered nothing leaves no step.
//  - registerUndo(action) adds an action the step runs when it is undone. Actions of a step run in the
//    reverse order of their registration. What an action registers while it runs becomes the step's
//    redo (and what the redo registers becomes its undo again), so an action that undoes a change
//    registers the change's own undo, as the platform's undo managers have it.
//  - trackDocument(document) records each new undo level of a QTextDocument as a text entry that
//    undoes and redoes through the document's own stack; typing that Qt merges into its last level
//    stays one entry. A text entry made inside a group belongs to that group. Edits made while a step
//    is undone or redone record nothing of their own.
//  - setActionName names the open group, or, with none open, the last step. undoMenuItemTitle is
//    "Undo" or "Undo <name>"; redoMenuItemTitle likewise with "Redo".
//  - isUndoing / isRedoing are true only while a step's actions run.
//  - breakUndoCoalescing makes the next edit of each tracked document start a level of its own,
//    by resetting the documents' modified flag (as a save does). Qt merges typing into the last
//    level only while the document is modified; an edit that must stay apart from later typing
//    ends its level with a change that cannot merge instead (QVCoreTextView does).
//  - Registering a new step drops every step that could be redone.
//
// REQUIRES: groups are balanced; actions do not edit the text of a tracked document (such edits go
// through the document as text entries: an edit by an action would put a level on the document's
// stack out of step with this one). A document's destruction untracks it. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>
#include <QUndoStack>

#include <functional>
#include <vector>

namespace qv::ui {

class UndoManager : public QObject {
  Q_OBJECT

 public:
  using Action = std::function<void()>;

  explicit UndoManager(QObject* parent = nullptr);
  ~UndoManager() override;

  void beginUndoGrouping();
  void endUndoGrouping();
  int groupingLevel() const { return groupingLevel_; }

  void registerUndo(Action action);
  void trackDocument(QTextDocument& document);
  void untrackDocument(QTextDocument& document);

  void setActionName(const QString& name);
  // The name of the step that undo would undo, or redo would redo; empty when there is none.
  QString undoActionName() const;
  QString redoActionName() const;
  QString undoMenuItemTitle() const;
  QString redoMenuItemTitle() const;

  bool canUndo() const;
  bool canRedo() const;
  // Both do nothing while a group is open or a step runs.
  void undo();
  void redo();
  bool isUndoing() const { return running_ == Running::undoing; }
  bool isRedoing() const { return running_ == Running::redoing; }

  void breakUndoCoalescing();
  void removeAllActions();

  QUndoStack& stack() { return stack_; }

 private:
  class Step;
  enum class Running { none, undoing, redoing };
  struct Entry {
    Action perform;
    Action inverse;  // text entries: the opposite move, registered by the manager itself
  };

  void addEntry(Entry entry);
  void textLevelAdded(QTextDocument* document);
  void run(Step& step, Running direction);

  QUndoStack stack_;
  int groupingLevel_ = 0;
  std::vector<Entry> openGroup_;
  QString openGroupName_;
  Running running_ = Running::none;
  std::vector<Entry>* collecting_ = nullptr;  // where registrations go while a step runs
  std::vector<QPointer<QTextDocument>> documents_;
};

}  // namespace qv::ui
