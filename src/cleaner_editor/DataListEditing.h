// The data-list editor's work on a CCBatchList that needs no window: the rows as tab-separated
// text, search and replace in cells, reordering, and moving between cells with Return and Tab.
//
// What callers may rely on:
//  - Columns are 0 to 3 (A to D); positions and lengths count UTF-16 units.
//  - Nothing here reads outside the list or a cell: stale rows, columns and ranges are skipped.
//  - Everything is linear in the size of the list's text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/CCBatchList.h"
#include "platform/String.h"

namespace qv::cleaner_editor {

// The text of `rows` (ascending, each < list.count()) for the clipboard: per row its four columns
// joined by TAB, then LF, whatever the list's number of columns.
String rowsText(const CCBatchList& list, const std::set<int64_t>& rows);
// The rows of pasted text: one per non-empty line, its first four TAB fields in A to D.
std::vector<CCListItem> rowsFromText(StringView text);

// The number of data columns a list may show: 1 to 4.
int64_t clampedColumnCount(int64_t count);

// One occurrence of the search text in a cell.
struct DataListMatch {
  int64_t row = 0;
  int64_t col = 0;
  String cellStringValue;
  Range range;
  // "R=<row>,C=<col>,(<location>,<length>),<cell>,<matched text>".
  String description() const;
};

struct DataListSearchOptions {
  std::array<bool, 4> searchColumns{true, true, true, true};
  bool matchCase = false;
};

// The first occurrence of `search` (literal) in each searched cell, in row then column order.
// Section rows are searched like the others; an empty search finds nothing.
std::vector<DataListMatch> findMatches(const CCBatchList& list, StringView search, const DataListSearchOptions& options);

// Replaces the occurrence `match` stands for by `replacement`, or, with `wholeCell`, every
// occurrence in that cell. The match is used only while its row and column exist and the cell
// still holds `search` at its range under the case rule, since the cell may have been edited since
// the search. Answers whether the cell changed.
bool replaceMatch(CCBatchList& list, const DataListMatch& match, StringView search, StringView replacement,
                  bool matchCase, bool wholeCell);

// The index of the first match after the cell (row, col) in reading order, or nullopt.
std::optional<int64_t> firstMatchAfter(const std::vector<DataListMatch>& matches, int64_t row, int64_t col);

// Where Return, Tab and Backtab at the end of a cell edit go. Table columns count the row-number
// column as 0 when there is one; `lastColumn` is the last visible column.
enum class TextMovement { Return, Tab, Backtab, Other };
struct CellPosition {
  int64_t row = 0;
  int64_t column = 0;
  bool operator==(const CellPosition&) const = default;
};
struct TableShape {
  int64_t rowCount = 0;
  int64_t firstDataColumn = 1;
  int64_t lastColumn = 2;
};
// Return: the same column one row down (nothing on the last row). Tab, from the last column only:
// the first data column of the next row, wrapping to row 0. Backtab, from the first data column
// only: the last column of the previous row, wrapping to the last row. Otherwise nothing.
std::optional<CellPosition> nextEditingCell(CellPosition from, TextMovement movement, const TableShape& shape);

}  // namespace qv::cleaner_editor
