/*
 * Checks how the built-in library combines its fixed groups with whatever cleaner table it is
 * given. Lookups and the library group go through the BuiltinCleanerTable passed at construction,
 * while the twelve category groups come out full even over an empty table. The two small tables
 * defined here, one knowing a single cleaner and one knowing none, make that split visible. The
 * last test turns to the process-wide favorites and recents groups and expects both to be empty.
 */
#include "library/BaseLibrary.h"

#include <gtest/gtest.h>

#include <set>

#include "library/FavoritesAndRecents.h"

namespace qv {
namespace {

// The order lists four entries, but cleaner() can answer for only one of them. #NOT_IN_TABLE is
// there to be dropped when the library group is built, the label and the spacer to be kept.
class TableOfTwo final : public BuiltinCleanerTable {
 public:
  CleanerPtr cleaner(const String& tokenOrName) const override {
    if (tokenOrName == u"#NETTEXT" || tokenOrName == u"Internet Text")
      return std::make_shared<NCleaner>(u"#NETTEXT", u"Internet Text", u"For mail", nullptr);
    return nullptr;
  }
  const std::vector<String>& order() const override { return order_; }

 private:
  std::vector<String> order_ = {u"#LABEL:Basics", u"#NETTEXT", u"#NOT_IN_TABLE", u"#SPACER"};
};

class EmptyTable final : public BuiltinCleanerTable {
 public:
  CleanerPtr cleaner(const String&) const override { return nullptr; }
  const std::vector<String>& order() const override {
    // order() returns a reference, so the empty list has to outlive the call.
    static const std::vector<String> none;
    return none;
  }
};

TEST(BaseLibrary, BuildsTheTwelveGroupsInOrder) {
  BaseLibrary library(std::make_shared<EmptyTable>());
  const auto& groups = library.builtinGroups();
  // Each count takes in the separators as well as the tokens, because it is compared with the size
  // of items().
  const std::vector<std::pair<const char16_t*, size_t>> expected = {
      {u"##Standard", 20}, {u"##Email", 18},         {u"##Typographical", 8},
      {u"##CaseConversions", 9}, {u"##TextQuoting", 7}, {u"##Dates", 8},
      {u"##RemoveExtraneous", 16}, {u"##ParagraphRulers", 6}, {u"##Markdown", 6},
      {u"##HTML", 38}, {u"##BBCodes", 17}, {u"##Plist", 8}};
  // The loop indexes expected with the same i, so a differing count must end the test before it
  // reads past the end.
  ASSERT_EQ(groups.size(), expected.size());
  for (size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i]->uuid(), expected[i].first);
    EXPECT_EQ(groups[i]->items().size(), expected[i].second) << toUtf8(expected[i].first);
    for (const auto& item : groups[i]->items()) {
      if (item.type == GroupItem::ItemType::separator) {
        EXPECT_EQ(item.value, u"-");
        EXPECT_EQ(item.name, u"-");
      }
    }
  }
  EXPECT_EQ(library.builtinGroupsExceptLibrary().size(), 12u);

  std::set<String> htmlTokens;
  int separators = 0;
  // Index 9 is ##HTML in the table above. Its 38 items are 3 separators and 35 tokens, and an
  // insert that reports false gives away a token listed twice.
  for (const auto& item : groups[9]->items()) {
    if (item.type == GroupItem::ItemType::separator) {
      ++separators;
    } else {
      EXPECT_TRUE(htmlTokens.insert(item.value).second) << toUtf8(item.value);
    }
  }
  EXPECT_EQ(separators, 3);
}

TEST(BaseLibrary, NamesTokenEntriesFromTheTokenTables) {
  BaseLibrary library(std::make_shared<EmptyTable>());
  const GroupItem& scrub = library.builtinGroups()[0]->items()[0];
  EXPECT_EQ(scrub.value, u"#SCRUB");
  EXPECT_EQ(scrub.name, u"Scrub");
  EXPECT_FALSE(scrub.desc.empty());
  EXPECT_EQ(BaseGroups::tokenName(u"#NO_SUCH_TOKEN"), u"#NO_SUCH_TOKEN");
}

TEST(BaseLibrary, ResolvesTokensAndAliasesThroughItsTable) {
  BaseLibrary library(std::make_shared<TableOfTwo>());
  // TableOfTwo does not know the "Convert to" wording, so finding it shows that BaseLibrary maps
  // an alias to its token, ignoring case, before it asks the table. "Internet Text" is matched by
  // the table itself.
  for (const char16_t* asked : {u"#NETTEXT", u"Convert to Internet Friendly Text",
                                u"CONVERT TO internet friendly text", u"Internet Text"}) {
    auto found = library.cleaner(asked);
    ASSERT_TRUE(found) << toUtf8(asked);
    EXPECT_EQ(found->token(), u"#NETTEXT");
  }
  // Tokens, unlike the alias, must match in case.
  EXPECT_FALSE(library.cleaner(u"#nettext"));
  EXPECT_FALSE(BaseLibrary(std::make_shared<EmptyTable>()).cleaner(u"#NETTEXT"));
}

TEST(BaseLibrary, LibraryGroupKeepsLabelsAndTheTokensTheTableKnows) {
  BaseLibrary library(std::make_shared<TableOfTwo>());
  auto group = library.builtinCleanerList();
  EXPECT_EQ(group->uuid(), u"##Library");
  EXPECT_EQ(group->name(), u"Library");
  // Four ordered entries give three items: the label without its #LABEL: prefix, the one known
  // token, and the spacer as a separator.
  ASSERT_EQ(group->items().size(), 3u);
  EXPECT_EQ(group->items()[0].name, u"Basics");
  EXPECT_EQ(group->items()[1].name, u"Internet Text");
  EXPECT_EQ(group->items()[1].desc, u"For mail");
  EXPECT_EQ(group->items()[2].type, GroupItem::ItemType::separator);
  EXPECT_TRUE(BaseLibrary(std::make_shared<EmptyTable>()).builtinCleanerList()->items().empty());
}

TEST(FavoritesAndRecents, AreTwoEmptySharedGroups) {
  auto& shared = FavoritesAndRecents::shared();
  EXPECT_EQ(&shared, &FavoritesAndRecents::shared());
  EXPECT_EQ(shared.favoritesGroup.uuid(), u"##Favorites");
  EXPECT_EQ(shared.recentsGroup.uuid(), u"##Recents");
  EXPECT_TRUE(shared.favoritesGroup.items().empty());
  EXPECT_TRUE(shared.recentsGroup.items().empty());
}

}  // namespace
}  // namespace qv
