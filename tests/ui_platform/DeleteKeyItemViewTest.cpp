/*
 * Runs one set of key presses against two view classes, the table and the outline, which must
 * treat Delete alike.
 */
#include "ui_platform/DeleteKeyItemView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace qv::ui {
namespace {

template <class View>
void checkDeleteKey() {
  QStandardItemModel model;
  for (const char* name : {"Alpha", "Beta", "Gamma"}) model.appendRow(new QStandardItem(QString::fromLatin1(name)));
  View view;
  view.setModel(&model);
  QAction remove;
  view.setDeleteAction(&remove);
  QSignalSpy triggered(&remove, &QAction::triggered);

  QTest::keyClick(&view, Qt::Key_Delete);  // nothing selected: the view's own handling
  EXPECT_EQ(triggered.count(), 0);

  // Selects row 1 through the selection model, without using keys or the mouse. Delete and
  // Backspace then trigger the action once each, which makes the count 2.
  view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select);
  QTest::keyClick(&view, Qt::Key_Delete);
  QTest::keyClick(&view, Qt::Key_Backspace);
  EXPECT_EQ(triggered.count(), 2);

  // Down needs a current row to start from: row 1 becomes row 2, and the count stays at 2.
  view.setCurrentIndex(model.index(1, 0));
  QTest::keyClick(&view, Qt::Key_Down);  // other keys still move the selection
  EXPECT_EQ(view.currentIndex().row(), 2);
  EXPECT_EQ(triggered.count(), 2);
}

TEST(DeleteKeyItemView, DeleteTriggersTheActionOnlyWithASelectedRow) {
  checkDeleteKey<QVTableView>();
  checkDeleteKey<QVOutlineView>();
}

}  // namespace
}  // namespace qv::ui
