/*
 * Drives the hook as a long job would: waitStarted, then keepWaiting again and again until it
 * answers false, then waitEnded. Each keepWaiting runs the pending events of the main thread,
 * drops input to the widgets and takes Escape as the wish to stop. Starts and ends are counted as
 * pairs, so the cursor and the input come back only with the outermost end.
 */
#include "ui_platform/EventLoopWaitHook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <future>

namespace qv::ui {
namespace {

// Runs `during` from the event loop inside one turn of a wait, and answers that turn.
bool turnWith(EventLoopWaitHook& hook, const std::function<void()>& during) {
  // A timer of zero fires only when the event loop runs, so `during` happens inside keepWaiting
  // and not before it.
  QTimer::singleShot(0, during);
  return hook.keepWaiting();
}

TEST(EventLoopWaitHook, RunsPendingEventsAndHoldsBackInputExceptEscapeWhichStopsTheWait) {
  EventLoopWaitHook hook;
  QLineEdit field;
  field.show();
  field.activateWindow();
  field.setFocus();

  hook.waitStarted();
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
  bool ran = false;
  EXPECT_TRUE(turnWith(hook, [&] {
    ran = true;
    QTest::keyClicks(&field, "typed");
    QTest::mouseDClick(&field, Qt::LeftButton);
  }));
  EXPECT_TRUE(ran);  // the turn ran the event loop
  EXPECT_EQ(field.text(), "");

  EXPECT_FALSE(turnWith(hook, [&] { QTest::keyClick(&field, Qt::Key_Escape); }));
  EXPECT_FALSE(hook.keepWaiting());  // a stop holds until the wait ends
  hook.waitEnded();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // The field holds "after" alone, so the keys typed during the wait were dropped and not saved up
  // for later.
  QTest::keyClicks(&field, "after");
  EXPECT_EQ(field.text(), "after");
  hook.waitStarted();
  EXPECT_TRUE(hook.keepWaiting());  // the next wait starts afresh
  hook.waitEnded();
}

TEST(EventLoopWaitHook, NestedWaitsEndWithTheOutermost) {
  EventLoopWaitHook hook;
  QLineEdit field;
  hook.waitStarted();
  hook.waitStarted();
  EXPECT_FALSE(turnWith(hook, [&] { QTest::keyClick(&field, Qt::Key_Escape); }));
  // Ends the inner wait only: input is still held back until the second waitEnded matches the
  // first waitStarted.
  hook.waitEnded();
  EXPECT_TRUE(hook.isWaiting());
  QTest::keyClicks(&field, "held");
  EXPECT_EQ(field.text(), "");
  hook.waitEnded();
  EXPECT_FALSE(hook.isWaiting());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(EventLoopWaitHook, WaitsOnOtherThreadsPassThrough) {
  EventLoopWaitHook hook;
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  // std::launch::async forces a real second thread; a deferred call would run on this one inside
  // get(). While get() blocks the main thread, the timer can fire only if the hook runs events
  // from the worker, which it must not do.
  const bool kept = std::async(std::launch::async, [&] {
                      hook.waitStarted();
                      const bool answer = hook.keepWaiting();
                      hook.waitEnded();
                      return answer;
                    }).get();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(hook.isWaiting());
}

}  // namespace
}  // namespace qv::ui
