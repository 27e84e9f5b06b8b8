/*
 * Checks the list functions behind the data list editor by value, with no widget involved. Sample
 * rows are turned into clipboard text and back, searched, replaced, reordered and stepped through
 * by key. Search and replace are tied together: findMatches produces the matches, and replaceMatch
 * applies them to a list that may have changed since, so a match carries its row, column and
 * range. Tests build their own lists and share no state, so they can run in any order.
 */
#include "cleaner_editor/DataListEditing.h"
#include "ui_platform/RowMoves.h"

#include <gtest/gtest.h>

#include "support/DataListSamples.h"

namespace qv::cleaner_editor {
namespace {

using qv::testing::listOf;
using qv::testing::row;

TEST(DataListEditing, RowsTextHasFourFieldsPerRowAndPastedTextKeepsTheFirstFour) {
  const CCBatchList list = listOf({row(u"1", u"2", u"3", u"4"), row(u"x"), row(u"5", u"6", u"7", u"8")});
  EXPECT_EQ(rowsText(list, {0, 2}), u"1\t2\t3\t4\n5\t6\t7\t8\n");
  // A row with one value still gets its three tabs, so every value stays in its column when the
  // text is read back. Index 7 lies past the three rows and adds no line.
  EXPECT_EQ(rowsText(list, {1, 7}), u"x\t\t\t\n");  // a stale row index is skipped

  // Three lines give two rows: the fifth field e is dropped, the empty line makes no row, and the
  // last line counts without a closing newline.
  const std::vector<CCListItem> pasted = rowsFromText(u"a\tb\tc\td\te\n\nx");
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(pasted[0].dictionary(), row(u"a", u"b", u"c", u"d").dictionary());
  EXPECT_EQ(pasted[1].dictionary(), row(u"x").dictionary());
  // What copy writes, paste reads back.
  const std::vector<CCListItem> again = rowsFromText(rowsText(list, {0, 1, 2}));
  // The short row x must come back equal too, so the empty fields its text carries make no
  // difference to the dictionary.
  ASSERT_EQ(again.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(again[i].dictionary(), list.list[i].dictionary());
}

TEST(DataListEditing, ColumnCountIsClampedToOneToFour) {
  EXPECT_EQ(clampedColumnCount(0), 1);
  EXPECT_EQ(clampedColumnCount(-3), 1);
  EXPECT_EQ(clampedColumnCount(3), 3);
  EXPECT_EQ(clampedColumnCount(9), 4);
}

TEST(DataListEditing, FindsTheFirstOccurrenceInEachSearchedCell) {
  const CCBatchList list = listOf({row(u"Banana", u"a"), row(u"apple"), CCListItem::groupItem()});
  DataListSearchOptions columnAOnly;
  columnAOnly.searchColumns = {true, false, false, false};
  // Banana holds three a's but yields one match, at position 1 with length 1, which the
  // description prints as (1,1). The a in the second column is left out because only column A is
  // searched.
  const auto matches = findMatches(list, u"a", columnAOnly);
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].description(), u"R=0,C=0,(1,1),Banana,a");
  EXPECT_EQ(matches[1].description(), u"R=1,C=0,(0,1),apple,a");

