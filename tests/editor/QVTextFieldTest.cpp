/*
 * Checks the fields in which a find or replace text is entered, a mix of typed characters and
 * pills that stand for expressions. A test fills a field and reads it back as shown text, as a
 * pattern, as clipboard data or as colours. In the shown text a pill is the single character
 * U+FFFC, while in the pattern it is its whole expression. The pasting tests go through the
 * application's clipboard, which they share, so each puts its own data there first.
 */
#include "editor/findfield/QVTextField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/PropertyList.h"
#include "support/Screenshot.h"

namespace qv::editor {
namespace {

// Dereferences the result at once, so it is meant for categories that have a colour.
QColor color(int category) { return *RegexSyntaxHighlighter::colorForCategory(category); }

// Reads the colours from the layout of the first block, where a syntax highlighter puts them; the
// characters' own formats do not show them. A range covers its start but not its end, and a
// position in no range gives an invalid colour.
QColor colorAt(const QVTextField& field, int position) {
  for (const QTextLayout::FormatRange& range : field.document()->firstBlock().layout()->formats()) {
    if (position >= range.start && position < range.start + range.length) return range.format.foreground().color();
  }
  return {};
}

TEST(QVTextField, ColoursItsTextAsItsStyleSays) {
  QVFindTextField find;
  // Four characters: "$", "1", a backslash and "t". Position 2 is therefore the start of the
  // escape, which is coloured even in a plain text.
  find.setStringValue(QStringLiteral("$1\\t"));
  EXPECT_EQ(colorAt(find, 0), color(CategoryText));  // a plain find text: "$1" is text
  EXPECT_EQ(colorAt(find, 2), color(CategoryToken));
  find.setUseRegexSyntax(true);
  EXPECT_EQ(colorAt(find, 0), color(CategoryAnchor));

  QVReplaceTextField replace;
  replace.setUseRegexSyntax(true);
  replace.setStringValue(QStringLiteral("$1"));
  EXPECT_EQ(colorAt(replace, 0), color(CategoryCapture));
  // With this style no colouring is left behind, not even the ranges from before the change.
  replace.setFieldStyle(7);
  EXPECT_TRUE(replace.document()->firstBlock().layout()->formats().isEmpty());
}

TEST(QVTextField, SearchesForTheExpressionsOfItsTokens) {
  QVFindTextField field;
  field.setStringValue(QStringLiteral("ab"));
  QTextCursor cursor = field.textCursor();
  // Puts the cursor between "a" and "b", so the pill gets position 1. That is the position at
  // which its cell is asked for below.
  cursor.setPosition(1);
  field.setTextCursor(cursor);
  field.insertTextToken(QVTextToken::anyWordToken());
  EXPECT_EQ(field.stringValue(), QStringLiteral("a\uFFFCb"));
  EXPECT_EQ(field.patternString(), u"a(\\w+)b");
  const auto cell = field.cell().cellAt(1);
  ASSERT_TRUE(cell.has_value());
  EXPECT_EQ(cell->title(), QStringLiteral("Word"));
}

TEST(QVTextField, APastedPillKeepsItsExpression) {
  QVFindTextField source;
  source.insertTextToken(QVTextToken::digitToken());
  source.selectAll();
  // The caller owns the data, hence the unique_ptr. A lone pill is offered in the token format and
  // nothing else, so its expression can reach the other field by no other way.
  std::unique_ptr<QMimeData> copied(source.cell().mimeDataForSelection());
  EXPECT_EQ(copied->formats(), QStringList{QString::fromLatin1(ExpressionTokenMimeType)});

  QVReplaceTextField target;
  // The clipboard takes the data over, so the pointer has to be released.
  QApplication::clipboard()->setMimeData(copied.release());
  target.paste();
  EXPECT_EQ(target.patternString(), u"([0-9]+)");
}

TEST(QVTextField, TokenDataThatHoldsNoTokenPastesAsText) {
  QVFindTextField field;
  auto* data = new QMimeData;
  // A well-formed property list, but an array and not a token. The field must look at what it has
  // read and fall back on the text beside it.
  const std::string array = platform::writeBinaryPropertyList(Value(Value::Array{Value(u"x")}));
  data->setData(ExpressionTokenMimeType, QByteArray(array.data(), static_cast<qsizetype>(array.size())));
  data->setText(QStringLiteral("plain"));
  QApplication::clipboard()->setMimeData(data);
  field.paste();
  EXPECT_EQ(field.stringValue(), QStringLiteral("plain"));

  auto* garbage = new QMimeData;
  // The length is given because the bytes are not text to be measured. They cannot be read as a
  // list and come without a text, so the paste must leave the field as it was.
  garbage->setData(ExpressionTokenMimeType, QByteArray("bplist00\xff\xff", 10));
  QApplication::clipboard()->setMimeData(garbage);
  field.paste();
  EXPECT_EQ(field.stringValue(), QStringLiteral("plain"));
}

TEST(QVTextField, CopiesAMixedSelectionAsItsPattern) {
  QVFindTextField field;
  field.setStringValue(QStringLiteral("x"));
  field.moveCursor(QTextCursor::End);
  field.insertTextToken(QVTextToken::anyWordToken());
  field.selectAll();
  std::unique_ptr<QMimeData> copied(field.cell().mimeDataForSelection());
  // With characters and a pill together the copy is text: "x" followed by the pill's expression,
  // so it can be pasted where pills are unknown.
  EXPECT_EQ(copied->text(), QStringLiteral("x(\\w+)"));
}

TEST(QVTextField, ReturnAndControlSpaceAreSignalsNotText) {
  QVFindTextField field;
  QSignalSpy returns(&field, &QVTextField::returnPressed);
  QSignalSpy popovers(&field, &QVTextField::insertPopoverRequested);
  QTest::keyClicks(&field, QStringLiteral("ab"));
  QTest::keyClick(&field, Qt::Key_Return);
  QTest::keyClick(&field, Qt::Key_Space, Qt::ControlModifier);
  // Neither key leaves a line break or a space in the field; each is reported once through its
  // signal.
  EXPECT_EQ(field.stringValue(), QStringLiteral("ab"));
  EXPECT_EQ(returns.count(), 1);
  EXPECT_EQ(popovers.count(), 1);
}

TEST(QVTextField, APillInsideTheSelectionOfTheActiveWindowIsDrawnSelected) {
  QVFindTextField field;
  field.insertTextToken(QVTextToken::anyWordToken());
  field.show();
  QApplication::setActiveWindow(&field);
  // The selected look depends on the window being active, so the test waits for that before it
  // compares the mode without and with a selection.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
  EXPECT_EQ(field.cell().cellAt(0)->tokenDrawingMode(), 0u);
  field.selectAll();
  EXPECT_EQ(field.cell().cellAt(0)->tokenDrawingMode(), 2u);
}

TEST(QVTextField, GrowsWithItsWrappedTextUpToABound) {
  // In a layout that honours height for width, as the find pane's and the parameter editors' are.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QVFindTextField;
  layout->addWidget(field);
  // The stretch takes the height left over, so the field gets the height it asks for and not the
  // whole window.
  layout->addStretch();
  window.resize(240, 600);
  window.show();
  // The new height comes with a posted layout request, so the posted events are delivered before
  // it is read.
  const auto heightFor = [&](const QString& text) {
    field->setStringValue(text);
    QCoreApplication::sendPostedEvents();
    return field->height();
  };
  const int oneLine = heightFor(QString());
  EXPECT_EQ(heightFor(QStringLiteral("short")), oneLine);
  // A pattern has no spaces to break at: it wraps anywhere.
  const int wrapped = heightFor(QString(75, u'w'));
  EXPECT_GT(wrapped, 2 * oneLine);
  const int bounded = heightFor(QString(2000, u'w'));
  EXPECT_GT(bounded, wrapped);
  // Twice the text gives the same height, so the bound is reached and not merely approached.
  EXPECT_EQ(heightFor(QString(4000, u'w')), bounded);
  EXPECT_TRUE(field->verticalScrollBar()->maximum() > 0);  // the rest scrolls
  // At twice the width the same 75 characters need fewer lines, so the height has to be worked out
  // anew from the width.
  window.resize(480, 600);
  EXPECT_LT(heightFor(QString(75, u'w')), wrapped);
}

// Draws patterns with many kinds of syntax side by side, some of them faulty on purpose, such as
// the unclosed "$c{open". The last row is long enough to wrap.
TEST(QVTextField, Screenshot) {
  QWidget window;
  auto* layout = new QFormLayout(&window);
  auto* find = new QVFindTextField;
  find->setUseRegexSyntax(true);
  find->setStringValue(QStringLiteral("^(?:\\d{2,4}|[a-z]+)\\s*"));
  find->moveCursor(QTextCursor::End);
  find->insertTextToken(QVTextToken::anyWordToken());
  find->insertPlainText(QStringLiteral("\\p{Foo}) "));
  find->insertTextToken(QVTextToken::digitToken());
  auto* replace = new QVReplaceTextField;
  replace->setUseRegexSyntax(true);
  replace->setStringValue(QStringLiteral("$1 \\t$u$2 $v{name} $c{open"));
  auto* plain = new QVFindTextField;
  plain->setStringValue(QStringLiteral("Price: $1\\t(net)"));
  layout->addRow(QStringLiteral("Find:"), find);
  layout->addRow(QStringLiteral("Replace:"), replace);
  layout->addRow(QStringLiteral("Text find:"), plain);
  auto* wrapped = new QVFindTextField;
  wrapped->setUseRegexSyntax(true);
  wrapped->setStringValue(QStringLiteral("(?<year>\\d{4})-(?<month>0[1-9]|1[0-2])-(?<day>0[1-9]|[12]\\d|3[01])"
                                         "T(?<hour>[01]\\d|2[0-3]):(?<minute>[0-5]\\d)(?::(?<second>[0-5]\\d))?"));
  layout->addRow(QStringLiteral("Long find:"), wrapped);
  EXPECT_TRUE(saveScreenshot(window, QStringLiteral("QVTextField"), QSize(520, 240)));
}

}  // namespace
}  // namespace qv::editor
