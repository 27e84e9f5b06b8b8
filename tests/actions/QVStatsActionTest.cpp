/*
 * Tests the actions that post text statistics as user notifications and take them off again. The
 * fixture installs an in-memory notification center as the default for the length of each test, so
 * what was delivered can be read back. Counting goes on after performAction returns, hence the
 * wait before the tests look at the center. A new run replaces one that is still counting, and
 * only a count that gets to post uses up a number in the identifier.
 */
#include "actions/QVStatsAction.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"
#include "platform/UserNotifications.h"

namespace qv {
namespace {

class StatsActions : public ::testing::Test {
 protected:
  void SetUp() override { platform::UserNotificationCenter::setDefaultUserNotificationCenter(center_); }
  // Null uninstalls the center, so nothing run later delivers into this test's list.
  void TearDown() override { platform::UserNotificationCenter::setDefaultUserNotificationCenter(nullptr); }

  std::vector<String> identifiers() const {
    std::vector<String> result;
    for (const auto& notification : center_->deliveredNotifications()) result.push_back(notification.identifier);
    return result;
  }

  // GoogleTest builds a new fixture object for each test, so each starts with an empty center.
  std::shared_ptr<platform::InMemoryUserNotificationCenter> center_ =
      std::make_shared<platform::InMemoryUserNotificationCenter>();
};

TEST_F(StatsActions, PostsTheCountsUnderANewIdentifierForEachRun) {
  // One action does all three runs, so its numbers go on from 1 to 3.
  auto action = std::make_shared<QVStatsAction>();
  // In the third text the line break is white space as well, so 8 units less 3 leave 5, and the
  // emoji is not counted as a word.
  for (const char16_t* text : {u"one", u"one two", u"a\u00a0b\tc\n\U0001F600"}) {
    AttributedString string{String(text)};
    action->performAction(string);
    // Waiting inside the loop matters: otherwise the next run could replace this one before it
    // posted, and fewer than three notifications would arrive.
    action->waitUntilCountsAreFinished();
    EXPECT_EQ(string.string(), text);
  }
  EXPECT_EQ(action->statCount(), 3);
  EXPECT_EQ(identifiers(), (std::vector<String>{u"com.ostrevan.quorvane9.statistics.1",
                                                u"com.ostrevan.quorvane9.statistics.2",
                                                u"com.ostrevan.quorvane9.statistics.3"}));
  const auto last = center_->deliveredNotifications().back();
  EXPECT_EQ(last.title, u"Statistics");
  EXPECT_EQ(last.actionButtonTitle, u"OK");
  // The no-break space and the tab are white space; the emoji is two UTF-16 units.
  EXPECT_EQ(last.informativeText, u"Paragraphs: 2   Words: 3   Characters: 8 ( 5 )   ");
}

TEST_F(StatsActions, OnlyTheLatestOfOverlappingRunsPosts) {
  auto action = std::make_shared<QVStatsAction>();
  // Long enough that the first count is probably still running when the second starts; as this is
  // a matter of timing, the test accepts one or two notifications.
  AttributedString longText{String(200000, u'x') + u" y"};
  AttributedString shortText{u"a b c"};
  action->performAction(longText);
  action->performAction(shortText);
  action->waitUntilCountsAreFinished();
  // The first posts only when it finished before the second replaced it.
  const auto delivered = center_->deliveredNotifications();
  ASSERT_GE(delivered.size(), 1u);
  ASSERT_LE(delivered.size(), 2u);
  EXPECT_EQ(delivered.back().informativeText, u"Paragraphs: 1   Words: 3   Characters: 5 ( 3 )   ");
  // The number equals the notifications delivered, so a replaced run leaves no gap.
  EXPECT_EQ(delivered.back().identifier,
            u"com.ostrevan.quorvane9.statistics." + fromUtf8(std::to_string(delivered.size())));
}

TEST_F(StatsActions, ADestroyedActionPostsNothing) {
  auto action = std::make_shared<QVStatsAction>();
  AttributedString text{String(500000, u'x')};
  action->performAction(text);
  action.reset();  // stops the count and joins the worker
  EXPECT_TRUE(center_->deliveredNotifications().empty());
}

TEST_F(StatsActions, RemoveTakesOffOnlyStatisticsNotifications) {
  // Delivered directly, not by an action, so removal has to go by the identifier; the second one
  // shares only the part before "statistics".
  center_->deliverNotification({u"com.ostrevan.quorvane9.statistics.1", u"Statistics", u"", u"OK", {}});
  center_->deliverNotification({u"com.ostrevan.quorvane9.other", u"Other", u"", u"OK", {}});
  center_->deliverNotification({u"com.ostrevan.quorvane9.statistics.7", u"Statistics", u"", u"OK", {}});
  AttributedString text{u"keep"};
  QVStatsRemoveAction remove;
  remove.performAction(text);
  EXPECT_EQ(identifiers(), std::vector<String>{u"com.ostrevan.quorvane9.other"});
  EXPECT_EQ(text.string(), u"keep");
  remove.performAction(text);  // nothing left to remove
  EXPECT_EQ(identifiers().size(), 1u);
}

}  // namespace
}  // namespace qv
