/*
 * Drives a navigation controller through pushes, pops and slides and checks its page stack,
 * signals and child widgets. The fixture builds the controller around a root page and adds a log
 * that turns willShow and didShow into one ordered list. Calls with Style::None can be checked as
 * soon as they return, while slides need the event loop to run until slideEnded() holds. An
 * accepted push hands the page to the controller, and the pops hand pages back as unique_ptr.
 */
#include "ui_platform/QVNavigationController.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "support/Screenshot.h"

namespace qv::ui {
namespace {

using Style = QVNavigationController::AnimationStyle;

// slideEnded() counts labels, so a page must stay a QLabel; the object name is what ShowLog writes
// into its entries.
QWidget* page(const QString& name) {
  auto* widget = new QLabel(name);
  widget->setObjectName(name);
  widget->setAlignment(Qt::AlignCenter);
  widget->setAutoFillBackground(true);
  return widget;
}

// Records the controller's signals as "will A", "did A (animated)".
class ShowLog {
 public:
  // Both lambdas append to the same vector, so the order between the two signals is kept. They
  // capture this, so the log must stay at its address while the controller can emit.
  explicit ShowLog(QVNavigationController& controller) {
    QObject::connect(&controller, &QVNavigationController::willShow, [this](QWidget* shown, bool animated) {
      entries.push_back(QStringLiteral("will ") + shown->objectName() + (animated ? " (animated)" : ""));
    });
    QObject::connect(&controller, &QVNavigationController::didShow, [this](QWidget* shown, bool animated) {
      entries.push_back(QStringLiteral("did ") + shown->objectName() + (animated ? " (animated)" : ""));
    });
  }
  std::vector<QString> entries;
};

class NavigationFixture : public testing::Test {
 protected:
  // Members are built in declaration order: the root first, because the controller takes it, then
  // the log, which connects to the finished controller.
  NavigationFixture() : root(page("Root")), controller(root), log(controller) { controller.resize(200, 100); }
  // A slide has ended when its time is over and its snapshots (labels, as the pages are) are gone.
  bool slideEnded() const {
    // With Root and A on the stack the count must be 2; a leftover snapshot makes it 3, and the
    // slide counts as still running.
    return !controller.isAnimating() && controller.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size() ==
                                            controller.viewControllers().size();
  }
  QWidget* root;
  QVNavigationController controller;
  ShowLog log;
};

TEST_F(NavigationFixture, APushWithoutAnimationShowsThePageFillingTheControllerBeforeReturning) {
  QWidget* a = page("A");
  EXPECT_TRUE(controller.push(a, Style::None));
  EXPECT_EQ(log.entries, (std::vector<QString>{"will A", "did A"}));
  EXPECT_EQ(controller.topViewController(), a);
  EXPECT_EQ(QVNavigationController::of(a), &controller);
  EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 100));
  // isVisibleTo() asks whether the page would be visible if the controller were, so the check
  // works although the controller is never shown here.
  EXPECT_TRUE(a->isVisibleTo(&controller));
  EXPECT_FALSE(root->isVisibleTo(&controller));  // kept on the stack, out of sight
}

