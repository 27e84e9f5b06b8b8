// Data lists for tests: rows given column by column, and the define-list atom that holds them.
#pragma once

#include <utility>
#include <vector>

#include "engine/CCBatchList.h"
#include "engine/QVActionAtom.h"

namespace qv::testing {

inline CCListItem row(String a, String b = {}, String c = {}, String d = {}) {
  CCListItem item;
  item.columnA = std::move(a);
  item.columnB = std::move(b);
  item.columnC = std::move(c);
  item.columnD = std::move(d);
  return item;
}

inline CCBatchList listOf(std::vector<CCListItem> rows, int64_t columns = 2) {
  CCBatchList list;
  list.list = std::move(rows);
  list.numberOfCols = columns;
  return list;
}

// A "runtime.definelist" atom named `name` holding `rows` shown in `columns` columns.
inline ActionAtomPtr listAtom(std::vector<CCListItem> rows, int64_t columns, String name) {
  Value::Dictionary parameters;
  parameters[u"batchlist"] = Value(listOf(std::move(rows), columns).dictionary());
  parameters[u"list_name"] = Value(std::move(name));
  return QVActionAtom::make(u"runtime.definelist", std::move(parameters));
}

}  // namespace qv::testing
