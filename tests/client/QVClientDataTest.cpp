/*
 * Feeds sample shared data to the client's store and checks the lookups built on it: token to
 * name, name to token, groups by name or id, and lists of group names. The lookups also answer
 * before the first update, with the input itself or an empty list. A later update replaces the
 * rows of the groups but keeps names already learned.
 */
#include "client/QVClientData.h"

#include <gtest/gtest.h>

#include "client/ClientTestSupport.h"

namespace qv {
namespace {

// A missing group and an empty one both give an empty vector, so the test for an unknown group
// compares with nullopt directly.
std::vector<String> tokensOf(const std::optional<Group>& group) {
  std::vector<String> tokens;
  if (group) {
    for (const GroupItem& item : group->items()) tokens.push_back(clientToken(item));
  }
  return tokens;
}

TEST(QVClientData, AnswersNamesAndTokensWithEveryLabelNamedByItsOwnText) {
  QVClientData data;
  EXPECT_EQ(data.name(u"#SCRUB"), u"#SCRUB");  // before any data
  data.update(test::sampleSharedData());
  // An unknown token comes back unchanged, and so does a label token with no text after the colon.
  // Other labels give the text after it.
  const std::pair<String, String> cases[] = {
      {u"#SCRUB", u"Scrub"},
      {u"U-2", u"Wipe"},
      {u"#LABEL:HTML Cleaners", u"HTML Cleaners"},
      {u"#LABEL:Deprecated", u"Deprecated"},
      {u"#SPACER", u"-"},
      {u"#NOPE", u"#NOPE"},
      {u"#LABEL:My Cleaners", u"My Cleaners"},  // the label the groups add
      {u"#LABEL:", u"#LABEL:"},
  };
  for (const auto& [token, name] : cases) EXPECT_EQ(data.name(token), name) << toUtf8(token);
  // The reverse lookup falls back in the same way: "zzz" has no token and returns as it is.
  EXPECT_EQ(data.token(u"Tidy"), u"U-1");
  EXPECT_EQ(data.token(u"Deprecated"), u"#LABEL:Deprecated");
  EXPECT_EQ(data.token(u"zzz"), u"zzz");
  EXPECT_EQ(data.tokenInfo().tokens.at(u"U-1").desc, u"tidies");
}

TEST(QVClientData, StandardAndLibraryEndWithTheUserCleanersUnderALabel) {
  QVClientData data;
  data.update(test::sampleSharedData());
  const std::vector<String> userRows = {u"#LABEL:My Cleaners", u"U-1", u"U-2"};
  // The group's own two rows come first, then the label and the user's cleaners, five rows in all.
  std::vector<String> standard = {u"#SCRUB", u"#UPPERCASE"};
  standard.insert(standard.end(), userRows.begin(), userRows.end());
  EXPECT_EQ(tokensOf(data.groupNamed(u"##Standard")), standard);  // an id works as a name
  EXPECT_EQ(tokensOf(data.groupNamed(u"Standard")), standard);
  const std::vector<String> library = tokensOf(data.groupWithID(u"##Library"));
  // Only the last three Library rows are compared, as many as userRows has.
  EXPECT_EQ(std::vector<String>(library.end() - 3, library.end()), userRows);
  EXPECT_EQ(tokensOf(data.groupNamed(u"Email")), std::vector<String>{u"#QUOTE_TEXT"});
  EXPECT_EQ(tokensOf(data.groupNamed(u"Mine")), std::vector<String>{u"U-1"});
  EXPECT_EQ(data.groupNamed(u"Nope"), std::nullopt);
  // A built-in group the data lacks is an empty group of its id.
  const Group basic = data.group(BuiltinGroup::basic);
  EXPECT_EQ(basic.uuid(), u"##Basic");
  EXPECT_TRUE(basic.items().empty());
}

TEST(QVClientData, ListsGroupNamesByLimit) {
  QVClientData data;
  EXPECT_TRUE(data.grouplist(QVGroupType::all).empty());
  data.update(test::sampleSharedData());
  // My Cleaners counts as built in although it lists the user's cleaners; only Mine is a user
  // group. The third limit drops just Library from the second list.
  const std::pair<QVGroupType, std::vector<String>> cases[] = {
      {QVGroupType::all, {u"Standard", u"Email", u"Library", u"My Cleaners", u"Mine"}},
      {QVGroupType::builtin, {u"Standard", u"Email", u"Library", u"My Cleaners"}},
      {QVGroupType::builtinWithoutLibrary, {u"Standard", u"Email", u"My Cleaners"}},
      {QVGroupType::user, {u"Mine"}},
  };
  for (const auto& [limit, names] : cases) EXPECT_EQ(data.grouplist(limit), names) << static_cast<int>(limit);
}

TEST(QVClientData, KeepsTheNamesOfADeletedCleanerWhileItsRowsGo) {
  QVClientData data;
  data.update(test::sampleSharedData());
  // The new data has U-1 as its only user cleaner. U-2 must still resolve in both directions,
  // while the ##Custom group loses its row.
  data.update(test::sampleSharedData({makeTokenItem(u"U-1", u"Tidy", u"tidies")}));
  EXPECT_EQ(data.name(u"U-2"), u"Wipe");
  EXPECT_EQ(data.token(u"Wipe"), u"U-2");
  EXPECT_EQ(tokensOf(data.groupNamed(u"##Custom")), std::vector<String>{u"U-1"});
}

}  // namespace
}  // namespace qv
