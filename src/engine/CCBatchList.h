// CCBatchList is a named data list of rows of up to four text columns, A to D, as the runner and
// the list-processing action read it. A list action's atom stores the list in its parameter
// "batchlist" (the stored form below) and its name in "list_name".
//
// What callers may rely on:
//  - The stored form has "list" (row dictionaries "A" to "D"), "numberOfCols" and "list-name".
//    Reading never fails: a "list" that is not an array of string dictionaries gives no rows,
//    section rows ("__group" in column A) are dropped unless the reader keeps them (the list
//    editors do, so sections survive editing; cleaners see data rows only), a missing or
//    non-integer "numberOfCols" is computed from the rows, a missing name is empty. Writing keeps
//    section rows.
//  - The text form is one line per row, columns joined by TAB; empty fields between tabs are kept
//    on reading, so a row whose columns hold no TAB or LF comes back unchanged.
//  - Index operations outside the list change nothing. Everything is linear in the list's size.
#pragma once

#include <cstdint>
#include <set>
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

  // Editing and the text form (CCBatchListEditing.cpp). `rowNum` and `lastGroupName` belong to
  // the list editors and are never stored.
  int64_t rowNum = 0;
  String lastGroupName;
  // A new section row named "Untitled Section".
  static CCListItem groupItem();
  const String& groupName() const { return columnB; }
  void setGroupName(String name) { columnB = std::move(name); }
  // Column 0 to 3 is A to D; any other index reads as "" and writes nothing.
  const String& operator[](int64_t index) const;
  void setColumn(int64_t index, String value);
  // A copy with rowNum 0.
  CCListItem copy() const;
  // The position of the last non-empty column (1 for A ... 4 for D; 1 when all are empty). Empty
  // columns before it count, so the text form keeps every column in its place.
  int64_t numberOfCols() const;
  // The first numberOfCols columns joined by TAB, then LF.
  String stringValue() const;
};

class CCBatchList {
 public:
  String name;
  std::vector<CCListItem> list;

  // The names under which a row's columns become variables: "A".."D", then "col:A".."col:D".
  static const std::vector<String>& keylist();

  // The stored form and editing (CCBatchListEditing.cpp).
  static constexpr int64_t defaultNumberOfCols = 2;
  // 1 to 4 by intent; stored without a check.
  int64_t numberOfCols = defaultNumberOfCols;

  enum class SectionRows { drop, keep };

  CCBatchList() = default;
  explicit CCBatchList(const Value::Dictionary& dictionary, SectionRows sections = SectionRows::drop);
  Value::Dictionary dictionary() const;
  // The list read back from `dictionary()`: no section rows, every rowNum 0.
  CCBatchList copy() const;
  int64_t count() const { return static_cast<int64_t>(list.size()); }
  void setRow(CCListItem row, int64_t index);
  // Appends the rows in their order.
  void appendWithContentsOf(std::vector<CCListItem> rows);
  // `index` may equal count() (append).
  void insertObject(CCListItem row, int64_t index);
  void removeObjectsAtIndexes(const std::set<int64_t>& indexes);
  void removeAt(int64_t index);
  bool containsSectionMarkers() const { return false; }
  // The stringValue of every row, section rows included.
  String exportData() const;
  // A row per non-empty line (after emptying the list unless `append`): fields split at TAB fill
  // columns A to D, further fields are dropped. A CR LF pair is one character and does not end a
  // line. The name and numberOfCols stay.
  void importData(StringView text, bool append);
  // The rightmost column any row uses (column A assumed): 1 to 4; 1 for no rows.
  static int64_t calcNumberOfColsWithList(const std::vector<CCListItem>& rows);
};

// The stored list of a "runtime.definelist" atom as its "batchlist" holds it (an empty list when
// that is missing or no dictionary), its own stored name included.
CCBatchList storedCCBatchList(const QVActionAtom& atom, CCBatchList::SectionRows sections = CCBatchList::SectionRows::drop);
// The list of a "runtime.definelist" atom as cleaners see it: the stored list without sections,
// named by "list_name", whatever the stored list calls itself.
CCBatchList buildCCBatchList(const QVActionAtom& atom);

}  // namespace qv
