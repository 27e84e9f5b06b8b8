/*
 * Presents alerts as message boxes over a window and answers them from code, as a user would with
 * the mouse or Escape. present() returns at once and the answer comes later through the callback,
 * so each test first finds the open box, then operates it, then looks at the optional that the
 * callback filled. Buttons are answered by their position in the alert's list, counted from
 * FirstButtonReturn.
 */
#include "ui_platform/AlertPresenter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>
#include <optional>

namespace qv::ui {
namespace {

// Finds the box among the window's children, so it also proves that the presenter made it a child
// of that window.
QMessageBox* openBox(QWidget& window) { return window.findChild<QMessageBox*>(); }

QAbstractButton* button(QMessageBox& box, const QString& title) {
  for (QAbstractButton* candidate : box.buttons()) {
    if (candidate->text() == title) return candidate;
  }
  return nullptr;
}

TEST(MessageBoxAlertPresenter, ShowsAWindowModalSheetAndAnswersTheButtonPressed) {
  QWidget window;
  window.show();
  MessageBoxAlertPresenter presenter;
  std::optional<AlertAnswer> answer;
  Alert alert;
  alert.messageText = QStringLiteral("Delete Cleaner?");
  alert.informativeText = QStringLiteral("This cannot be undone.");
  alert.buttons = {QStringLiteral("Delete"), QStringLiteral("Keep"), QStringLiteral("Cancel")};
  alert.showsSuppressionButton = true;
  presenter.present(alert, &window, [&](const AlertAnswer& given) { answer = given; });
  EXPECT_FALSE(answer);  // presenting never waits
  QMessageBox* box = openBox(window);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowModality(), Qt::WindowModal);
  EXPECT_EQ(box->text(), QStringLiteral("Delete Cleaner?"));
  EXPECT_EQ(box->informativeText(), QStringLiteral("This cannot be undone."));
  EXPECT_EQ(box->defaultButton(), button(*box, QStringLiteral("Delete")));
  box->checkBox()->setChecked(true);
  button(*box, QStringLiteral("Keep"))->click();
  ASSERT_TRUE(answer);
  // "Keep" is the second of the three titles, at index 1, so the answer is the first button's
  // value plus 1.
  EXPECT_EQ(answer->button, AlertAnswer::FirstButtonReturn + 1);
  EXPECT_TRUE(answer->suppressed);
}

TEST(MessageBoxAlertPresenter, EscapeAnswersTheLastButton) {
  QWidget window;
  window.show();
  MessageBoxAlertPresenter presenter;
  std::optional<AlertAnswer> answer;
  Alert alert;
  alert.messageText = QStringLiteral("Save?");
  alert.buttons = {QStringLiteral("Save"), QStringLiteral("Cancel")};
  presenter.present(alert, &window, [&](const AlertAnswer& given) { answer = given; });
  QMessageBox* box = openBox(window);
  ASSERT_NE(box, nullptr);
  // No suppression button was asked for, so the box has no check box and the answer below must
  // report it as not suppressed.
  EXPECT_EQ(box->checkBox(), nullptr);
  // reject() is what a dialog does on Escape. No button is clicked, so the presenter has to supply
  // the last one itself: "Cancel", at index 1 of two.
  box->reject();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->button, AlertAnswer::FirstButtonReturn + 1);
  EXPECT_FALSE(answer->suppressed);
}

}  // namespace
}  // namespace qv::ui
