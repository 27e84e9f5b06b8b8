/*
 * Checks the rows offered for building a cleaner: the action kinds under their group headers,
 * followed by the cleaners of a library group. A small fake group stands in for the library with
 * one cleaner, one label and one separator. The tests then turn rows into atoms and check which
 * category each identifier falls into.
 */
#include "engine/CleanerActionManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/QVCleanerActionManager.h"

namespace qv {
namespace {

// Holds fixed items and answers its uuid for its name as well.
class FakeGroup : public IGroup {
 public:
  explicit FakeGroup(std::vector<GroupItem> items) : items_(std::move(items)) {}
  const String& uuid() const override { return uuid_; }
  const String& name() const override { return uuid_; }
  const std::vector<GroupItem>& items() const override { return items_; }

 private:
  String uuid_ = u"##Library";
  std::vector<GroupItem> items_;
};

const FakeGroup& library() {
  static const FakeGroup group({
      {GroupItem::ItemType::token, u"#SCRUB", u"Scrub", u"Runs the scrub cleaner."},
      {GroupItem::ItemType::label, u"#LABEL:", u"HTML Cleaners", u""},
      {GroupItem::ItemType::separator, u"", u"-", u""},
  });
  return group;
}

TEST(CleanerActionManager, ListsTheGroupedActionKindsThenTheCleaners) {
  const auto& manager = CleanerActionManager::shared();
  const std::vector<ActionInfo> actions = manager.items(ActionInfo::DataType::action, library());
  // The 47 rows are 10 group headers and 37 action kinds.
  ASSERT_EQ(actions.size(), 47u);
  EXPECT_EQ(actions.front(), ActionInfo::groupHeader(u"Text"));
  EXPECT_EQ(actions.back().value, u"runtime.workflow");
  EXPECT_EQ(std::count_if(actions.begin(), actions.end(), [](const ActionInfo& row) { return row.isGroup; }), 10);
  for (const ActionInfo& row : actions) {
    if (row.isGroup) continue;
    // Every kind is in the catalogue and titled from the table.
    EXPECT_EQ(QVCleanerActionManager::shared().actionsInfo().count(row.value), 1u) << toUtf8(row.value);
    // Catches a row whose title or description is no more than its own lookup key.
    EXPECT_NE(row.name, row.value);
    EXPECT_NE(row.description, row.value + u".description");
  }

  const std::vector<ActionInfo> all = manager.items(ActionInfo::DataType::all, library());
  // The 47 action rows, one "Cleaners" header at index 47, and the three library items from 48 on.
  ASSERT_EQ(all.size(), 48u + 3u);
  EXPECT_EQ(all[47], ActionInfo::groupHeader(u"Cleaners"));
  EXPECT_EQ(all[48], (ActionInfo{ActionInfo::DataType::cleaner, u"applycleaner.static", u"#SCRUB", false, u"Scrub",
                                 u"Runs the scrub cleaner."}));
  EXPECT_EQ(all[49].cleanerToken, u"#LABEL:");
  EXPECT_TRUE(all[49].isGroup);
  // The separator has an empty value in the group, so its row gets "#SPACER" as token. Labels and
  // separators both count as group rows.
  EXPECT_EQ(all[50].cleanerToken, u"#SPACER");
  EXPECT_TRUE(all[50].isGroup);
  // Asking for cleaners alone leaves out the "Cleaners" header, hence the start at 48.
  EXPECT_EQ(manager.items(ActionInfo::DataType::cleaner, library()),
            std::vector<ActionInfo>(all.begin() + 48, all.end()));
}

// A cleaner row puts its token into the atom's cleaner_name parameter, and a label row does the
// same.
TEST(CleanerActionManager, RowsMakeTheirAtoms) {
  const std::vector<ActionInfo> cleaners = CleanerActionManager::cleanerRows(library());
  const ActionAtomPtr scrub = cleaners[0].makeActionAtom();
  EXPECT_EQ(scrub->identifier(), u"applycleaner.static");
  EXPECT_EQ(scrub->stringParamWithKey(u"cleaner_name"), u"#SCRUB");
  EXPECT_EQ(cleaners[1].makeActionAtom()->stringParamWithKey(u"cleaner_name"), u"#LABEL:");

  // This kind is not an identifier of its own in the atom: it becomes "find" with type 1, and no
  // cleaner name is set.
  const ActionAtomPtr regex = ActionInfo::make(u"find.regex").makeActionAtom();
  EXPECT_EQ(regex->identifier(), u"find");
  EXPECT_EQ(regex->intParamWithKey(u"type"), 1);
  EXPECT_FALSE(regex->paramValueForKey(u"cleaner_name"));
}

// The order of the rules matters where an identifier fits several: "runtime.usernote" is a note
// before it is a runtime action, and "if.match.text.processlines" is conditional although it
// contains "text". What matches no rule gets the default.
TEST(ActionInfo, TheCategoryFollowsTheFirstMatchingRule) {
  const std::pair<StringView, ActionType> cases[] = {
      {u"runtime.usernote", ActionType::Note},
      {u"find.assignlinks", ActionType::Find},
      {u"style.text.color", ActionType::Style},
      {u"runtime.group", ActionType::Runtime},
      {u"if.match.text.processlines", ActionType::Conditional},
      {u"applycleaner.static", ActionType::Apply},
      {u"text.delete", ActionType::Default},
      {u"line.sort", ActionType::Default},
  };
  for (const auto& [identifier, category] : cases) {
    ActionInfo row;
    row.value = String(identifier);
    EXPECT_EQ(row.categoryColor(), category) << toUtf8(identifier);
  }
}

}  // namespace
}  // namespace qv
