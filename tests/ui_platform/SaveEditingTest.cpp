/*
 * Calls saveEditing() on a window while a table cell or a line edit is being edited, and checks
 * that the edit is committed while focus and selection end up as before.
 */
#include "ui_platform/SaveEditing.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace qv::ui {
namespace {

TEST(SaveEditing, CommitsAnItemEditorAndKeepsItsFocusAndSelection) {
  QWidget window;
  auto* table = new QTableView;
  (new QVBoxLayout(&window))->addWidget(table);
  QStandardItemModel model(1, 1);
  model.setItem(0, 0, new QStandardItem(QStringLiteral("old")));
  table->setModel(&model);
  window.show();
  window.activateWindow();
  // Keyboard focus needs an active window, so this wait must come before the editor is looked up
  // through focusWidget().
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  table->setCurrentIndex(model.index(0, 0));
  table->edit(model.index(0, 0));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("replacement"));
  // Starts at offset 3 and takes 2 characters: the "la" of "replacement".
  editor->setSelection(3, 2);

  saveEditing(window);
  EXPECT_EQ(model.item(0, 0)->text(), "replacement");
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(editor->selectionStart(), 3);
  EXPECT_EQ(editor->selectedText(), "la");
}

TEST(SaveEditing, EndsThePlainFieldsEditingAndRestoresItsSelection) {
  QWidget window;
  auto* field = new QLineEdit(QStringLiteral("012345678"));
  auto* other = new QLineEdit;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(field);
  layout->addWidget(other);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus();
  QTest::keyClick(field, Qt::Key_X);  // an edit: only edited text finishes its editing
  field->setSelection(3, 2);
  // The spy starts after the typing, so its count of 1 belongs to saveEditing() alone.
  QSignalSpy finished(field, &QLineEdit::editingFinished);

  saveEditing(window);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(field->selectionStart(), 3);
  EXPECT_EQ(field->selectedText(), "34");
}

}  // namespace
}  // namespace qv::ui
