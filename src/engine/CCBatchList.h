// CCBatchList is a named data list of rows of up to four text columns, A to D, as the runner and
// the list-processing action read it. A list action's atom stores the list in its parameter
// "batchlist" (keys "list", an array of row dictionaries, and "list-name") and its name in
// "list_name"; `buildCCBatchList` reads that leniently: anything of another shape gives no rows.
#pragma once

#include <vector>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class QVActionAtom;

class CCListItem {
 public:
  CCListItem() = default;
  // Each column from its key "A" to "D"; a missing key gives an empty column.
  explicit CCListItem(const Value::Dictionary& row);

  String columnA, columnB, columnC, columnD;

  // A row whose column A is "__group" marks a section; stored lists drop such rows on reading.
  bool isGroup() const { return columnA == u"__group"; }
  // The four columns under "A" to "D".
  Value::Dictionary dictionary() const;
  // The four columns under "col:A" to "col:D".
  Value::Dictionary altDictionary() const;
};

class CCBatchList {
 public:
  String name;
  std::vector<CCListItem> list;

  // The names under which a row's columns become variables: "A".."D", then "col:A".."col:D".
  static const std::vector<String>& keylist();
};

// The list of a "runtime.definelist" atom: rows from "batchlist", named by "list_name" (whatever
// the stored list calls itself).
CCBatchList buildCCBatchList(const QVActionAtom& atom);

}  // namespace qv
