// Smart quotes and dashes, automatic spelling correction while typing, and smart paste spacing.
#include "editor/textview/TextSubstitutions.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

#include "platform/SpellChecker.h"

namespace qv::editor {
namespace {

// These tests check the replacements made while typing, and the spaces put around a paste. The
// rules for quotes, dashes and paste spacing are called directly as functions, while switches,
// spelling correction and undo are tested with key events sent to a QTextEdit. This helper turns a
// returned substitution into the resulting text: it cuts `replacedBefore` characters off the end
// and appends the new text, or appends the key itself when nothing is substituted.
QString typed(const QString& before, QChar key, bool quotes = true, bool dashes = true) {
  const std::optional<TextSubstitution> substitution = smartSubstitution(before, key, quotes, dashes);
  if (!substitution) return before + key;
  return before.left(before.size() - substitution->replacedBefore) + substitution->text;
}

// The text before the key decides the result: a quote opens at the start, after a space or after a
// bracket, and closes after a letter. One hyphen stays, and a second turns the pair into an em
// dash.
TEST(TextSubstitutions, QuotesOpenAfterSpaceAndBracketsAndCloseElsewhere) {
  const struct {
    QString before;
    QChar key;
    QString result;
  } cases[] = {
      {"", u'"', "\u201C"},          {"say ", u'"', "say \u201C"},   {"(", u'\'', "(\u2018"},
      {"\u201Chi", u'"', "\u201Chi\u201D"}, {"it", u'\'', "it\u2019"}, {"a-", u'-', "a\u2014"},
      {"a", u'-', "a-"},             {"x", u'y', "xy"},
  };
  for (const auto& c : cases) EXPECT_EQ(typed(c.before, c.key), c.result) << c.before.toStdString();
  // Each switch governs only its own keys: with quotes off the quote stays straight, and with
  // dashes off two hyphens stay.
  EXPECT_EQ(typed("", u'"', false, true), "\"");
  EXPECT_EQ(typed("-", u'-', true, false), "--");
}

TEST(TextSubstitutions, TypingInTheEditUsesTheSwitchesAndKeepsOtherKeys) {
  QTextEdit edit;
  TextSubstitutions substitutions(edit);
  // No switch has been set yet, so this shows that quotes and dashes are left alone by default.
  QTest::keyClicks(&edit, "\"a--");
  EXPECT_EQ(edit.toPlainText(), "\"a--");

  edit.clear();
  substitutions.setSmartQuotes(true);
  substitutions.setSmartDashes(true);
  QTest::keyClicks(&edit, "\"a--b\"");
  EXPECT_EQ(edit.toPlainText(), "\u201Ca\u2014b\u201D");
  // The closing quote is an undo step of its own, so one undo removes it and leaves the earlier
  // text.
  edit.undo();
  EXPECT_EQ(edit.toPlainText(), "\u201Ca\u2014b");
}

class SpellingCorrection : public testing::Test {
 protected:
  void SetUp() override {
    // Correction takes its guesses from the shared checker, so the fixture installs one with a
    // test dictionary and TearDown() removes it again for the tests that follow.
    platform::SpellChecker::installShared(
        std::make_shared<platform::SpellChecker>(QV_FIXTURE_DIR "/hunspell", "test"));
    substitutions.setCorrectsSpelling(true);
  }
  void TearDown() override { platform::SpellChecker::installShared(nullptr); }

  QTextEdit edit;
  TextSubstitutions substitutions{edit};
};

TEST_F(SpellingCorrection, AWordBoundaryReplacesAMisspelledWordByTheFirstGuess) {
  const struct {
    QString keys;
    QString result;
  } cases[] = {
      {"teh cat", "the cat"},   {"teh.", "the."},     {"sat on teh", "sat on teh"},  // no boundary yet
      {"xqzv ", "xqzv "},  // no guess: left as typed
      {"12 cat,", "12 cat,"},
  };
  for (const auto& c : cases) {
    edit.clear();
    QTest::keyClicks(&edit, c.keys);
    EXPECT_EQ(edit.toPlainText(), c.result) << c.keys.toStdString();
  }
  edit.clear();
  QTest::keyClicks(&edit, "teh");
  // Return counts as a word boundary too: the word is corrected and the line break still goes in.
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(edit.toPlainText(), "the\n");
  QTest::keyClicks(&edit, "teh");
  QTest::keyClick(&edit, Qt::Key_Backspace);  // not a word boundary
  QTest::keyClick(&edit, Qt::Key_Escape);
  EXPECT_EQ(edit.toPlainText(), "the\nte");
}

TEST_F(SpellingCorrection, OneUndoBringsBackTheWordAsTyped) {
  QTest::keyClicks(&edit, "the cat sat on teh");
  QTest::keyClick(&edit, Qt::Key_Space);
  ASSERT_EQ(edit.toPlainText(), "the cat sat on the ");
  // The correction and the space that set it off form one undo step, so the space goes as well and
  // "teh" returns without it.
  edit.undo();
  EXPECT_EQ(edit.toPlainText(), "the cat sat on teh");
}

TEST_F(SpellingCorrection, OffLeavesWordsAsTyped) {
  substitutions.setCorrectsSpelling(false);
  QTest::keyClicks(&edit, "teh cat ");
  EXPECT_EQ(edit.toPlainText(), "teh cat ");
}

TEST(TextSubstitutions, SmartPasteSpacesKeepAPastedWordApart) {
  const struct {
    QChar before;
    QString pasted;
    QChar after;
    bool spaceBefore;
    bool spaceAfter;
  } cases[] = {
      {u'a', "cat", u'b', true, true},   {u' ', "cat", u' ', false, false},
      {u'a', " cat ", u'b', false, false}, {u'a', ".txt", u' ', false, false},
      {QChar::ParagraphSeparator, "cat", QChar(), false, false}, {u'9', "cat.", u'x', true, false},
      {u'a', "", u'b', false, false},
  };
  for (const auto& c : cases) {
    const SmartPasteSpaces spaces = smartPasteSpaces(c.before, c.pasted, c.after);
    EXPECT_EQ(spaces.before, c.spaceBefore) << c.pasted.toStdString();
    EXPECT_EQ(spaces.after, c.spaceAfter) << c.pasted.toStdString();
  }
}

}  // namespace
}  // namespace qv::editor
