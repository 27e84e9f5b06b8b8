/*
 * Checks how a batch list is read from its stored dictionary, from tab-separated text and from an
 * action atom, and how it is written back. The readers tolerate odd input by falling back to
 * defaults or dropping rows, and index operations ignore places outside the list. Section rows,
 * marked "__group" in column A, can sit in a list in memory but are dropped when one is read or
 * copied.
 */
#include "engine/CCBatchList.h"

#include <gtest/gtest.h>

#include "engine/QVActionAtom.h"

namespace qv {
namespace {

// Missing arguments become empty strings, so the dictionary holds all four column keys.
Value row(const char16_t* a, const char16_t* b = u"", const char16_t* c = u"", const char16_t* d = u"") {
  return Value(Value::Dictionary{{u"A", Value(a)}, {u"B", Value(b)}, {u"C", Value(c)}, {u"D", Value(d)}});
}

CCListItem item(const char16_t* a, const char16_t* b = u"", const char16_t* c = u"", const char16_t* d = u"") {
  return CCListItem(*row(a, b, c, d).dictionary());
}

// With no stored column count, an empty dictionary gives 2 columns and one that has only a name
// gives 1.
TEST(CCBatchList, StoredFormReadsLenientlyAndDropsSections) {
  EXPECT_EQ(CCBatchList(Value::Dictionary{}).numberOfCols, 2);
  CCBatchList named(Value::Dictionary{{u"list-name", Value(u"N")}});
  EXPECT_EQ(named.numberOfCols, 1);
  EXPECT_EQ(named.name, u"N");

  // A single row with a number in a column empties the whole list, the good row included.
  Value::Dictionary withNumber{{u"list", Value(Value::Array{row(u"a"), Value(Value::Dictionary{{u"A", Value(1)}})})}};
  EXPECT_TRUE(CCBatchList(withNumber).list.empty());

  // The section row goes and two rows remain. The last fills column D, so the computed count is 4
  // although B and C are empty there.
  Value::Dictionary stored{{u"list", Value(Value::Array{row(u"a", u"b"), row(u"__group", u"S"), row(u"c", u"", u"", u"d")})}};
  CCBatchList computed(stored);
  EXPECT_EQ(computed.count(), 2);
  EXPECT_EQ(computed.numberOfCols, 4);
  EXPECT_EQ(computed.dictionary().at(u"list").array()->size(), 2u);
  // A stored count beats the computed one, even though column D is in use.
  stored[u"numberOfCols"] = Value(3);
  EXPECT_EQ(CCBatchList(stored).numberOfCols, 3);

  // Writing the dictionary keeps the section, so both rows are there; copy drops it.
  CCBatchList withSection;
  withSection.list = {item(u"x"), CCListItem::groupItem()};
  EXPECT_EQ(withSection.dictionary().at(u"list").array()->size(), 2u);
  EXPECT_EQ(withSection.copy().count(), 1);
}

// Export leaves off empty columns at the end of a row but keeps a tab for each empty one before a
// filled one. Without that tab, b in column B would come back in A.
TEST(CCBatchList, TextFormKeepsEveryColumnInPlace) {
  CCBatchList list;
  list.list = {item(u"x"), item(u"x", u"y"), item(u"p", u"q", u"r", u"s")};
  EXPECT_EQ(list.exportData(), u"x\nx\ty\np\tq\tr\ts\n");

  // Rows with empty columns before filled ones come back unchanged.
  CCBatchList gaps;
  gaps.list = {item(u"", u"b"), item(u"x", u"", u"z"), item(u"1", u"2", u"", u"4")};
  CCBatchList back;
  back.importData(gaps.exportData(), false);
  ASSERT_EQ(back.count(), 3);
  for (int64_t i = 0; i < 3; ++i) EXPECT_EQ(back.list[i].dictionary(), gaps.list[i].dictionary()) << i;

  // The empty line makes no row, and the fifth field, g, has no column to go to and is dropped.
  back.importData(u"a\t\tb\n\nc\td\te\tf\tg", false);
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(back.list[0].dictionary(), item(u"a", u"", u"b").dictionary());
  EXPECT_EQ(back.list[1].dictionary(), item(u"c", u"d", u"e", u"f").dictionary());

  // With true the whole text becomes one more row, line breaks included, after the two already
  // there. With false the rows are replaced, so text of only line breaks empties the list.
  back.importData(u"w\r\nv", true);
  ASSERT_EQ(back.count(), 3);
  EXPECT_EQ(back.list[2].columnA, u"w\r\nv");
  back.importData(u"\n\n", false);
  EXPECT_EQ(back.count(), 0);
}

TEST(CCBatchList, IndexOperationsOutsideTheListChangeNothing) {
  CCListItem row = item(u"a", u"b", u"c", u"d");
  EXPECT_EQ(row[4], u"");
  EXPECT_EQ(row[-1], u"");
  row.setColumn(4, u"z");
  EXPECT_EQ(row.dictionary(), item(u"a", u"b", u"c", u"d").dictionary());

  CCBatchList list;
  for (const char16_t* a : {u"0", u"1", u"2", u"3", u"4"}) list.list.push_back(item(a));
  // The indexes refer to the list before the call: 0 and 2 go together, leaving 1, 3 and 4, and 9
  // is ignored.
  list.removeObjectsAtIndexes({0, 2, 9});
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.list[0].columnA, u"1");
  EXPECT_EQ(list.list[1].columnA, u"3");
  EXPECT_EQ(list.list[2].columnA, u"4");
  // An index equal to the count still appends; 9 is beyond that and is ignored.
  list.insertObject(item(u"end"), 3);
  list.insertObject(item(u"past"), 9);
  list.removeAt(-1);
  EXPECT_EQ(list.count(), 4);
  EXPECT_EQ(list.list[3].columnA, u"end");
  list.appendWithContentsOf({item(u"x"), item(u"y")});
  ASSERT_EQ(list.count(), 6);
  EXPECT_EQ(list.list[4].columnA, u"x");
  EXPECT_EQ(list.list[5].columnA, u"y");
}

// The atom's own list_name wins over the name inside the stored list, and it holds even when the
// stored value is no list at all.
TEST(CCBatchList, BuiltListIsNamedByTheAtomParameter) {
  auto atom = QVActionAtom::make(u"runtime.definelist",
                                 {{u"list_name", Value(u"Names")},
                                  {u"batchlist", Value(Value::Dictionary{{u"list-name", Value(u"Other")},
                                                                         {u"list", Value(Value::Array{row(u"a")})}})}});
  CCBatchList list = buildCCBatchList(*atom);
  EXPECT_EQ(list.name, u"Names");
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.numberOfCols, 1);  // computed from the rows, as the stored form is read

  atom->setParamValue(Value(Value::Dictionary{{u"numberOfCols", Value(3)},
                                             {u"list", Value(Value::Array{row(u"a"), row(u"__group")})}}),
                      u"batchlist");
  list = buildCCBatchList(*atom);
  EXPECT_EQ(list.numberOfCols, 3);
  EXPECT_EQ(list.count(), 1);

  atom->setParamValue(Value(u"not a list"), u"batchlist");
  list = buildCCBatchList(*atom);
  EXPECT_EQ(list.numberOfCols, 2);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.name, u"Names");
}

}  // namespace
}  // namespace qv
