/*
 * Checks that a panel slides into its parent over a background, follows the parent's size and is
 * gone with the background after dismissal. Presenting and dismissing both take time, so the tests
 * wait for the final geometry or the dismissed signal before they go on.
 */
#include "ui_platform/ModalAnimator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "support/Screenshot.h"
#include "ui_platform/QVBasicView.h"

namespace qv::ui {
namespace {

TEST(ModalAnimator, SlidesThePanelToTheCentreAndRemovesEverythingOnDismissal) {
  QWidget parent;
  parent.resize(300, 200);
  parent.show();
  ModalAnimator animator(parent);
  auto* panel = new QLabel(QStringLiteral("Panel"));
  animator.present(panel);
  EXPECT_EQ(panel->geometry(), QRect(12, 12 + 100, 275, 175));  // half the background's height below

  EXPECT_TRUE(QTest::qWaitFor([&] { return panel->geometry() == QRect(12, 12, 275, 175); }));
  parent.resize(400, 300);
  EXPECT_EQ(animator.background()->geometry(), QRect(0, 0, 400, 300));
  // The panel keeps 12 units at the left and top and is 25 smaller than the parent each way: 400 -
  // 25 = 375 and 300 - 25 = 275.
  EXPECT_EQ(panel->geometry(), QRect(12, 12, 375, 275));

  QSignalSpy dismissed(&animator, &ModalAnimator::dismissed);
  animator.dismiss();
  ASSERT_TRUE(dismissed.wait(1000));
  // Widgets released with deleteLater live until this event is delivered; without it the child
  // search below could still find them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty());
}

TEST(ModalAnimator, Screenshot) {
  QWidget parent;
  parent.resize(480, 300);
  (new QVBoxLayout(&parent))->addWidget(new QLabel(QStringLiteral("The window's own content")), 0, Qt::AlignCenter);
  ModalAnimator animator(parent);
  auto* panel = new QVBasicView;
  panel->setColor(Qt::white);
  panel->round() = {true, true, 6};
  (new QVBoxLayout(panel))->addWidget(new QLabel(QStringLiteral("A panel presented in the window")), 0, Qt::AlignCenter);
  parent.show();
  animator.present(panel);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->y() == 12; }));
  EXPECT_TRUE(saveScreenshot(parent, "ModalAnimator", QSize(480, 300)));
}

}  // namespace
}  // namespace qv::ui
