// Moving rows of a list the way a drop between rows does.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace qv::ui {

// Moves the rows at `indexes` so that they land, in their order, where a drop before row
// `destination` puts them (a destination past the end is the end, a negative one the start).
// REQUIRES: every index < rows.size(). Answers the row the first moved row now has.
//
// The rows are walked from the highest index down: for an index below the destination the
// destination first moves up by one and the row is taken at its index; for an index at or above
// it, the row is taken at the index plus the number of such rows already moved. Cost: one erase
// and one insert per moved row.
template <class Row>
int64_t moveObjectsInArray(std::vector<Row>& rows, const std::set<int64_t>& indexes, int64_t destination) {
  destination = std::clamp<int64_t>(destination, 0, int64_t(rows.size()));
  int64_t movedFromAbove = 0;
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
    int64_t from = *it;
    if (from < destination) {
      --destination;
    } else {
      from += movedFromAbove;
      ++movedFromAbove;
    }
    Row row = std::move(rows[size_t(from)]);
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + destination, std::move(row));
  }
  return destination;
}

// Removes the rows at `indexes`, from the highest index down. REQUIRES: every index < rows.size().
template <class Row>
void removeObjectsAtIndexes(std::vector<Row>& rows, const std::set<int64_t>& indexes) {
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) rows.erase(rows.begin() + *it);
}

}  // namespace qv::ui
