/*
 * Checks that a text field laid over a button lets mouse clicks through to the button.
 */
#include "ui_platform/NonClickTextField.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace qv::ui {
namespace {

TEST(NonClickTextField, ClicksGoToTheWidgetItCovers) {
  QWidget window;
  window.resize(200, 60);
  auto* beneath = new QPushButton(QStringLiteral("Beneath"), &window);
  beneath->setGeometry(0, 0, 200, 60);
  auto* field = new NonClickTextField(QStringLiteral("Over the button"), &window);
  field->setGeometry(0, 0, 200, 60);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const QPoint middle = field->geometry().center();
  EXPECT_EQ(window.childAt(middle), beneath);
  QSignalSpy clicked(beneath, &QPushButton::clicked);
  // The click goes to the window's handle, so Qt itself looks up the widget under the point. Sent
  // to a widget directly, it would skip the lookup under test.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, middle);
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
}  // namespace qv::ui
