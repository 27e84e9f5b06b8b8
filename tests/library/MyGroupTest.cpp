/*
 * Checks the dictionary form of a user's group and how leniently it is read back. The export holds
 * the items twice, as a plain list of tokens and as a rich list of fields, and groupFromDictionary
 * turns to the plain list only when the rich one yields nothing. Where Group::decode refuses
 * everything over one bad field, this reader skips bad items and insists only on a text name and
 * uuid.
 */
#include "library/MyGroup.h"

#include <gtest/gtest.h>

#include "library/GroupItem.h"

namespace qv {
namespace {

Value::Dictionary richEntryOf(std::initializer_list<std::pair<const String, Value>> fields) {
  return Value::Dictionary(fields);
}

TEST(MyGroup, RichFormRoundTripsLabelsSeparatorsAndColours) {
  GroupItem token = makeTokenItem(u"#NETTEXT", u"Net Text", u"desc");
  token.colorTag = GroupItem::ItemColor::purple;
  MyGroup group(u"Mine", u"U-1", {token, makeLabelItem(u"Part"), makeSeparatorItem()});
  Value form(group.groupExportDictionary(true));
  EXPECT_EQ(*form.find(u"datatype"), Value(u"group"));
  // The plain list has one string per item and no room for more: the label's text "Part" and the
  // token's colour survive only in the rich list.
  EXPECT_EQ(*form.find(u"list"),
            Value(Value::Array{Value(u"#NETTEXT"), Value(u"#LABEL:"), Value(u"#SPACER")}));
  auto back = groupFromDictionary(&form);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, group);
  EXPECT_EQ(back->items()[2].value, u"-");
  EXPECT_EQ(back->items()[2].name, u"-");

  // Without the rich list a label loses its text.
  form.dictionary()->erase(u"richlist");
  back = groupFromDictionary(&form);
  EXPECT_EQ(back->items()[1].type, GroupItem::ItemType::label);
  EXPECT_EQ(back->items()[1].name, u"");
  // The token's name is not in the plain list either, and the reader leaves it empty instead of
  // looking it up.
  EXPECT_EQ(back->items()[0].name, u"");
}

TEST(MyGroup, ReadsTheRichListFirstAndThePlainListOnlyWhenItGivesNothing) {
  Value::Dictionary form{{u"name", Value(u"G")}, {u"uuid", Value(u"1")},
                         {u"list", Value(Value::Array{Value(u"#A"), Value(u"#LABEL:x#LABEL:y"), Value(5)})}};
  form[u"richlist"] = Value(Value::Array{Value(richEntryOf({{u"value", Value(u"#R")}}))});
  Value withRich(form);
  auto group = groupFromDictionary(&withRich);
  // The two lists are not merged, or #A and the label would be here as well.
  ASSERT_EQ(group->items().size(), 1u);
  EXPECT_EQ(group->items()[0].value, u"#R");

  // Unusable rich elements are skipped; with none left the plain list is read.
  form[u"richlist"] = Value(Value::Array{Value(u"text"),
                                         Value(richEntryOf({{u"value", Value(1)}}))});
  Value withUnusable(form);
  group = groupFromDictionary(&withUnusable);
  ASSERT_EQ(group->items().size(), 2u);  // the number 5 in "list" is skipped
  EXPECT_EQ(group->items()[1].type, GroupItem::ItemType::label);
  // Every #LABEL: marker is removed, not just the leading one, so "#LABEL:x#LABEL:y" becomes "xy".
  EXPECT_EQ(group->items()[1].name, u"xy");
}

TEST(MyGroup, RichEntryFallsBackToTokenAndAutomatic) {
  // Type and colour are read from decimal text. Numbers out of range (7 and 9), words, an empty
  // string and a leading space fall back to token and 0, while a plus sign is accepted, so "+5"
  // gives 5.
  struct Case {
    const char16_t* type;
    const char16_t* color;
    GroupItem::ItemType wantType;
    int64_t wantColor;
  } cases[] = {
      {u"1", u"4", GroupItem::ItemType::label, 4},
      {u"7", u"9", GroupItem::ItemType::token, 0},
      {u"two", u"red", GroupItem::ItemType::token, 0},
      {u" 2", u"", GroupItem::ItemType::token, 0},
      {u"2", u"+5", GroupItem::ItemType::separator, 5},
  };
  for (const auto& c : cases) {
    auto item = itemFromRichEntry({{u"type", Value(c.type)}, {u"color_tag", Value(c.color)}});
    EXPECT_EQ(item.type, c.wantType) << toUtf8(c.type);
    EXPECT_EQ(static_cast<int64_t>(item.colorTag), c.wantColor) << toUtf8(c.color);
    EXPECT_FALSE(item.starred);
  }
}

TEST(MyGroup, RefusesFormsWithoutTextNameAndUuid) {
  EXPECT_FALSE(groupFromDictionary(nullptr));
  // In turn: no uuid, a uuid that is a number, and a value that is no dictionary.
  for (const Value& form : {Value(Value::Dictionary{{u"name", Value(u"G")}}),
                            Value(Value::Dictionary{{u"name", Value(u"G")}, {u"uuid", Value(3)}}),
                            Value(u"not a dictionary")}) {
    EXPECT_FALSE(groupFromDictionary(&form));
  }
  // Another kind of record that carries both still reads as a group.
  Value cleanerLike(Value::Dictionary{{u"name", Value(u"G")}, {u"uuid", Value(u"1")},
                                      {u"datatype", Value(u"cleaner")}, {u"list", Value(u"x")}});
  // The datatype is not consulted, and a "list" that holds text instead of an array counts as
  // having no items.
  auto group = groupFromDictionary(&cleanerLike);
  ASSERT_TRUE(group);
  EXPECT_TRUE(group->items().empty());
  EXPECT_TRUE(MyGroup(u"P", u"0000").isBlankUUID());
}

}  // namespace
}  // namespace qv
