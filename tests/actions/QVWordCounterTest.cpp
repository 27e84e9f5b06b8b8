/*
 * Tests the live word counter, which counts on a worker and delivers on the main thread, here
 * played by the PostedWork queue. Starting the counter or telling it of a change begins a count of
 * the delegate's view; the worker posts the result, the test waits for it with waitFor, and only
 * running the queue brings the counts to the delegate. As the test chooses when and in what order
 * posted work runs, it can deliver results late, reversed or after the counter is gone.
 */
#include "actions/QVWordCounter.h"

#include <gtest/gtest.h>

#include <unicode/uloc.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace qv {
namespace {

// The main thread's queue: the worker posts here; the test runs what was posted when it chooses.
class PostedWork {
 public:
  QVWordCounter::MainThreadDispatch dispatch() {
    // The function keeps a bare pointer to this queue, so the queue must outlive the counter and
    // any worker that may still post.
    return [this](std::function<void()> work) {
      std::lock_guard lock(mutex_);
      posted_.push_back(std::move(work));
      arrived_.notify_all();
    };
  }
  // Waits until `count` pieces of work have been posted in all; false after a few seconds.
  bool waitFor(size_t count) {
    std::unique_lock lock(mutex_);
    // The size is that of the current queue, which run empties: after runInOrder, waiting for 1
    // again means one new piece of work.
    return arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return posted_.size() >= count; });
  }
  void runNewestFirst() { run(true); }
  void runInOrder() { run(false); }

 private:
  void run(bool newestFirst) {
    std::deque<std::function<void()>> taken;
    {
      std::lock_guard lock(mutex_);
      // Taken out under the lock but run without it: work that posts more would otherwise block on
      // the mutex its own thread holds. Anything posted meanwhile waits for the next run.
      taken.swap(posted_);
    }
    if (newestFirst) std::reverse(taken.begin(), taken.end());
    for (auto& work : taken) work();
  }

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::function<void()>> posted_;
};

// Plain fields let a test change the text and the selection between two counts.
struct FakeView : QVCountedTextView {
  String text;
  Range selection{0, 0};
  String string() const override { return text; }
  Range selectedRange() const override { return selection; }
};

struct RecordingDelegate : QVWordCounterDelegate {
  FakeView view;
  std::vector<String> labels;
  int stops = 0;
  const QVCountedTextView* textView() const override { return &view; }
  // Results are kept as finished labels, so one string comparison covers the counts and the
  // selection mark.
  void wordCounter(QVWordCounter&, const Value& results) override {
    labels.push_back(QVWordCounter::stringFromCountDictionary(results));
  }
  void stopForWordCounter(QVWordCounter&) override { ++stops; }
};

class QVWordCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("en_US", &status);
    counter.setDelegate(&delegate);
  }
  // The order of these members matters: they are destroyed in reverse, so the counter goes first,
  // while the delegate and queue it points to still exist.
  PostedWork mainThread;
  RecordingDelegate delegate;
  QVWordCounter counter{mainThread.dispatch()};
};

TEST_F(QVWordCounterTest, CountsTheSelectionOrTheWholeText) {
  delegate.view.text = u"hello world";
  counter.startCounting();
  ASSERT_TRUE(mainThread.waitFor(1));
  mainThread.runInOrder();

  // "hello " takes six units, so the selection starts at 6 and is five long.
  delegate.view.selection = {6, 5};  // "world"
  counter.textViewDidChangeSelection(&delegate.view);
  ASSERT_TRUE(mainThread.waitFor(1));
  mainThread.runInOrder();

  EXPECT_EQ(delegate.labels, (std::vector<String>{u"Paragraphs: 1   Words: 2   Characters: 11 ( 10 )   ",
                                                  u"Paragraphs: 1   Words: 1   Characters: 5 ( 5 )   [Selection]"}));
  EXPECT_TRUE(counter.forSelection());
  EXPECT_FALSE(counter.isUpdating());
}

TEST_F(QVWordCounterTest, AnOlderCountFinishingLastNeverReplacesTheNewerOne) {
  delegate.view.text = u"one two three";
  counter.startCounting();
  ASSERT_TRUE(mainThread.waitFor(1));  // the old count has finished but is not yet delivered

  delegate.view.text = u"four";
  counter.textDidChange(&delegate.view);
  // The first result has not been run yet, so the queue must reach two.
  ASSERT_TRUE(mainThread.waitFor(2));
  // The count of "four" is delivered first; the older count of three words then runs and must be
  // dropped.
  mainThread.runNewestFirst();

  EXPECT_EQ(delegate.labels, std::vector<String>{u"Paragraphs: 1   Words: 1   Characters: 4 ( 4 )   "});
  EXPECT_EQ(counter.wordCount(), 1);
}

TEST_F(QVWordCounterTest, StoppingTellsTheDelegateAndDropsTheCountInFlight) {
  delegate.view.text = u"one two";
  counter.startCounting();
  ASSERT_TRUE(mainThread.waitFor(1));
  // The result is already queued, so the stop cannot prevent its work from running; that work must
  // find itself outdated and report nothing.
  counter.stopCounting();
  mainThread.runInOrder();
  EXPECT_EQ(delegate.stops, 1);
  EXPECT_TRUE(delegate.labels.empty());

  counter.textDidChange(&delegate.view);  // counting is off
  EXPECT_FALSE(counter.isUpdating());
}

TEST_F(QVWordCounterTest, IgnoresOtherViews) {
  counter.startCounting();
  ASSERT_TRUE(mainThread.waitFor(1));
  // Delivers the first count, so that isUpdating can be true below only if the other view started
  // a new one.
  mainThread.runInOrder();
  FakeView other;
  other.text = u"x";
  counter.textDidChange(&other);
  EXPECT_FALSE(counter.isUpdating());
}

TEST_F(QVWordCounterTest, ASelectionPastTheEndIsClippedToTheText) {
  delegate.view.text = u"abc def";
  delegate.view.selection = {4, 40};
  counter.startCounting();
  ASSERT_TRUE(mainThread.waitFor(1));
  mainThread.runInOrder();
  // Longer than the text: the whole text, as at an insertion point.
  EXPECT_EQ(delegate.labels, std::vector<String>{u"Paragraphs: 1   Words: 2   Characters: 7 ( 6 )   "});
}

TEST(QVWordCounterLifetime, ACountFinishingAfterTheCounterIsGoneReachesNothing) {
  PostedWork mainThread;
  RecordingDelegate delegate;
  delegate.view.text = u"one two";
  {
    // The counter lives only in this block, while the queue and the delegate outlast it; the
    // queued result runs later and must not reach for the destroyed counter.
    QVWordCounter counter(mainThread.dispatch());
    counter.setDelegate(&delegate);
    counter.startCounting();
    mainThread.waitFor(1);
  }
  mainThread.runInOrder();
  EXPECT_TRUE(delegate.labels.empty());
}

}  // namespace
}  // namespace qv
