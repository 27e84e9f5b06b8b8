// Smart quotes and dashes while typing.
#include "editor/TextSubstitutions.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

namespace qv::editor {
namespace {

QString typed(const QString& before, QChar key, bool quotes = true, bool dashes = true) {
  const std::optional<TextSubstitution> substitution = smartSubstitution(before, key, quotes, dashes);
  if (!substitution) return before + key;
  return before.left(before.size() - substitution->replacedBefore) + substitution->text;
}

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
  EXPECT_EQ(typed("", u'"', false, true), "\"");
  EXPECT_EQ(typed("-", u'-', true, false), "--");
}

TEST(TextSubstitutions, TypingInTheEditUsesTheSwitchesAndKeepsOtherKeys) {
  QTextEdit edit;
  TextSubstitutions substitutions(edit);
  QTest::keyClicks(&edit, "\"a--");
  EXPECT_EQ(edit.toPlainText(), "\"a--");

  edit.clear();
  substitutions.setSmartQuotes(true);
  substitutions.setSmartDashes(true);
  QTest::keyClicks(&edit, "\"a--b\"");
  EXPECT_EQ(edit.toPlainText(), "\u201Ca\u2014b\u201D");
  edit.undo();
  EXPECT_EQ(edit.toPlainText(), "\u201Ca\u2014b");
}

}  // namespace
}  // namespace qv::editor
