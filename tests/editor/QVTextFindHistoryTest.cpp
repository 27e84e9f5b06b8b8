/*
 * Checks the find history through the array it keeps under one preferences key. The fixture builds
 * an in-memory store and a history over it; the tests add searches through the history, then read
 * the raw array back and turn its entries into parameters again. The array runs from oldest to
 * newest, while itemsArray() starts with the newest.
 */
#include "editor/find/QVTextFindHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::editor {
namespace {

QVTextFindParams search(String find, int64_t type = QVTextFindParams::LiteralType) {
  QVTextFindParams params;
  params.findValue = std::move(find);
  params.type = type;
  return params;
}

class QVTextFindHistoryTest : public ::testing::Test {
 protected:
  Value::Array stored() const { return defaults->array(u"AppSearchHistory"); }

  // Must be declared before the history, whose initializer reads it.
  std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::inMemory();
  QVTextFindHistory history{defaults};
};

TEST_F(QVTextFindHistoryTest, KeepsOneEntryPerFindTextTheNewestLast) {
  history.addFindHistoryItem(search(u"foo"));
  history.addFindHistoryItem(search(u"bar"));
  // Same find text with another type: the old "foo" goes and the new one lands behind "bar".
  history.addFindHistoryItem(search(u"foo", QVTextFindParams::RegexType));
  history.addFindHistoryItem(search(u"Foo"));  // case matters

  const Value::Array entries = stored();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(QVTextFindParams(entries[0]).findValue, u"bar");
  EXPECT_EQ(QVTextFindParams(entries[1]).findValue, u"foo");
  EXPECT_TRUE(QVTextFindParams(entries[1]).isRegex());
  EXPECT_EQ(QVTextFindParams(entries[2]).findValue, u"Foo");
  EXPECT_EQ(QVTextFindParams(history.itemsArray().front()).findValue, u"Foo");
}

TEST_F(QVTextFindHistoryTest, DropsTheOldestPastTwentyFive) {
  // Adds s0 to s25, one more than fits, so s0 falls out.
  for (int i = 0; i < 26; ++i) history.addFindHistoryItem(search(fromUtf8("s" + std::to_string(i))));
  const Value::Array entries = stored();
  ASSERT_EQ(entries.size(), 25u);
  EXPECT_EQ(QVTextFindParams(entries.front()).findValue, u"s1");
  EXPECT_EQ(QVTextFindParams(entries.back()).findValue, u"s25");
}

TEST_F(QVTextFindHistoryTest, RereadsTheStoreBeforeAdding) {
  QVTextFindHistory other(defaults);
  // The fixture's history was built before this write. Adding from its stale list would overwrite
  // "elsewhere" and leave one entry.
  other.addFindHistoryItem(search(u"elsewhere"));
  history.addFindHistoryItem(search(u"here"));
  EXPECT_EQ(stored().size(), 2u);
}

TEST_F(QVTextFindHistoryTest, ReadsAMissingOrMistypedKeyAsEmpty) {
  defaults->set(u"AppSearchHistory", Value(u"not a list"));
  history.readFromPreferences();
  EXPECT_TRUE(history.list().empty());

  // An entry without "find" counts as the empty find text.
  defaults->set(u"AppSearchHistory", Value(Value::Array{Value(Value::Dictionary{{u"type", Value(1)}})}));
  history.addFindHistoryItem(search(u""));
  EXPECT_EQ(stored().size(), 1u);

  history.clearAll();
  EXPECT_FALSE(defaults->exists(u"AppSearchHistory"));
  // clearAll() removes the stored key; the list already in memory keeps its entry.
  EXPECT_EQ(history.list().size(), 1u);
}

}  // namespace
}  // namespace qv::editor
