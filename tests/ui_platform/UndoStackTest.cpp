// The snapshot history of the library window's editors.
#include "ui_platform/UndoStack.h"

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

// Pairs the state from before an action with that action's name, which the stack uses for its menu
// titles.
struct TextSnapshot {
  String description;
  String text;
};

// An owner whose whole state is one text; it counts the calls the stack makes.
class TextOwner : public UndoStackDelegate<TextSnapshot> {
 public:
  TextSnapshot makeSnapshot(const String& description) override {
    ++calls;
    return {description, text};
  }
  void restoreSnapshot(const TextSnapshot& snapshot) override {
    ++calls;
    text = snapshot.text;
  }
  void updateUIState() override {
    ++calls;
    ++uiUpdates;
  }

  // What an editing operation of the owner does.
  void edit(UndoStack<TextSnapshot>& stack, const String& name, const String& newText) {
    // The mark must come before the change, because the stack asks for the snapshot at this
    // moment. Renaming "Work" to "Home" stores "Work"; in the other order, undo would restore
    // "Home" and appear to do nothing.
    stack.markUndoableAction(name);
    text = newText;
  }

  String text = u"Work";
  int calls = 0;
  int uiUpdates = 0;
};

class UndoStackTest : public ::testing::Test {
 protected:
  // The stack is given a pointer to the owner. Declaring the owner first means it is destroyed
  // after the stack that refers to it.
  UndoStackTest() { stack.setDelegate(&owner); }
  TextOwner owner;
  UndoStack<TextSnapshot> stack;
};

// Undo has to save the current text before restoring the old one, or redo could not bring "Home"
// back. The step keeps its name as it moves between the two lists.
TEST_F(UndoStackTest, UndoKeepsTheStepForRedoUnderItsName) {
  owner.edit(stack, u"Rename Label", u"Home");
  EXPECT_EQ(stack.undoMenuTitle(), u"Undo Rename Label");
  stack.undo();
  EXPECT_EQ(owner.text, u"Work");
  EXPECT_FALSE(stack.canUndo());
  EXPECT_TRUE(stack.canRedo());
  EXPECT_EQ(stack.redoMenuTitle(), u"Redo Rename Label");
  EXPECT_EQ(stack.undoMenuTitle(), u"");

  stack.redo();
  EXPECT_EQ(owner.text, u"Home");
  EXPECT_FALSE(stack.canRedo());
  // Redo puts the step back exactly once. A second entry would make one edit need two undos.
  ASSERT_EQ(stack.undoStack().size(), 1u);
  EXPECT_EQ(stack.undoMenuTitle(), u"Undo Rename Label");
  stack.undo();
  EXPECT_EQ(owner.text, u"Work");
}

// The snapshots hold "Work" for First and "A" for Second, so undoing passes through "A" before
// reaching "Work". Redo then starts with First, the step undone last.
TEST_F(UndoStackTest, UndoesStepsNewestFirst) {
  owner.edit(stack, u"First", u"A");
  owner.edit(stack, u"Second", u"B");
  stack.undo();
  EXPECT_EQ(owner.text, u"A");
  EXPECT_EQ(stack.undoMenuTitle(), u"Undo First");
  stack.undo();
  EXPECT_EQ(owner.text, u"Work");
  EXPECT_EQ(stack.redoMenuTitle(), u"Redo First");
  stack.redo();
  stack.redo();
  EXPECT_EQ(owner.text, u"B");
}

TEST_F(UndoStackTest, ANewStepDropsWhatCouldBeRedone) {
  owner.edit(stack, u"Rename Label", u"Home");
  stack.undo();
  owner.edit(stack, u"Add Cleaner", u"Play");
  EXPECT_FALSE(stack.canRedo());
  EXPECT_EQ(stack.redoMenuTitle(), u"");
  // With the redo list dropped this call does nothing. Had the old step survived, it would
  // overwrite "Play" with "Home".
  stack.redo();
  EXPECT_EQ(owner.text, u"Play");
}

// The counter covers snapshots, restores and refreshes alike, so zero rules out all three.
TEST_F(UndoStackTest, AnEmptyHistoryCallsNoDelegateOperation) {
  stack.undo();
  stack.redo();
  EXPECT_EQ(owner.calls, 0);
  EXPECT_TRUE(stack.undoStack().empty());
  EXPECT_TRUE(stack.redoStack().empty());
}

TEST_F(UndoStackTest, RemoveAllEmptiesBothListsWithoutRefreshingTheControls) {
  owner.edit(stack, u"First", u"A");
  owner.edit(stack, u"Second", u"B");
  // One undo leaves First undoable and Second redoable, so removeAll has something to clear in
  // both lists.
  stack.undo();
  // Taken after the edits and the undo, which may refresh the controls themselves; only removeAll
  // lies between the two readings.
  const int updates = owner.uiUpdates;
  stack.removeAll();
  EXPECT_FALSE(stack.canUndo());
  EXPECT_FALSE(stack.canRedo());
  EXPECT_EQ(owner.uiUpdates, updates);
}

// Without a delegate nobody can supply a snapshot, so no step is stored. The undo that follows
// finds nothing and adds no second line to the log.
TEST(UndoStackWithoutDelegate, LosesTheStepWithAConsoleLine) {
  UndoStack<TextSnapshot> stack;
  platform::Log::Capture log;
  stack.markUndoableAction(u"Rename Group");
  stack.undo();
  EXPECT_FALSE(stack.canUndo());
  EXPECT_EQ(log.outLines(), std::vector<std::string>{"failed - markUndoableAction: Rename Group"});
}

}  // namespace
}  // namespace qv::ui
