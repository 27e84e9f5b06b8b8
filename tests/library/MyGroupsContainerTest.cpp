/*
 * Covers the container of a user's groups inside MyLibrary: creation from templates, change
 * notices, loading and duplicates. The fixture gives the built-in groups to the library as
 * templates before each test, because addNewItem looks them up there. A counter on the same
 * library separates the calls that send a notice from those, such as load, that do not.
 */
#include "library/MyGroupsContainer.h"

#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/BaseCleaners.h"
#include "library/BaseLibrary.h"
#include "library/MyLibrary.h"

namespace qv {
namespace {

class MyGroupsContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library.setGroupTemplates(
        BaseLibrary(std::make_shared<BaseCleaners>()).builtinGroupsExceptLibrary());
  }
  MyLibrary library{std::nullopt};
  // Must follow library, which it is constructed from. Members are destroyed in reverse order, so
  // it also stops observing first.
  testing::LibraryChangeCounter engine{library};
};

TEST_F(MyGroupsContainerTest, NewGroupsStartFromATemplateByIdOrName) {
  EXPECT_TRUE(library.groups().contentsChanged());  // a new container
  auto byId = library.addNewItem(LibraryItemType::group, u"Mail", u"##Email");
  auto byName = library.addNewItem(LibraryItemType::group, u"Mail", u"Email");
  // An unknown template is no error and gives an empty group, and an empty name becomes
  // "Untitled".
  auto none = library.addNewItem(LibraryItemType::group, u"", u"No such template");
  EXPECT_EQ(library.group(byId)->items().size(), 18u);
  EXPECT_EQ(library.group(byName)->items().size(), 18u);
  EXPECT_EQ(library.group(byName)->name(), u"Mail 2");
  EXPECT_TRUE(library.group(none)->items().empty());
  EXPECT_EQ(library.group(none)->name(), u"Untitled");
  EXPECT_EQ(engine.calls, 3);
  // The type none creates nothing and answers with an empty uuid.
  EXPECT_EQ(library.addNewItem(LibraryItemType::none, u"Nothing"), u"");
  EXPECT_EQ(library.templateNames().front(), u"Standard");
}

TEST_F(MyGroupsContainerTest, EachRemovalAndEachAddReportsOnce) {
  auto& groups = library.groups();
  groups.add({std::make_shared<MyGroup>(u"a", u"1"), std::make_shared<MyGroup>(u"b", u"2")});
  EXPECT_EQ(engine.calls, 1);
  // One call is one notice, whether it adds two groups or none. The cleaners container differs:
  // its add is silent.
  groups.add({});
  EXPECT_EQ(engine.calls, 2);
  // Removal sends a notice per group found: 1 and 2 count, the unknown 3 does not, so the total
  // goes from 2 to 4.
  groups.remove({u"1", u"3", u"2"});
  EXPECT_EQ(engine.calls, 4);
  EXPECT_TRUE(groups.items().empty());
}

TEST_F(MyGroupsContainerTest, LoadKeepsFileKeysAndIgnoresMalformedDictionaries) {
  auto& groups = library.groups();
  groups.store(std::make_shared<MyGroup>(u"Kept", u"K"));
  Value::Dictionary withString{{u"A", Value(u"text")}};
  // A value that is not a dictionary refuses the whole load and leaves the current contents alone.
  EXPECT_FALSE(groups.load(&withString));
  EXPECT_TRUE(groups.contains(u"K"));

  Value::Dictionary stored{
      {u"FILE-KEY", Value(MyGroup(u"b", u"OWN-UUID").groupExportDictionary(true))},
      {u"NO-UUID", Value(Value::Dictionary{{u"name", Value(u"x")}})},
      {u"Z", Value(MyGroup(u"B", u"Z").groupExportDictionary(true))},
      {u"Y", Value(MyGroup(u"a", u"Y").groupExportDictionary(true))},
  };
  const int callsBefore = engine.calls;
  // The entry without a uuid makes the result false, but the other three still replace what was
  // there, so K is gone.
  EXPECT_FALSE(groups.load(&stored));
  EXPECT_EQ(engine.calls, callsBefore);
  EXPECT_FALSE(groups.contains(u"K"));
  // A group is filed under its key from the file even when its own uuid differs, and export writes
  // that same key again.
  EXPECT_EQ(groups.group(u"FILE-KEY")->uuid(), u"OWN-UUID");
  EXPECT_TRUE(groups.exportDictionary().contains(u"FILE-KEY"));
  auto sorted = groups.sortedGroups();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].name(), u"B");
  EXPECT_EQ(sorted[1].name(), u"a");
  EXPECT_EQ(sorted[2].name(), u"b");
}

TEST_F(MyGroupsContainerTest, DuplicateCopiesEntriesUnderANewUuid) {
  auto source = library.addNewItem(LibraryItemType::group, u"Mail", u"##Email");
  auto copy = library.duplicateItem(source);
  ASSERT_TRUE(copy);
  EXPECT_NE(*copy, source);
  EXPECT_EQ(library.group(*copy)->name(), u"Mail 2");
  EXPECT_EQ(library.group(*copy)->items(), library.group(source)->items());
}

}  // namespace
}  // namespace qv
