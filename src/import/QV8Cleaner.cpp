/*
 * Checks the version of a cleaner dictionary first and reads the rest only when it matches.
 * Scalars come through the entry helpers, the properties through QV8Properties::make, and the
 * actions through QV8Action, whose flat list is then nested into one tree. The constructor already
 * supplies an empty root, so coreAction is non-null whichever way the action list turns out.
 */
#include "import/QV8Cleaner.h"

#include <string>

#include "import/BridgedValue.h"
#include "import/QV8Action.h"
#include "library/QV9Cleaner.h"
#include "platform/Log.h"

namespace qv {

namespace {

// Gives a pointer into the dictionary, not a copy. The StringView form exists beside the enum form
// because the keys inside the properties dictionary are not cases of QV8CleanerKey.
const Value* entry(const Value::Dictionary& dictionary, StringView key) {
  const auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &found->second;
}

const Value* entry(const Value::Dictionary& dictionary, QV8CleanerKey key) { return entry(dictionary, rawValue(key)); }

String stringEntry(const Value::Dictionary& dictionary, StringView key) {
  const Value* value = entry(dictionary, key);
  return value ? value->stringOr() : String();
}

String stringEntry(const Value::Dictionary& dictionary, QV8CleanerKey key) {
  return stringEntry(dictionary, rawValue(key));
}

// Gives nullptr both for a missing key and for a value that is no dictionary, so callers need a
// single test for the two.
const Value::Dictionary* dictionaryEntry(const Value::Dictionary& dictionary, QV8CleanerKey key) {
  const Value* value = entry(dictionary, key);
  return value ? value->dictionary() : nullptr;
}

ActionAtomPtr emptyRoot() { return QVActionAtom::make(QV9Identifier::cleanerActions); }

}  // namespace

QV8Properties QV8Properties::make(const Value::Dictionary* dictionary) {
  QV8Properties properties;
  if (dictionary == nullptr) return properties;
  properties.author = stringEntry(*dictionary, u"author");
  properties.comment = stringEntry(*dictionary, u"description");
  properties.name = stringEntry(*dictionary, u"name");
  properties.revision = bridgedInteger(entry(*dictionary, u"revision")).value_or(0);
  return properties;
}

QV8Cleaner::QV8Cleaner() : coreAction(emptyRoot()) {}

std::optional<QV8Cleaner> QV8Cleaner::make(const Value::Dictionary& dictionary) {
  // A missing version counts as 0, which differs from 5 and is therefore refused like any other
  // wrong number.
  const int64_t version = bridgedInteger(entry(dictionary, QV8CleanerKey::fileVersion)).value_or(0);
  if (version != supportedFormatVersion) {
    platform::Log::out("Encountered a dictionary with unknown file version: " + std::to_string(version));
    platform::Log::out(u"Marked as requiring: '" + stringEntry(dictionary, QV8CleanerKey::minRequired) + u"'");
    return std::nullopt;
  }
  QV8Cleaner cleaner;
  cleaner.uuid = stringEntry(dictionary, QV8CleanerKey::uuid);
  cleaner.name = stringEntry(dictionary, QV8CleanerKey::name);
  cleaner.lastModified = dateValue(dictionary, rawValue(QV8CleanerKey::lastModified));
  cleaner.revision = bridgedInteger(entry(dictionary, QV8CleanerKey::revision)).value_or(0);
  cleaner.info = QV8Properties::make(dictionaryEntry(dictionary, QV8CleanerKey::info));
  // Must follow the assignment of info, which would otherwise overwrite it with the revision read
  // from the properties.
  cleaner.info.revision = cleaner.revision;
  const Value::Dictionary* listData = dictionaryEntry(dictionary, QV8CleanerKey::listData);
  // A missing list goes through the same path as an empty one: an empty CCBatchList has no rows,
  // so makeListAtom gives nullptr and batchListAtom stays null.
  cleaner.batchListAtom = cleaner.makeListAtom(listData ? CCBatchList(*listData) : CCBatchList());

  if (const Value::Array* actions = QV8Action::actionDictionaries(entry(dictionary, QV8CleanerKey::actionListData))) {
    for (const Value& action : *actions) cleaner.coreActionList.push_back(QV8Action::make(*action.dictionary()));
    // Each atom may already hold children from its own dictionary at this point; unflattening adds
    // the second nesting, taken from the order of the list.
    ActionAtomPtr root = QVActionAtom::unflattenWithAtomlist(cleaner.coreActionList);
    // Without this fallback a null root would replace the one made by the constructor, and the
    // setShowChildren call below would dereference it.
    cleaner.coreAction = root ? std::move(root) : emptyRoot();
  }
  cleaner.coreAction->setShowChildren(true);
  return cleaner;
}

ActionAtomPtr QV8Cleaner::makeListAtom(const CCBatchList& list) const {
  if (list.count() == 0) return nullptr;
  ActionAtomPtr atom = QVActionAtom::make(QV9Identifier::runtimeDefineList);
  atom->setParameter(Value(list.dictionary()), QV9ParamKey::batchList);
  atom->setParameter(Value(mainListName), QV9ParamKey::listName);
  return atom;
}

}  // namespace qv
