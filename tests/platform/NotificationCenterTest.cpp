/*
 * Checks which observers hear a posted notification, and in what order. Lambdas append to a vector
 * and the test compares it after posting, so a missing, extra or misplaced call shows up. An
 * Observation is held in a local or a vector for as long as its observer should stay registered;
 * resetting it ends the calls. The later tests add and remove observers while a post is running,
 * and destroy the centre before its observations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/NotificationCenter.h"

namespace qv::platform {
namespace {

using Observation = NotificationCenter::Observation;

TEST(NotificationCenter, TellsTheObserversOfTheNameAndSenderInOrder) {
  NotificationCenter center;
  std::vector<std::string> calls;
  // Both are 0: only their addresses tell the two senders apart.
  const int sender = 0;
  const int other = 0;
  Observation a =
      center.addObserver(u"changed", [&](const Notification&) { calls.push_back("a"); });
  Observation all = center.addObserver(
      u"", [&](const Notification& n) { calls.push_back("all:" + toUtf8(n.name)); });
  Observation fromSender = center.addObserver(
      u"changed", [&](const Notification&) { calls.push_back("sender"); }, &sender);

  center.post(u"changed", &sender);
  center.post(u"changed", &other);
  center.post(u"other");
  // The first post reaches all three observers; the second has another sender and skips "sender";
  // the third has another name and no sender.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "all:changed", "sender", "a", "all:changed",
                                             "all:other"}));
}

TEST(NotificationCenter, AnObserverRemovedDuringAPostIsNotCalledAfterwards) {
  NotificationCenter center;
  std::vector<std::string> calls;
  // Declared before the lambdas that capture them by reference, and assigned once registered.
  Observation second;
  Observation self;
  Observation first = center.addObserver(u"n", [&](const Notification&) {
    calls.push_back("first");
    // "second" is registered later, so its turn in this post has not come yet and must not come.
    second.reset();
  });
  second = center.addObserver(u"n", [&](const Notification&) { calls.push_back("second"); });
  self = center.addObserver(u"n", [&](const Notification&) {
    calls.push_back("self");
    self.reset();  // the running observer ends its own observation
  });

  center.post(u"n");
  center.post(u"n");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first"}));
}

TEST(NotificationCenter, AnObserverAddedDuringAPostWaitsForTheNextPost) {
  NotificationCenter center;
  std::vector<std::string> calls;
  std::vector<Observation> added;
  Observation adder = center.addObserver(u"n", [&](const Notification&) {
    calls.push_back("adder");
    // Keeping the Observation here keeps the new observer registered after the lambda returns.
    added.push_back(
        center.addObserver(u"n", [&](const Notification&) { calls.push_back("added"); }));
  });

  center.post(u"n");
  EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
  calls.clear();
  center.post(u"n");
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "added"}));  // not the one added just now
}

TEST(NotificationCenter, PostsNestAndObservationsMayOutliveTheCentre) {
  auto center = std::make_unique<NotificationCenter>();
  std::vector<std::string> calls;
  Observation outer = center->addObserver(u"outer", [&](const Notification&) {
    calls.push_back("outer");
    center->post(u"inner");
  });
  Observation inner = center->addObserver(u"inner", [&](const Notification& n) {
    calls.push_back("inner");
    EXPECT_TRUE(n.userInfo.empty());
  });
  center->post(u"outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));

  center.reset();
  inner.reset();  // nothing to remove from any more
  EXPECT_FALSE(inner);
  // An observation that was not reset still tests true, though its centre is gone; its destructor
  // also runs without a centre.
  EXPECT_TRUE(outer);
}

}  // namespace
}  // namespace qv::platform
