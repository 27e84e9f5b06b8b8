/*
 * Turns stored group records into MyGroup objects and hex colours into tag colours. makeGroup
 * reads a plain list of tokens or a rich list of dictionaries, and the rich list comes first when
 * both are stored. Names that a record lacks are looked up in the importer's map, then with the
 * client. The colour table serves the older rich entries, which store hex text where newer ones
 * store a tag number.
 */
#include <gtest/gtest.h>

#include "helpers/KQStringUtil.h"
#include "import/ColorLookup.h"
#include "import/QVCleanerImporter.h"
#include "library/GroupItem.h"

namespace qv {
namespace {

using Color = GroupItem::ItemColor;

// The client's names: a token it does not hold is its own name.
class FakeNames final : public TokenNameLookup {
 public:
  // Returning the token itself for an unknown name lets a test see that both lookups came up
  // empty.
  String nameFor(const String& token) const override { return token == u"#CLIENT" ? u"From client" : token; }
  String tokenFor(const String& name) const override { return name; }
};

Value::Dictionary dict(std::initializer_list<std::pair<const String, Value>> entries) { return entries; }

Value strings(std::initializer_list<StringView> texts) {
  Value::Array array;
  for (StringView text : texts) array.emplace_back(text);
  return Value(std::move(array));
}

Value::Dictionary groupRecord(std::initializer_list<std::pair<const String, Value>> entries) {
  // Starts with the uuid and name that makeGroup insists on. Entries from the caller replace these
  // defaults where the keys are the same.
  Value::Dictionary record{{u"uuid", Value(u"G1")}, {u"name", Value(u"Group")}};
  for (const auto& [key, value] : entries) record.insert_or_assign(key, value);
  return record;
}

GroupItem colored(GroupItem item, Color color) {
  item.colorTag = color;
  return item;
}

std::vector<GroupItem> itemsOf(const Value::Dictionary& record, const QVCleanerImporter::CleanerNameLookup& lookup = {}) {
  const MyGroupPtr group = QVCleanerImporter::makeGroup(&record, lookup, FakeNames());
  // This check does not stop the test, so the null case is handled below and gives an empty list.
  // The failure has been recorded by then, so it cannot pass for a group without items.
  EXPECT_NE(group, nullptr);
  return group ? group->items() : std::vector<GroupItem>{};
}

// The three names show the order of lookup: "Tok" comes from the map, "From client" from the
// client, and #OTHER is known to neither and serves as its own name.
TEST(QVCleanerImporterGroup, ReadsPlainListsOfTokens) {
  EXPECT_EQ(itemsOf(groupRecord({{u"list", strings({u"#LABEL:Hdr", u"#TOK", u"#SPACER", u"#CLIENT", u"#OTHER"})}}),
                    {{u"#TOK", u"Tok"}}),
            (std::vector<GroupItem>{makeLabelItem(u"Hdr"), makeTokenItem(u"#TOK", u"Tok", {}), makeSeparatorItem(),
                                    makeTokenItem(u"#CLIENT", u"From client", {}),
                                    makeTokenItem(u"#OTHER", u"#OTHER", {})}));
  // The label marker is removed wherever it occurs, not just at the start, so "#LABEL:a#LABEL:b"
  // gives "ab".
  EXPECT_EQ(itemsOf(groupRecord({{u"list", strings({u"#LABEL:a#LABEL:b"})}})),
            std::vector<GroupItem>{makeLabelItem(u"ab")});
  // An empty rich list wins over the plain list; a list that is not all text gives nothing.
  EXPECT_TRUE(itemsOf(groupRecord({{u"richlist", Value(Value::Array{})}, {u"list", strings({u"#A"})}})).empty());
  EXPECT_TRUE(itemsOf(groupRecord({{u"list", Value(Value::Array{Value(u"#A"), Value(3)})}})).empty());
}

// Type 0 is a token, 1 a label and 2 a separator, and colours run from 0 to 7. An entry with a
// number outside these ranges is dropped alone; the entries around it are kept in order.
TEST(QVCleanerImporterGroup, ReadsFullRichEntriesWithNumbersAsNumbersOrDecimalText) {
  auto full = [](Value type, Value color, StringView value = u"#LABEL:", StringView name = u"Hdr") {
    return Value(dict({{u"type", std::move(type)},
                       {u"value", Value(value)},
                       {u"name", Value(name)},
                       {u"desc", Value(u"")},
                       {u"color_tag", std::move(color)}}));
  };
  const Value::Array richList{
      full(Value(u"1"), Value(u"3")),                  // as the current writer stores it
      full(Value(0), Value(2), u"#T", u"T"),           // as numbers
      full(Value(3), Value(0)),                        // no such type: dropped
      full(Value(u"0"), Value(u"-1")),                 // no such colour: dropped
      full(Value(u"0"), Value(u"8")),                  // no such colour: dropped
      full(Value(2), Value(0), u"-", u"-"),
  };
  EXPECT_EQ(itemsOf(groupRecord({{u"richlist", Value(richList)}})),
            (std::vector<GroupItem>{colored(makeLabelItem(u"Hdr"), Color::blue),
                                    colored(makeTokenItem(u"#T", u"T", {}), Color::green), makeSeparatorItem()}));
}

// Both spellings, "hexcolor" and "hexColor", are read. A name stored in the entry wins over the
// map, so #B stays "Kept". A colour missing from the table, such as #123456, leaves the item
// uncoloured but does not drop it.
TEST(QVCleanerImporterGroup, ReadsOlderRichEntriesWithTheirHexColours) {
  const Value::Array richList{
      Value(dict({{u"token", Value(u"#A")}, {u"hexcolor", Value(u"#FF3B30")}})),
      Value(dict({{u"token", Value(u"#B")}, {u"hexColor", Value(u"#007AFF")}, {u"name", Value(u"Kept")}})),
      Value(dict({{u"token", Value(u"#CLIENT")}, {u"hexcolor", Value(u"#123456")}})),
      Value(dict({{u"token", Value(u"#LABEL:L")}})),
  };
  EXPECT_EQ(itemsOf(groupRecord({{u"richlist", Value(richList)}}), {{u"#A", u"Imported A"}, {u"#B", u"Imported B"}}),
            (std::vector<GroupItem>{colored(makeTokenItem(u"#A", u"Imported A", {}), Color::red),
                                    colored(makeTokenItem(u"#B", u"Kept", {}), Color::blue),
                                    makeTokenItem(u"#CLIENT", u"From client", {}), makeLabelItem(u"L")}));
}

// Both fields must be present and be text: a uuid stored as the number 7 is refused like a missing
// one. A null record is also answered with null.
TEST(QVCleanerImporterGroup, GivesNoGroupWithoutTextUuidAndName) {
  const Value::Dictionary records[] = {
      {},
      dict({{u"name", Value(u"G")}, {u"list", strings({u"#A"})}}),
      dict({{u"uuid", Value(u"G1")}}),
      dict({{u"uuid", Value(7)}, {u"name", Value(u"G")}}),
  };
  for (const Value::Dictionary& record : records) {
    EXPECT_EQ(QVCleanerImporter::makeGroup(&record, {}, FakeNames()), nullptr);
  }
  EXPECT_EQ(QVCleanerImporter::makeGroup(nullptr, {}, FakeNames()), nullptr);
}

// Writes a group and reads it back, with a label, tokens with and without a description, a
// separator and two colours. The names map is empty, so the names can only come from the written
// record.
TEST(QVCleanerImporterGroup, ReadsBackTheGroupsTheLibraryWrites) {
  const MyGroup group(u"Mine", u"G9",
                      {colored(makeLabelItem(u"Section"), Color::purple), makeTokenItem(u"#T", u"Name", u"About"),
                       makeSeparatorItem(), colored(makeTokenItem(u"#U", u"U", {}), Color::yellow)});
  const Value::Dictionary written = group.groupExportDictionary(true);
  const MyGroupPtr read = QVCleanerImporter::makeGroup(&written, {}, FakeNames());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, group);
}

// The expected hex text is computed from each tag's own colour, so changing a tag colour without
// updating the table fails here. The table has 8 entries, the seven tags and black.
TEST(ColorLookup, MapsEveryTagColourAndBlackToItsTag) {
  for (int raw = 1; raw <= 7; ++raw) {
    const auto tag = static_cast<Color>(raw);
    EXPECT_EQ(ColorLookup::shared().color(kq_hexColor(colorOf(tag))), tag) << raw;
  }
  EXPECT_EQ(ColorLookup::shared().table().size(), 8u);
  EXPECT_EQ(ColorLookup::shared().color(u"#000000"), Color::automatic);
  EXPECT_EQ(ColorLookup::shared().color(u"#ff3b30"), Color::automatic);  // exact text only
}

// Only the first entry survives: "9" lies beyond the highest tag, 7, and "red" is not a number.
// Bad entries are skipped without spoiling the rest of the table.
TEST(ColorLookup, LeavesOutEntriesThatNameNoTag) {
  const ColorLookup lookup = ColorLookup::fromTable(
      platform::StringTable::parse(R"("#111111" = "2"; "#222222" = "9"; "#333333" = "red";)"));
  EXPECT_EQ(lookup.table().size(), 1u);
  EXPECT_EQ(lookup.color(u"#111111"), Color::green);
}

}  // namespace
}  // namespace qv
