/*
 * Lays a stack view over a button in the same window and uses childAt() to see which widget a
 * click would reach while clicks are allowed and while they are not.
 */
#include "ui_platform/QVStackView.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QVBoxLayout>

namespace qv::ui {
namespace {

TEST(QVStackView, WithoutClicksLetsThemThroughToTheWidgetBeneath) {
  QWidget window;
  window.resize(200, 100);
  auto* beneath = new QPushButton(QStringLiteral("Beneath"), &window);
  beneath->setGeometry(0, 0, 200, 100);
  auto* stack = new QVStackView(&window);
  stack->setGeometry(0, 0, 200, 100);
  auto* arranged = new QPushButton(QStringLiteral("Arranged"));
  (new QVBoxLayout(stack))->addWidget(arranged);
  window.show();

  // The stack sits at the window's origin, so a point in its coordinates is valid for the window
  // too.
  const QPoint middle = arranged->geometry().center();
  EXPECT_TRUE(stack->allowClicks());
  EXPECT_EQ(window.childAt(middle), arranged);
  stack->setAllowClicks(false);
  EXPECT_EQ(window.childAt(middle), beneath);
  EXPECT_FALSE(stack->property("allowClicks").toBool());
}

}  // namespace
}  // namespace qv::ui
