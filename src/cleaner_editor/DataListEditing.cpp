/*
 * Works on list rows as plain data; the functions keep no state between calls. Search and replace
 * form a pair: findMatches records a position and a copy of the cell's text, and replaceMatch
 * later checks that position against the live cell before it writes. firstMatchAfter depends on
 * the order in which findMatches produces its results. Moving between cells is arithmetic on the
 * table's shape and touches no list.
 */
#include "cleaner_editor/DataListEditing.h"

#include <algorithm>
#include <string>

#include "platform/StringSearch.h"

namespace qv::cleaner_editor {

namespace {

platform::SearchOptions searchOptions(bool matchCase) {
  platform::SearchOptions options;
  options.literal = true;
  options.caseInsensitive = !matchCase;
  return options;
}

String numberText(int64_t number) {
  const std::string digits = std::to_string(number);
  return String(digits.begin(), digits.end());
}

// Subtracting the location, rather than adding the length to it, keeps a huge length from
// overflowing. In a text of 5 units, location 3 with length 3 fails because 3 is more than 5 - 3.
// An empty range fails too.
bool isInside(Range range, StringView text) {
  return range.location >= 0 && range.length > 0 && range.location <= int64_t(text.size()) &&
         range.length <= int64_t(text.size()) - range.location;
}

}  // namespace

String rowsText(const CCBatchList& list, const std::set<int64_t>& rows) {
  String text;
  for (int64_t index : rows) {
    if (index < 0 || index >= list.count()) continue;
    const CCListItem& row = list.list[size_t(index)];
    text += row.columnA + u'\t' + row.columnB + u'\t' + row.columnC + u'\t' + row.columnD + u'\n';
  }
  return text;
}

std::vector<CCListItem> rowsFromText(StringView text) {
  CCBatchList pasted;
  pasted.importData(text, false);
  // A member is not moved implicitly on return, so without std::move the rows would be copied.
  return std::move(pasted.list);
}

int64_t clampedColumnCount(int64_t count) { return std::clamp<int64_t>(count, 1, 4); }

String DataListMatch::description() const {
  String matched;
  if (isInside(range, cellStringValue)) matched = cellStringValue.substr(size_t(range.location), size_t(range.length));
  return u"R=" + numberText(row) + u",C=" + numberText(col) + u",(" + numberText(range.location) + u',' +
         numberText(range.length) + u")," + cellStringValue + u',' + matched;
}

std::vector<DataListMatch> findMatches(const CCBatchList& list, StringView search, const DataListSearchOptions& options) {
  std::vector<DataListMatch> matches;
  if (search.empty()) return matches;
  const platform::StringSearch searcher(search, searchOptions(options.matchCase));
  for (int64_t row = 0; row < list.count(); ++row) {
    for (int64_t col = 0; col < 4; ++col) {
      if (!options.searchColumns[size_t(col)]) continue;
      const String& cell = list.list[size_t(row)][col];
      const Range found = searcher.find(cell);
      if (found.location == NotFound) continue;
      matches.push_back({row, col, cell, found});
    }
  }
  return matches;
}

bool replaceMatch(CCBatchList& list, const DataListMatch& match, StringView search, StringView replacement,
                  bool matchCase, bool wholeCell) {
  if (search.empty() || match.row < 0 || match.row >= list.count() || match.col < 0 || match.col > 3) return false;
  CCListItem& row = list.list[size_t(match.row)];
  const String cell = row[match.col];
  if (!isInside(match.range, cell)) return false;
  const platform::StringSearch searcher(search, searchOptions(matchCase));
  // The search is confined to the old range, so the check below passes only if the text still
  // matches over exactly that range.
  const Range stillThere = searcher.find(cell, match.range);
  if (stillThere.location != match.range.location || stillThere.length != match.range.length) return false;

  const Range searchRange = wholeCell ? Range{0, int64_t(cell.size())} : match.range;
  String result;
  result.reserve(cell.size());
  int64_t copiedUpTo = 0;
  // Copies the untouched text before each occurrence, then the replacement; the tail follows after
  // the loop. With cell "a-b-a", search "a", replacement "xy" and wholeCell, copiedUpTo goes 0, 1,
  // 5 and the result is "xy-b-xy". Inserted text is not searched, since the loop reads the
  // unchanged copy.
  searcher.forEach(cell, searchRange, [&](Range found) {
    result.append(cell, size_t(copiedUpTo), size_t(found.location - copiedUpTo));
    result.append(replacement);
    copiedUpTo = found.location + found.length;
    return true;
  });
  result.append(cell, size_t(copiedUpTo));
  row.setColumn(match.col, std::move(result));
  return true;
}

// Needs `matches` in row then column order. The comparison is strict, so the given cell itself is
// passed over: with matches at (0,1) and (2,0), starting from (0,1) gives index 1.
std::optional<int64_t> firstMatchAfter(const std::vector<DataListMatch>& matches, int64_t row, int64_t col) {
  for (size_t index = 0; index < matches.size(); ++index) {
    const DataListMatch& match = matches[index];
    if (match.row > row || (match.row == row && match.col > col)) return int64_t(index);
  }
  return std::nullopt;
}

std::optional<CellPosition> nextEditingCell(CellPosition from, TextMovement movement, const TableShape& shape) {
  if (shape.rowCount <= 0) return std::nullopt;
  const int64_t lastRow = shape.rowCount - 1;
  switch (movement) {
    case TextMovement::Return:
      if (from.row >= lastRow) return std::nullopt;
      return CellPosition{from.row + 1, from.column};
    case TextMovement::Tab:
      if (from.column != shape.lastColumn) return std::nullopt;
      // With 3 rows and data columns 1 to 2, Tab from row 2, column 2 goes to row 0, column 1.
      return CellPosition{from.row >= lastRow ? 0 : from.row + 1, shape.firstDataColumn};
    case TextMovement::Backtab:
      if (from.column != shape.firstDataColumn) return std::nullopt;
      return CellPosition{from.row <= 0 ? lastRow : from.row - 1, shape.lastColumn};
    case TextMovement::Other:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qv::cleaner_editor
