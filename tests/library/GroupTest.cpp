/*
 * Pins down Group as a value: its encoded form, comparison, sorting and search, along with the raw
 * numbers of colours and types and the names of built-in groups. Encoding and decoding give back
 * an equal group except for the star, and one bad field refuses the whole group. Tests of
 * localized names steer the string table through QV_RESOURCE_DIR and follow each change of it with
 * reloadAll().
 */
#include "library/Group.h"

#include <gtest/gtest.h>

#include "library/IGroupNameInfo.h"
#include "platform/StringTable.h"

namespace qv {
namespace {

// Holds one item of each type. The first has both a star and a colour, so a round trip can show
// one lost and the other kept.
Group sampleGroup() {
  GroupItem starred = makeTokenItem(u"#UPPERCASE", u"Uppercase", u"All capitals");
  starred.starred = true;
  starred.colorTag = GroupItem::ItemColor::blue;
  return Group(u"Sample", u"ABC", {starred, makeLabelItem(u"Section"), makeSeparatorItem()});
}

TEST(Group, KeyedFormRoundTripsAndNeverKeepsTheStar) {
  const Group group = sampleGroup();
  auto decoded = Group::decode(group.encode());
  ASSERT_TRUE(decoded);
  const Group& back = *decoded;
  EXPECT_FALSE(back.items()[0].starred);
  EXPECT_EQ(back.items()[0].colorTag, GroupItem::ItemColor::blue);
  EXPECT_FALSE(back == group);  // only the star differs
  Group unstarred = group;
  // This is a copy, so the cleared star reaches the group only through setItems.
  auto items = unstarred.items();
  items[0].starred = false;
  unstarred.setItems(items);
  EXPECT_EQ(back, unstarred);
}

TEST(Group, DecodingFailsWholeOnAnyMissingOrMalformedKey) {
  const Value good = sampleGroup().encode();
  // Damages one field of item 1, the label, in a copy of the good encoding. Passing nullopt erases
  // the key instead of replacing its value.
  auto withItemField = [&](StringView key, std::optional<Value> value) {
    Value changed = good;
    Value& item = (*changed.find(u"items")->array())[1];
    if (value) {
      (*item.dictionary())[String(key)] = *value;
    } else {
      item.dictionary()->erase(String(key));
    }
    return changed;
  };
  // Colours run from 0 to 7 and types end at separator, 2, so 8 and 3 are the first numbers past
  // the valid ones. The last two cases show that text and booleans are not converted to numbers.
  struct Case {
    const char* what;
    Value encoded;
  } cases[] = {
      {"not a dictionary", Value(u"group")},
      {"missing name", [&] { Value v = good; v.dictionary()->erase(u"name"); return v; }()},
      {"items not an array", [&] { Value v = good; (*v.dictionary())[u"items"] = Value(u"x"); return v; }()},
      {"item without desc", withItemField(u"desc", std::nullopt)},
      {"type names no case", withItemField(u"type", Value(3))},
      {"colour names no case", withItemField(u"color_tag", Value(8))},
      {"type as text", withItemField(u"type", Value(u"1"))},
      {"type as bool", withItemField(u"type", Value(true))},
  };
  for (const auto& c : cases) {
    auto decoded = Group::decode(c.encoded);
    EXPECT_FALSE(decoded) << c.what;
  }
}

TEST(Group, ItemsCompareByNameInCodePointOrder) {
  // The two items differ in type and value but neither sorts first, so the order depends on the
  // name alone.
  const GroupItem label = makeLabelItem(u"Same");
  const GroupItem token = makeTokenItem(u"#X", u"Same", u"");
  EXPECT_FALSE(label < token);
  EXPECT_FALSE(token < label);
  // B is U+0042 and a is U+0061, so upper case comes before lower case.
  EXPECT_TRUE(makeLabelItem(u"B") < makeLabelItem(u"a"));
  // A decomposed accent equals the composed one.
  EXPECT_FALSE(makeLabelItem(u"e\u0301") < makeLabelItem(u"\u00e9"));
  EXPECT_FALSE(makeLabelItem(u"\u00e9") < makeLabelItem(u"e\u0301"));
  // Above the BMP sorts after U+FFFD, as code points do.
  EXPECT_TRUE(makeLabelItem(u"\uFFFD") < makeLabelItem(u"\U0001F600"));
}

TEST(Group, SearchMatchesTokenEntriesByAnyWordIgnoringCase) {
  const Group group(u"G", u"G",
                    {makeTokenItem(u"#A", u"Remove Spaces", u""), makeLabelItem(u"Spaces"),
                     makeSeparatorItem(), makeTokenItem(u"#B", u"Quote Text", u""),
                     makeTokenItem(u"#C", u"Wrap", u"")});
  // An empty query filters nothing and keeps even the label and the separator, whereas a query of
  // blanks alone has no words and finds nothing.
  EXPECT_EQ(itemsMatching(group, u"").size(), 5u);
  EXPECT_TRUE(itemsMatching(group, u"  \t ").empty());
  // One matching word is enough: SPACES finds #A and text finds #B. The label named Spaces is left
  // out because it is not a token entry.
  auto found = itemsMatching(group, u"SPACES text");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].value, u"#A");
  EXPECT_EQ(found[1].value, u"#B");
}

TEST(Group, ColourTagsAreTheEightCasesNamedByTheirKeys) {
  // With no resources to read, each name comes back as its key, so the check does not depend on a
  // translation.
  setenv("QV_RESOURCE_DIR", "/nonexistent", 1);
  platform::StringTable::reloadAll();
  const char16_t* keys[] = {u"Automatic", u"Red", u"Green", u"Blue", u"Orange", u"Yellow", u"Brown", u"Purple"};
  for (int64_t raw = 0; raw < 8; ++raw) {
    ASSERT_TRUE(groupItemColor(raw)) << raw;
    EXPECT_EQ(localizedName(*groupItemColor(raw)), keys[raw]);
  }
  EXPECT_FALSE(groupItemColor(8));
  EXPECT_FALSE(groupItemColor(-1));
  EXPECT_FALSE(groupItemType(3));
  // The environment and the string table are shared by the whole process, so both are put back for
  // later tests.
  unsetenv("QV_RESOURCE_DIR");
  platform::StringTable::reloadAll();
}

TEST(Group, BuiltinGroupNamesFallBackToTheId) {
  EXPECT_EQ(IGroupNameInfo::builtinGroupID(BuiltinGroup::library), u"##Library");
  EXPECT_EQ(IGroupNameInfo::builtinGroupID(BuiltinGroup::basic), u"##Basic");
  setenv("QV_RESOURCE_DIR", "/nonexistent", 1);
  platform::StringTable::reloadAll();
  EXPECT_EQ(IGroupNameInfo::localizedBuiltinGroupName(BuiltinGroup::standard), u"##Standard");
  unsetenv("QV_RESOURCE_DIR");
  platform::StringTable::reloadAll();
  EXPECT_EQ(IGroupNameInfo::localizedBuiltinGroupName(BuiltinGroup::standard), u"Standard");
}

}  // namespace
}  // namespace qv
