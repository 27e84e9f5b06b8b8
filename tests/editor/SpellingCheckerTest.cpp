// Spelling as the user types, on the fixture dictionary.
#include "editor/textview/SpellingChecker.h"

#include <gtest/gtest.h>

#include <QTextEdit>
#include <QTextLayout>

#include "platform/SpellChecker.h"

namespace qv::editor {
namespace {

class Spelling : public testing::Test {
 protected:
  void SetUp() override {
    // The shared checker is one for the whole process, so it is installed before the checkers
    // under test are made and taken out again in TearDown.
    platform::SpellChecker::installShared(
        std::make_shared<platform::SpellChecker>(QV_FIXTURE_DIR "/hunspell", "test"));
  }
  void TearDown() override { platform::SpellChecker::installShared(nullptr); }
};

// The position counts from the start of the block. The formats are read from the layout, where the
// underline is drawn without becoming part of the document's own character formats.
bool underlined(const QTextEdit& edit, int block, int position) {
  for (const QTextLayout::FormatRange& range : edit.document()->findBlockByNumber(block).layout()->formats()) {
    if (range.start <= position && position < range.start + range.length &&
        range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
      return true;
    }
  }
  return false;
}

TEST_F(Spelling, UnderlinesMisspelledWordsOnlyWhileOnWithoutTouchingTheText) {
  QTextEdit edit;
  edit.setPlainText("the cat\nsat on teh mat");
  SpellingChecker checker(edit);
  EXPECT_FALSE(underlined(edit, 1, 8));

  checker.setEnabled(true);
  EXPECT_TRUE(underlined(edit, 1, 8));
  EXPECT_FALSE(underlined(edit, 1, 1));
  EXPECT_FALSE(edit.document()->isUndoAvailable());
  // The first line and its break take 8 positions and "sat on " takes 7, so "teh" starts at 15 in
  // the document.
  EXPECT_EQ(checker.misspelledWordAt(8 + 7), (Range{15, 3}));
  EXPECT_EQ(checker.misspelledWordAt(1).length, 0);

  checker.setEnabled(false);
  EXPECT_FALSE(underlined(edit, 1, 8));
  EXPECT_TRUE(checker.guessesAt(15).isEmpty());
}

TEST_F(Spelling, AGuessReplacesTheWordAsOneUndoableEdit) {
  QTextEdit edit;
  edit.setPlainText("sat on teh mat");
  SpellingChecker checker(edit);
  checker.setEnabled(true);
  // "teh" covers 7 to 9, so 8 is inside the word: guessing and replacing both find the whole word
  // from a position within it.
  const QStringList guesses = checker.guessesAt(8);
  ASSERT_TRUE(guesses.contains("the"));
  checker.replaceWord(8, "the");
  EXPECT_EQ(edit.toPlainText(), "sat on the mat");
  edit.undo();
  EXPECT_EQ(edit.toPlainText(), "sat on teh mat");
}

}  // namespace
}  // namespace qv::editor
