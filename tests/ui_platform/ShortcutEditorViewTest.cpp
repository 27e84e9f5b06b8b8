/*
 * Types key combinations into a shortcut editor and checks the KeyShortcut it stores and the text
 * it shows for it.
 */
#include "ui_platform/ShortcutEditorView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "support/Screenshot.h"

namespace qv::ui {
namespace {

TEST(ShortcutEditorView, CapturesTheTypedCombinationAndShowsIt) {
  ShortcutEditorView editor;
  QSignalSpy changed(&editor, &ShortcutEditorView::shortcutChanged);
  QTest::keyClick(&editor, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
  // The character is stored in lower case although Shift is held; the text shows it as a capital
  // after the symbols for Control, Option, Shift and Command, in that order. Qt's Alt becomes
  // kOption and Meta becomes kCommand.
  EXPECT_EQ(editor.shortcut(), KeyShortcut(u'k', 0, KeyShortcut::kControl | KeyShortcut::kOption |
                                                         KeyShortcut::kShift | KeyShortcut::kCommand));
  EXPECT_EQ(editor.text(), QString::fromUtf16(u"\u2303\u2325\u21E7\u2318K"));
  EXPECT_EQ(changed.count(), 1);

  QTest::keyClick(&editor, Qt::Key_Shift);  // a modifier alone captures nothing
  EXPECT_EQ(changed.count(), 1);
  QTest::keyClick(&editor, Qt::Key_Tab);  // Tab is captured, not a move to the next field
  EXPECT_EQ(editor.shortcut().character(), 9);
  // A digit from the keypad is shown in brackets.
  QTest::keyClick(&editor, Qt::Key_5, Qt::KeypadModifier);
  EXPECT_EQ(editor.text(), "[5]");
  QTest::keyClick(&editor, Qt::Key_F5);
  EXPECT_EQ(editor.text(), "F5");
  QTest::keyClick(&editor, Qt::Key_Comma, Qt::MetaModifier);
  EXPECT_EQ(editor.text(), QString::fromUtf16(u"\u2318,"));
  EXPECT_TRUE(saveScreenshot(editor, "ShortcutEditorView", QSize(160, 28)));
}

}  // namespace
}  // namespace qv::ui
