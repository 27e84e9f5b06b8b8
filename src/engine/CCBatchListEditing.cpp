/*
 * Holds rows of four text columns and moves them between three forms: the rows in memory, a
 * dictionary of plain values, and tab-separated text. The dictionary constructor and
 * `dictionary()` mirror each other, and copying a list is one run of both. Edits by position
 * ignore an index outside the list and report nothing. The edits and `importData` change only
 * `list`; `numberOfCols` keeps its value until someone assigns a new one.
 */
#include "engine/CCBatchList.h"

namespace qv {

namespace {

// An empty dictionary passes, since no entry contradicts the test; a value that is not a
// dictionary fails.
bool isStringDictionary(const Value& value) {
  const auto* entries = value.dictionary();
  if (!entries) return false;
  for (const auto& [key, entry] : *entries) {
    if (!entry.isString()) return false;
  }
  return true;
}

}  // namespace

CCListItem CCListItem::groupItem() {
  CCListItem row;
  row.columnA = u"__group";
  row.columnB = u"Untitled Section";
  return row;
}

// Returns a reference in every case: an index outside 0 to 3 yields one shared static empty
// string, so callers can test `.empty()` without checking the range first.
const String& CCListItem::operator[](int64_t index) const {
  static const String empty;
  switch (index) {
    case 0: return columnA;
    case 1: return columnB;
    case 2: return columnC;
    case 3: return columnD;
    default: return empty;
  }
}

void CCListItem::setColumn(int64_t index, String value) {
  switch (index) {
    case 0: columnA = std::move(value); break;
    case 1: columnB = std::move(value); break;
    case 2: columnC = std::move(value); break;
    case 3: columnD = std::move(value); break;
    default: break;
  }
}

CCListItem CCListItem::copy() const {
  CCListItem row = *this;
  row.rowNum = 0;
  return row;
}

// Counts up to the last filled column, so gaps are included: A and C filled with B and D empty
// gives 3. Column A is not tested, which is why a blank row still counts as 1.
int64_t CCListItem::numberOfCols() const {
  for (int64_t index = 3; index > 0; --index) {
    if (!(*this)[index].empty()) return index + 1;
  }
  return 1;
}

// Empty columns at the end are dropped while inner ones keep their tab, so "a", "", "c", ""
// becomes "a\t\tc\n".
String CCListItem::stringValue() const {
  String line;
  for (int64_t index = 0; index < numberOfCols(); ++index) {
    if (index > 0) line += u'\t';
    line += (*this)[index];
  }
  line += u'\n';
  return line;
}

CCBatchList::CCBatchList(const Value::Dictionary& dictionary, SectionRows sections) {
  if (dictionary.empty()) return;
  auto find = [&](StringView key) -> const Value* {
    auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
  };
  const Value* rows = find(u"list");
  if (rows && rows->isArray()) {
    bool wellFormed = true;
    // All rows are checked before the first is converted, so one bad row leaves the list empty
    // instead of partly loaded.
    for (const auto& row : *rows->array()) wellFormed = wellFormed && isStringDictionary(row);
    for (const auto& row : *rows->array()) {
      if (!wellFormed) break;
      CCListItem item(*row.dictionary());
      if (sections == SectionRows::keep || !item.isGroup()) list.push_back(std::move(item));
    }
  }
  const Value* columns = find(u"numberOfCols");
  // A stored integer wins even if the rows are wider or narrower. The fallback measures `list`, so
  // it has to come after the rows are loaded.
  numberOfCols = columns && columns->isInteger() ? columns->integerOr() : calcNumberOfColsWithList(list);
  const Value* storedName = find(u"list-name");
  name = storedName ? storedName->stringOr() : String();
}

Value::Dictionary CCBatchList::dictionary() const {
  Value::Array rows;
  rows.reserve(list.size());
  for (const auto& row : list) rows.emplace_back(row.dictionary());
  return Value::Dictionary{
      {u"list", Value(std::move(rows))},
      {u"numberOfCols", Value(numberOfCols)},
      {u"list-name", Value(name)},
  };
}

CCBatchList CCBatchList::copy() const { return CCBatchList(dictionary()); }

void CCBatchList::setRow(CCListItem row, int64_t index) {
  if (index >= 0 && index < count()) list[static_cast<size_t>(index)] = std::move(row);
}

void CCBatchList::appendWithContentsOf(std::vector<CCListItem> rows) {
  list.insert(list.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

// Unlike `setRow`, this accepts an index equal to the count, which appends.
void CCBatchList::insertObject(CCListItem row, int64_t index) {
  if (index >= 0 && index <= count()) list.insert(list.begin() + index, std::move(row));
}

void CCBatchList::removeObjectsAtIndexes(const std::set<int64_t>& indexes) {
  // One pass that keeps the other rows in order, rather than one erase per index.
  size_t kept = 0;
  // With rows a, b, c, d and indexes {1, 2}, a stays, d moves to slot 1 and the list shrinks to 2.
  // `kept` never passes `row`, so no unread row is overwritten. Indexes beyond the list match
  // nothing.
  for (size_t row = 0; row < list.size(); ++row) {
    if (indexes.count(static_cast<int64_t>(row)) == 0) {
      if (kept != row) list[kept] = std::move(list[row]);
      ++kept;
    }
  }
  list.resize(kept);
}

void CCBatchList::removeAt(int64_t index) {
  if (index >= 0 && index < count()) list.erase(list.begin() + index);
}

String CCBatchList::exportData() const {
  String text;
  for (const auto& row : list) text += row.stringValue();
  return text;
}

void CCBatchList::importData(StringView text, bool append) {
  if (!append) list.clear();
  auto addLine = [&](StringView line) {
    // The text after a final newline is empty and stops here, so the newline that ends an export
    // adds no extra row.
    if (line.empty()) return;
    CCListItem row;
    int64_t column = 0;
    size_t fieldStart = 0;
    // The loop goes one step past the last character so that the end of the line closes the last
    // field; the size is tested before the character is read. Fields after the fourth are dropped.
    for (size_t i = 0; i <= line.size() && column < 4; ++i) {
      if (i == line.size() || line[i] == u'\t') {
        row.setColumn(column++, String(line.substr(fieldStart, i - fieldStart)));
        fieldStart = i + 1;
      }
    }
    list.push_back(std::move(row));
  };
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\n' || (i > 0 && text[i - 1] == u'\r')) continue;
    addLine(text.substr(lineStart, i - lineStart));
    lineStart = i + 1;
  }
  addLine(text.substr(lineStart));
}

int64_t CCBatchList::calcNumberOfColsWithList(const std::vector<CCListItem>& rows) {
  int64_t columns = 1;
  for (const auto& row : rows) {
    // Each row is searched only beyond the widest column found so far. With `columns` at 2, only
    // indexes 3 and 2 are looked at, and once it is 4 the remaining rows cost nothing.
    for (int64_t index = 3; index >= columns; --index) {
      if (!row[index].empty()) {
        columns = index + 1;
        break;
      }
    }
  }
  return columns;
}

}  // namespace qv