  DataListSearchOptions all;
  EXPECT_EQ(findMatches(list, u"SECTION", all).size(), 1u);  // section rows are searched too
  all.matchCase = true;
  EXPECT_TRUE(findMatches(list, u"SECTION", all).empty());
  // An empty search text matches nothing, rather than matching at the start of every cell.
  EXPECT_TRUE(findMatches(list, u"", all).empty());
}

TEST(DataListEditing, ReplaceChangesTheMatchedOccurrenceOrTheWholeCell) {
  CCBatchList list = listOf({row(u"Banana")});
  DataListSearchOptions options;
  const auto matches = findMatches(list, u"a", options);
  ASSERT_EQ(matches.size(), 1u);
  // The last argument chooses the extent. With false only the range of the match changes: (1,1) in
  // Banana gives BXnana and the later a's stay.
  EXPECT_TRUE(replaceMatch(list, matches[0], u"a", u"X", false, false));
  EXPECT_EQ(list.list[0].columnA, u"BXnana");

  CCBatchList again = listOf({row(u"Banana")});
  // With true every occurrence in the cell changes, and the false before it ignores case, so A
  // finds all three a's and Banana becomes Bonono.
  EXPECT_TRUE(replaceMatch(again, matches[0], u"A", u"o", false, true));
  EXPECT_EQ(again.list[0].columnA, u"Bonono");
}

TEST(DataListEditing, ReplaceSkipsAMatchTheCellNoLongerHolds) {
  CCBatchList list = listOf({row(u"Banana")});
  const DataListMatch match = findMatches(list, u"nan", {}).front();
  // The match covers positions 2 to 4 of Banana. Ba and the empty text end before that range, and
  // Banxnan has nxn there, with its nan starting only at 4. The cell must stay untouched even when
  // the whole cell is to be replaced.
  for (const String& edited : {String(u"Ba"), String(u"Banxnan"), String()}) {
    list.list[0].columnA = edited;
    EXPECT_FALSE(replaceMatch(list, match, u"nan", u"!", false, true)) << toUtf8(edited);
    EXPECT_EQ(list.list[0].columnA, edited);
  }
  list.list.clear();
  EXPECT_FALSE(replaceMatch(list, match, u"nan", u"!", false, false));  // the row is gone
}

TEST(DataListEditing, TheNextMatchIsTheFirstAfterTheReplacedCell) {
  // Matches are ordered by row, then column. The result is an index into this vector, not a row:
  // after cell (0,2) comes index 2, which is cell (1,0). After the last match there is no result,
  // so wrapping is left to the caller.
  const std::vector<DataListMatch> matches{{0, 0, u"", {}}, {0, 2, u"", {}}, {1, 0, u"", {}}};
  EXPECT_EQ(firstMatchAfter(matches, 0, 0), 1);
  EXPECT_EQ(firstMatchAfter(matches, 0, 2), 2);
  EXPECT_EQ(firstMatchAfter(matches, 1, 0), std::nullopt);
}

TEST(DataListEditing, MovedRowsLandWhereTheyWereDroppedInTheirOrder) {
  struct Case {
    std::set<int64_t> indexes;
    int64_t destination;
    String order;
    int64_t firstMoved;
  };
  // The destination is a gap counted before the rows are taken out, so each moved row that lay
  // above it shifts the landing place up by one. For {0, 4} dropped at 2, row 0 lay above, so the
  // block starts at 2 - 1 = 1 and the order is 10423. Destination 5 is the gap after the last row.
  const Case cases[] = {
      {{0, 1}, 4, u"23014", 2},  // rows 1 and 2 dropped below row 4
      {{3, 4}, 1, u"03412", 1},
      {{0, 4}, 2, u"10423", 1},
      {{2}, 2, u"01234", 2},
      {{1}, 5, u"02341", 4},
  };
  for (const Case& c : cases) {
    std::vector<CCListItem> rows;
    // Each row holds its starting index in column A, so joining the column afterwards spells out
    // the new order.
    for (char16_t digit : String(u"01234")) rows.push_back(row(String(1, digit)));
    EXPECT_EQ(ui::moveObjectsInArray(rows, c.indexes, c.destination), c.firstMoved);
    String order;
    for (const CCListItem& item : rows) order += item.columnA;
    EXPECT_EQ(order, c.order) << c.destination;
  }
}

TEST(DataListEditing, ReturnTabAndBacktabMoveBetweenCells) {
  const TableShape shape{3, 1, 2};  // three rows, data columns 1 and 2 visible
  struct Case {
    CellPosition from;
    TextMovement movement;
    std::optional<CellPosition> to;
  };
  // Return goes down one row in the same column and stops at the last row. Tab and Backtab give a
  // cell only at the edge of the visible columns, where they change rows and wrap round the table;
  // inside a row the result is empty.
  const Case cases[] = {
      {{0, 1}, TextMovement::Return, CellPosition{1, 1}},
      {{2, 1}, TextMovement::Return, std::nullopt},
      {{0, 2}, TextMovement::Tab, CellPosition{1, 1}},
      {{2, 2}, TextMovement::Tab, CellPosition{0, 1}},  // wraps from the last visible column
      {{1, 1}, TextMovement::Tab, std::nullopt},
      {{1, 1}, TextMovement::Backtab, CellPosition{0, 2}},
      {{0, 1}, TextMovement::Backtab, CellPosition{2, 2}},
      {{1, 2}, TextMovement::Backtab, std::nullopt},
      {{1, 2}, TextMovement::Other, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nextEditingCell(c.from, c.movement, shape), c.to) << c.from.row << "," << c.from.column;
  }
  // With no rows at all there is no cell to go to, even though the starting position names one.
  EXPECT_EQ(nextEditingCell({0, 1}, TextMovement::Return, {0, 1, 2}), std::nullopt);
}

}  // namespace
}  // namespace qv::cleaner_editor
