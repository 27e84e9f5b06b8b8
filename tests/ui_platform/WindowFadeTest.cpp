/*
 * Steps window fades by hand to check their exact opacities, then lets the timer run one by
 * itself. A fade advances by 0.1 divided by its duration per tick, so a full second takes ten
 * ticks. Each window has at most one fade in effect: a new request replaces the running one, and
 * finishing or deleting the window ends it.
 */
#include "ui_platform/WindowFade.h"

#include <gtest/gtest.h>

#include <QTest>

namespace qv::ui {
namespace {

// Collects the opacity after every tick that did something; step returns false once no fade is
// left. The loop never enters the event loop, so the timer cannot add ticks in between.
std::vector<double> runTicks(QWidget& window) {
  std::vector<double> opacities;
  while (WindowFade::step(window)) opacities.push_back(window.windowOpacity());
  return opacities;
}

void expectOpacities(const std::vector<double>& actual, const std::vector<double>& expected) {
  // The sizes are asserted first, so the loop cannot index past the end of expected.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1.0 / 255) << i;  // a window keeps 8 bits of opacity
}

TEST(WindowFade, FadeInStepsUpToExactlyOneThenEnds) {
  QWidget window;
  WindowFade::fadeIn(window, 0.25);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowOpacity(), 0);
  // 0.1 / 0.25 gives steps of 0.4. The third would reach 1.2 and is held at 1.
  expectOpacities(runTicks(window), {0.4, 0.8, 1.0});
  EXPECT_FALSE(WindowFade::isFading(window));

  WindowFade::fadeIn(window, 1);
  EXPECT_EQ(runTicks(window).size(), 10u);
}

TEST(WindowFade, FadeOutHidesTheWindowAndRestoresItsOpacity) {
  QWidget window;
  window.show();
  WindowFade::fadeIn(window, 1);
  WindowFade::step(window);
  WindowFade::fadeOut(window, 0.3);  // cancels the fade-in and starts from 1
  EXPECT_EQ(window.windowOpacity(), 1);
  // The third tick reaches zero, hides the window and sets its opacity back to 1, so the last
  // value collected is 1 and the window can be shown again normally.
  expectOpacities(runTicks(window), {2.0 / 3, 1.0 / 3, 1.0});
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.windowOpacity(), 1);
}

// The level changes at opacity zero, where it cannot be seen. Changing window flags hides a widget
// in Qt, so the visibility check shows that it was shown again.
TEST(WindowFade, FadeToLevelSwitchesTheLevelBetweenTheTwoHalves) {
  QWidget window;
  window.show();
  WindowFade::fadeToLevel(window, true, 0.4);  // 0.2 s each way: steps of 0.5
  expectOpacities(runTicks(window), {0.5, 0.0, 0.5, 1.0});
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window.isVisible());

  WindowFade::fadeToLevel(window, false, 0.4);
  WindowFade::step(window);
  WindowFade::step(window);  // now fading back in
  WindowFade::fadeOut(window, 0.1);  // a new request cancels the fade-in half
  expectOpacities(runTicks(window), {1.0});
  EXPECT_FALSE(window.isVisible());
}

TEST(WindowFade, TheTimerDrivesTheFade) {
  QWidget window;
  WindowFade::fadeIn(window, 0.2);
  // Waiting processes events, which lets the timer fire; the limit of two seconds is ten times the
  // fade's length.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !WindowFade::isFading(window); }, 2000));
  EXPECT_EQ(window.windowOpacity(), 1);
}

TEST(WindowFade, ADeletedWindowLeavesNoFadeBehind) {
  auto window = std::make_unique<QWidget>();
  const QWidget* address = window.get();
  // A full second guarantees that the fade is still running when the window is deleted.
  WindowFade::fadeIn(*window, 1);
  window.reset();
  EXPECT_FALSE(WindowFade::isFading(*address));
}

}  // namespace
}  // namespace qv::ui
