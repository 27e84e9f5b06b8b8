/*
 * Drives an undo manager whose steps hold registered closures, tracked text edits, or both.
 * Undoing a value runs its closure, which calls the setter again and thereby registers the
 * opposite closure for redo. Groups gather everything registered between their outer begin and end
 * into one step, and a tracked document adds its own edits to the same history. The tests check
 * step counts, menu titles and the restored values after each move.
 */
#include "ui_platform/UndoManager.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

namespace qv::ui {
namespace {

// A value whose setter registers its own undo, the way models use the manager.
struct Switch {
  explicit Switch(UndoManager& manager) : undo(manager) {}
  UndoManager& undo;
  bool on = false;
  std::vector<bool> undoingSeen;

  // Reads the old value before writing, since the closure must restore the state from before this
  // call. Going from false to true registers set(false); when undo runs that, it registers
  // set(true), which redo then uses. The closure keeps a pointer to this object, so the object has
  // to be alive whenever the step runs.
  void set(bool value) {
    const bool old = on;
    undo.registerUndo([this, old] {
      undoingSeen.push_back(undo.isUndoing());
      set(old);
    });
    on = value;
  }
};

// Inserts one character at a time, as typing does, so that Qt's merging of adjacent insertions is
// exercised. Each call starts with a new cursor at the end of the document.
void type(QTextDocument& document, const QString& text) {
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  for (QChar c : text) cursor.insertText(QString(c));
}

// The name is set after the inner group has closed but while the outer one is open, and it names
// the whole step.
TEST(UndoManager, NestedGroupsAreOneNamedStepThatUndoesAndRedoesByRegisteredInverses) {
  UndoManager undo;
  Switch a(undo), b(undo);
  undo.beginUndoGrouping();
  a.set(true);
  undo.beginUndoGrouping();
  b.set(true);
  undo.endUndoGrouping();
  undo.setActionName("Turn On");
  EXPECT_FALSE(undo.canUndo());  // while the group is open
  undo.endUndoGrouping();

  EXPECT_EQ(undo.stack().count(), 1);
  EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Turn On");
  undo.undo();
  EXPECT_FALSE(a.on);
  EXPECT_FALSE(b.on);
  // Exactly one entry shows that the closure ran once, and that isUndoing was already true while
  // it ran.
  EXPECT_EQ(a.undoingSeen, std::vector<bool>{true});
  EXPECT_EQ(undo.undoMenuItemTitle(), "Undo");
  EXPECT_EQ(undo.redoMenuItemTitle(), "Redo Turn On");
  EXPECT_FALSE(undo.isUndoing());

  undo.redo();  // runs what the undo registered
  EXPECT_TRUE(a.on);
  EXPECT_TRUE(b.on);
  undo.undo();
  EXPECT_FALSE(a.on);
  EXPECT_FALSE(b.on);
}

// A name alone does not make a step: the group registers nothing, so nothing is left to undo.
TEST(UndoManager, AnEmptyGroupLeavesNoStepAndANewStepDropsTheRedo) {
  UndoManager undo;
  Switch a(undo);
  undo.beginUndoGrouping();
  undo.setActionName("Nothing");
  undo.endUndoGrouping();
  EXPECT_FALSE(undo.canUndo());

  a.set(true);  // outside a group: a step of its own
  undo.setActionName("On");
  EXPECT_EQ(undo.undoActionName(), "On");
  undo.undo();
  EXPECT_TRUE(undo.canRedo());
  // Repeats the same change as a fresh step, which discards the redo even though the resulting
  // value is identical.
  a.set(true);
  EXPECT_FALSE(undo.canRedo());
}

TEST(UndoManager, MergedTypingIsOneTextEntryAndAGroupUndoesTextAndValuesTogether) {
  QTextDocument document;
  UndoManager undo;
  undo.trackDocument(document);
  type(document, "abc");  // Qt merges the typing into one level
  EXPECT_EQ(undo.stack().count(), 1);

  Switch bold(undo);
  undo.beginUndoGrouping();
  bold.set(true);
  QTextCursor cursor(&document);
  cursor.select(QTextCursor::Document);
  cursor.insertText("XYZ");
  undo.setActionName("Replace");
  undo.endUndoGrouping();
  // Without this break the "d" could join the insertion of "XYZ" right before it, and the first
  // undo would take both away.
  undo.breakUndoCoalescing();
  type(document, "d");  // must not merge into the named step

  // The three steps are the typed "abc", the named replacement together with the bold switch, and
  // the typed "d".
  EXPECT_EQ(undo.stack().count(), 3);
  undo.undo();
  EXPECT_EQ(document.toPlainText(), "XYZ");
  undo.undo();
  EXPECT_EQ(document.toPlainText(), "abc");
  EXPECT_FALSE(bold.on);
  undo.redo();
  EXPECT_EQ(document.toPlainText(), "XYZ");
  EXPECT_TRUE(bold.on);
  undo.undo();
  undo.undo();
  EXPECT_EQ(document.toPlainText(), "");
  undo.redo();
  EXPECT_EQ(document.toPlainText(), "abc");
}

// Clearing only the manager would leave the document with undo levels the history no longer knows
// about. Typing "b" afterwards shows that tracking continues and that undo removes just that
// letter, not the earlier "a".
TEST(UndoManager, RemovingAllActionsClearsTheDocumentsStacksToo) {
  QTextDocument document;
  UndoManager undo;
  undo.trackDocument(document);
  type(document, "a");
  undo.removeAllActions();
  EXPECT_FALSE(undo.canUndo());
  EXPECT_FALSE(document.isUndoAvailable());
  type(document, "b");
  undo.undo();
  EXPECT_EQ(document.toPlainText(), "a");
}

}  // namespace
}  // namespace qv::ui
