/*
 * Converts rows between dictionaries and four text columns, and reads the list an atom stores.
 * `buildCCBatchList` reads through `storedCCBatchList` with its default of dropping sections, then
 * replaces the name.
 */
#include "engine/CCBatchList.h"

#include "engine/QVActionAtom.h"

namespace qv {

namespace {

String column(const Value::Dictionary& row, StringView key) {
  const auto found = row.find(key);
  return found != row.end() ? found->second.stringOr() : String();
}

}  // namespace

CCListItem::CCListItem(const Value::Dictionary& row)
    : columnA(column(row, u"A")),
      columnB(column(row, u"B")),
      columnC(column(row, u"C")),
      columnD(column(row, u"D")) {}

Value::Dictionary CCListItem::dictionary() const {
  return {{u"A", columnA}, {u"B", columnB}, {u"C", columnC}, {u"D", columnD}};
}

Value::Dictionary CCListItem::altDictionary() const {
  return {{u"col:A", columnA}, {u"col:B", columnB}, {u"col:C", columnC}, {u"col:D", columnD}};
}

const std::vector<String>& CCBatchList::keylist() {
  // The order follows the keys of `dictionary()` and then `altDictionary()`; a key changed there
  // must be changed here too.
  static const std::vector<String> keys = {u"A",     u"B",     u"C",     u"D",
                                           u"col:A", u"col:B", u"col:C", u"col:D"};
  return keys;
}

CCBatchList storedCCBatchList(const QVActionAtom& atom, CCBatchList::SectionRows sections) {
  const Value* stored = atom.paramValueForKey(u"batchlist");
  const Value::Dictionary* form = stored ? stored->dictionary() : nullptr;
  return form ? CCBatchList(*form, sections) : CCBatchList();
}

CCBatchList buildCCBatchList(const QVActionAtom& atom) {
  CCBatchList result = storedCCBatchList(atom);
  // Assigned without a check, so an atom that has no "list_name" gives an unnamed list even when
  // the stored form carries a name.
  result.name = atom.stringParamWithKey(u"list_name");
  return result;
}

}  // namespace qv