TEST_F(NavigationFixture, TheRootIsNeverPopped) {
  EXPECT_EQ(controller.pop(Style::None), nullptr);
  EXPECT_TRUE(controller.popToRoot(Style::None).empty());
  EXPECT_EQ(controller.viewControllers(), QList<QWidget*>{root});
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(NavigationFixture, PopHandsTheTopPageBackAndShowsTheOneBelow) {
  QWidget* a = page("A");
  controller.push(a, Style::None);
  log.entries.clear();
  // The result has to stay alive: the checks below still read the page through the raw pointer,
  // and it is deleted when popped goes out of scope.
  const std::unique_ptr<QWidget> popped = controller.pop(Style::None);
  EXPECT_EQ(popped.get(), a);
  EXPECT_EQ(a->parentWidget(), nullptr);
  EXPECT_EQ(QVNavigationController::of(a), nullptr);
  EXPECT_EQ(log.entries, (std::vector<QString>{"will Root", "did Root"}));
  EXPECT_TRUE(root->isVisibleTo(&controller));
}

TEST_F(NavigationFixture, PopToReturnsThePagesAboveTheTargetTopLast) {
  QWidget* a = page("A");
  QWidget* b = page("B");
  QWidget* c = page("C");
  for (QWidget* next : {a, b, c}) controller.push(next, Style::None);
  log.entries.clear();

  EXPECT_TRUE(controller.popTo(c, Style::None).empty());  // already the top
  auto stranger = std::unique_ptr<QWidget>(page("Stranger"));
  EXPECT_TRUE(controller.popTo(stranger.get(), Style::None).empty());
  EXPECT_TRUE(log.entries.empty());

  // From Root, A, B, C the target A leaves B and C to hand back, the lower page first. One
  // will/did pair for A is logged and none for B, which is passed over.
  const auto removed = controller.popTo(a, Style::None);
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(removed[0].get(), b);
  EXPECT_EQ(removed[1].get(), c);
  EXPECT_EQ(controller.viewControllers(), (QList<QWidget*>{root, a}));
  EXPECT_EQ(log.entries, (std::vector<QString>{"will A", "did A"}));
}

TEST_F(NavigationFixture, APushDuringASlideIsIgnoredUntilTheSlideTimeHasPassed) {
  controller.show();
  QWidget* a = page("A");
  ASSERT_TRUE(controller.push(a, Style::SlideLeft));
  EXPECT_TRUE(controller.isAnimating());
  EXPECT_EQ(log.entries, (std::vector<QString>{"will A (animated)"}));

  // A refused push leaves the page with the caller, so D stays in a unique_ptr and is released
  // only for the push made after the slide has ended. Style::None makes no difference while a
  // slide runs.
  auto d = std::unique_ptr<QWidget>(page("D"));
  EXPECT_FALSE(controller.push(d.get(), Style::None));
  EXPECT_EQ(controller.viewControllers(), (QList<QWidget*>{root, a}));
  EXPECT_EQ(QVNavigationController::of(d.get()), nullptr);

  ASSERT_TRUE(QTest::qWaitFor([&] { return slideEnded(); }));
  EXPECT_EQ(log.entries, (std::vector<QString>{"will A (animated)", "did A (animated)"}));
  EXPECT_EQ(controller.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);  // Root and A only
  EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 100));
  EXPECT_TRUE(controller.push(d.release(), Style::None));
}

TEST_F(NavigationFixture, EverySlideEndsWithTheDestinationInPlaceAndNoSnapshotsLeft) {
  controller.show();
  controller.setAnimationDuration(20);
  for (Style style : {Style::SlideUp, Style::SlideDown, Style::SlideRight}) {
    QWidget* next = page("Next");
    ASSERT_TRUE(controller.push(next, style));
    // The wait is needed before the next round, since a push during a slide is refused. The stack
    // grows to 2, 3 and then 4 pages, and slideEnded() needs as many labels.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slideEnded(); })) << "only the pages on the stack remain";
    EXPECT_EQ(next->geometry(), QRect(0, 0, 200, 100));
    EXPECT_TRUE(next->isVisibleTo(&controller));
  }
}

TEST_F(NavigationFixture, APageDeletedDuringItsSlideEndsTheSlideQuietly) {
  controller.show();
  ASSERT_TRUE(controller.push(page("A"), Style::SlideLeft));
  // Unlike a push, a pop is accepted in the middle of a slide. reset() deletes A at once, so the
  // rest of the slide has to run without its page.
  controller.pop(Style::None).reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return slideEnded(); }));
  EXPECT_EQ(controller.topViewController(), root);
  // No didShow for the deleted page.
  EXPECT_EQ(log.entries, (std::vector<QString>{"will A (animated)", "will Root", "did Root"}));
}

TEST(QVNavigationController, MapsRawValuesAndAnimatedFlagsToStyles) {
  using Operation = QVNavigationController::Operation;
  // The value 4 still maps to a style, while 5 and -1 yield an empty result instead of being
  // clamped to a valid one.
  EXPECT_EQ(QVNavigationController::animationStyleFromRaw(4), Style::SlideDown);
  EXPECT_FALSE(QVNavigationController::animationStyleFromRaw(5));
  EXPECT_FALSE(QVNavigationController::animationStyleFromRaw(-1));
  EXPECT_EQ(QVNavigationController::animationStyle(false, Operation::Push), Style::None);
  EXPECT_EQ(QVNavigationController::animationStyle(true, Operation::Push), Style::SlideLeft);
  EXPECT_EQ(QVNavigationController::animationStyle(true, Operation::Pop), Style::SlideRight);
  EXPECT_EQ(QVNavigationController::animationStyle(true, Operation::None), Style::SlideRight);
}

TEST(QVNavigationController, Screenshot) {
  auto* start = new QWidget;
  auto* layout = new QVBoxLayout(start);
  auto* title = new QLabel(QStringLiteral("Start"));
  title->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
  layout->addStretch();
  layout->addWidget(title, 0, Qt::AlignHCenter);
  layout->addWidget(new QLabel(QStringLiteral("The root page of a stack of pages.")), 0, Qt::AlignHCenter);
  layout->addStretch();
  QVNavigationController controller(start);
  EXPECT_TRUE(saveScreenshot(controller, "QVNavigationController", QSize(480, 300)));
}

}  // namespace
}  // namespace qv::ui
