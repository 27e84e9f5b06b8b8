/*
 * Sends Ctrl+W to a close window before and after its keyboard closing is switched on, and checks
 * the window flags and attribute that keep a panel from taking focus.
 */
#include "ui_platform/QVCustomCloseWindow.h"

#include <gtest/gtest.h>

#include <QTest>

#include "ui_platform/NonActivatingPanel.h"

namespace qv::ui {
namespace {

TEST(QVCustomCloseWindow, ClosesOnControlWOnlyWhenAskedTo) {
  QVCustomCloseWindow window;
  window.show();
  QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(window.isVisible());  // off by default

  window.setCloseWithKeyboard(true);
  // The match on modifiers is exact: Ctrl+Shift+W and a bare W leave the window open, and then
  // plain Ctrl+W hides it.
  QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&window, Qt::Key_W);
  EXPECT_TRUE(window.isVisible());
  QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(window.isVisible());
}

TEST(NonActivatingPanel, IsAToolWindowThatTakesNoFocus) {
  NonActivatingPanel panel;
  EXPECT_EQ(panel.windowType(), Qt::Tool);
  EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(panel.testAttribute(Qt::WA_ShowWithoutActivating));
}

}  // namespace
}  // namespace qv::ui
