/*
 * Opens dialogs without blocking and checks their modality, the answer passed to the callback and
 * their deletion afterwards.
 */
#include "ui_platform/Sheet.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QWidget>

namespace qv::ui {
namespace {

TEST(Sheet, ShowsWindowModalOnItsWindowAndAnswersFromTheLoop) {
  QWidget window;
  window.show();
  QPrinter printer;
  std::optional<bool> answer;
  openPrintSheet(printer, &window, [&](bool print) { answer = print; });  // returns with the sheet up
  QPointer<QPrintDialog> sheet = window.findChild<QPrintDialog*>();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  EXPECT_FALSE(answer);
  // The callback has run by the time reject() returns, so the answer can be read at once; the
  // deletion needs the event loop and is waited for.
  sheet->reject();
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }));  // deleted once answered
}

TEST(Sheet, WithoutAWindowIsApplicationModal) {
  QPointer<QDialog> dialog = new QDialog;
  // -1 is neither Accepted (1) nor Rejected (0), so it would show that the callback never ran.
  int result = -1;
  openSheet(dialog, [&](int finished) { result = finished; });
  EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
  dialog->accept();
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
}

}  // namespace
}  // namespace qv::ui
