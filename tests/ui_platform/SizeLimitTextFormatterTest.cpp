/*
 * Puts a length-limiting validator on a line edit, then calls its validate() and objectValue()
 * directly. A formatter built without arguments accepts 10 units and refuses 11.
 */
#include "ui_platform/SizeLimitTextFormatter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace qv::ui {
namespace {

TEST(SizeLimitTextFormatter, RefusesAPasteBeyondTheLimitKeepingTextAndSelection) {
  SizeLimitTextFormatter formatter;
  QLineEdit field;
  field.setValidator(&formatter);
  field.setText(QStringLiteral("0123456789"));
  EXPECT_EQ(field.text(), "0123456789");
  field.setSelection(3, 2);
  QApplication::clipboard()->setText(QStringLiteral("abc"));
  field.paste();  // replaces 2 units by 3: 11 in all
  EXPECT_EQ(field.text(), "0123456789");
  EXPECT_EQ(field.selectionStart(), 3);
  EXPECT_EQ(field.selectedText(), "34");
  field.setCursorPosition(10);
  // The field is full, so one more typed character would make 11 units and is refused just as the
  // paste was.
  QTest::keyClick(&field, Qt::Key_A);
  EXPECT_EQ(field.text(), "0123456789");
}

TEST(SizeLimitTextFormatter, CountsUtf16UnitsAndCutsTheValue) {
  struct Case {
    qsizetype limit;
    QString text;
    QValidator::State state;
    QString value;
  };
  // U+1F600 takes two UTF-16 units: it fits a limit of 2, while a limit of 1 splits the pair and
  // leaves its first half, 0xD83D. A limit of -1 lets 50 units through uncut.
  const Case cases[] = {
      {10, QStringLiteral("0123456789ab"), QValidator::Invalid, QStringLiteral("0123456789")},
      {10, QString(), QValidator::Acceptable, QString()},
      {2, QString::fromUtf16(u"\U0001F600"), QValidator::Acceptable, QString::fromUtf16(u"\U0001F600")},
      {1, QString::fromUtf16(u"\U0001F600"), QValidator::Invalid, QString(QChar(0xD83D))},
      {-1, QString(50, u'x'), QValidator::Acceptable, QString(50, u'x')},
  };
  // Each case is copied because validate() takes its text by non-const reference.
  for (Case c : cases) {
    const SizeLimitTextFormatter formatter(c.limit);
    int position = 0;
    EXPECT_EQ(formatter.validate(c.text, position), c.state) << c.text.toStdString();
    EXPECT_EQ(formatter.objectValue(c.text), c.value) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace qv::ui
