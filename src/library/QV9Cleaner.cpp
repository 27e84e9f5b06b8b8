/*
 * Turns cleaner dictionaries into cleaner objects and back, filling in defaults for what a
 * dictionary lacks. The factories start from a freshly made cleaner, and those given a dictionary
 * or data hand it to the moving setWithDictionary, which takes the values out of it. The actions
 * come from one of two places: a stored form in storedActions_ or a built tree in coreAction_.
 * coreAction turns the first into the second, and dictionary writes from whichever is current.
 */
#include "library/QV9Cleaner.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>

#include "platform/CaseMapping.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/StringTable.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

// Property-list dates count from the start of 2001, so this shifts the Unix epoch: 31 years with 8
// leap days are 11323 days, times 86400 seconds.
constexpr double SecondsFrom1970To2001 = 978307200.0;
constexpr StringView RootIdentifier = u"cleaner.actions";

const Value* entry(const Value::Dictionary& dictionary, StringView key) {
  auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &found->second;
}

String stringEntry(const Value::Dictionary& dictionary, StringView key) {
  const Value* value = entry(dictionary, key);
  return value ? value->stringOr() : String();
}

// The string under `key`, moved out of the dictionary; "" for none.
String takenString(Value::Dictionary& dictionary, StringView key) {
  // The key stays in the dictionary with a moved-from string, so a key should be taken only once.
  auto found = dictionary.find(key);
  String* text = found == dictionary.end() ? nullptr : found->second.string();
  return text ? std::move(*text) : String();
}

int64_t integerEntry(const Value::Dictionary& dictionary, StringView key) {
  const Value* value = entry(dictionary, key);
  // A missing key and a value that is no integer both give 0, which setWithDictionary treats as an
  // absent fileVersion.
  return value && value->isInteger() ? value->integerOr() : 0;
}

// An empty dictionary passes and resets the info to three empty strings. One field that is no
// string rejects the whole dictionary, and setWithDictionary then keeps the current info.
bool isStringDictionary(const Value& value) {
  const auto* fields = value.dictionary();
  if (!fields) return false;
  for (const auto& [key, field] : *fields) {
    if (!field.isString()) return false;
  }
  return true;
}

// One item that is no dictionary rejects the entire list, and the cleaner then keeps the actions
// it had. An empty array passes.
bool isArrayOfDictionaries(const Value& value) {
  const auto* items = value.array();
  if (!items) return false;
  for (const auto& item : *items) {
    if (!item.isDictionary()) return false;
  }
  return true;
}

ActionAtomPtr newRoot() {
  auto root = QVActionAtom::make(RootIdentifier);
  root->setShowChildren(true);
  return root;
}

// The tree of a stored action list; an empty root for a list that yields none.
ActionAtomPtr rootOfList(Value::Array&& list, bool* droppedActions) {
  auto root = QVActionAtom::unflattenWithList(std::move(list), droppedActions);
  if (!root) root = newRoot();
  root->setShowChildren(true);
  return root;
}

}  // namespace

String userFullName() {
  // Read once: the account does not change while the process runs, and loading a library makes
  // a cleaner (with this as its author) for every entry.
  static const String fullName = [] {
    // getpwuid returns a record that a later call may overwrite, so its fields are copied into
    // strings at once.
    const passwd* user = getpwuid(getuid());
    if (!user) return String();
    std::string gecos = user->pw_gecos ? user->pw_gecos : "";
    // The full name is the part before the first comma: "Full Name,Room 4" gives "Full Name".
    // Without a comma, find returns npos and substr keeps the whole text.
    gecos = gecos.substr(0, gecos.find(','));
    return fromUtf8(gecos.empty() ? std::string(user->pw_name ? user->pw_name : "") : gecos);
  }();
  return fullName;
}

Date currentDate() {
  const auto since1970 = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
  return Date{since1970.count() - SecondsFrom1970To2001};
}

Date dateValue(const Value::Dictionary& dictionary, StringView key) {
  const Value* value = entry(dictionary, key);
  return value && value->isDate() ? *value->date() : currentDate();
}

QVCleanerInfo QVCleanerInfo::make(const Value::Dictionary* dictionary) {
  if (!dictionary) return QVCleanerInfo{userFullName(), {}, {}};
  return QVCleanerInfo{stringEntry(*dictionary, u"author"), stringEntry(*dictionary, u"comment"),
                       stringEntry(*dictionary, u"version")};
}

Value::Dictionary QVCleanerInfo::dictionary() const {
  return {{u"author", Value(author)}, {u"comment", Value(comment)}, {u"version", Value(version)}};
}

QV9Cleaner::QV9Cleaner()
    : name_(platform::localizedString(u"Untitled")),
      uuid_(platform::makeUuid()),
      lastModified_(currentDate()),
      info_(QVCleanerInfo::make(nullptr)),
      coreAction_(newRoot()) {}

CleanerRecordPtr QV9Cleaner::make() { return std::make_shared<QV9Cleaner>(); }

CleanerRecordPtr QV9Cleaner::makeWithDictionary(const Value::Dictionary* dictionary, bool newID,
                                                bool* droppedActions) {
  if (!dictionary) return nullptr;
  // The copy protects the caller's dictionary, because the moving overload empties the strings and
  // the list it takes.
  return makeWithDictionary(Value::Dictionary(*dictionary), newID, droppedActions);
}

CleanerRecordPtr QV9Cleaner::makeWithDictionary(Value::Dictionary&& dictionary, bool newID, bool* droppedActions,
                                                std::optional<platform::PropertyListObject> stored) {
  auto cleaner = make();
  // Saved before reading, because setWithDictionary replaces uuid_ with the stored one.
  String freshUuid = cleaner->uuid_;
  if (!cleaner->setWithDictionary(std::move(dictionary), droppedActions, std::move(stored))) return nullptr;
  if (newID) cleaner->uuid_ = std::move(freshUuid);
  return cleaner;
}

CleanerRecordPtr QV9Cleaner::makeWithData(std::string_view data) {
  auto read = platform::readPropertyList(data);
  Value::Dictionary* form = read ? read->dictionary() : nullptr;
  return form ? makeWithDictionary(std::move(*form), false) : nullptr;
}

CleanerRecordPtr QV9Cleaner::placeHolder() {
  auto cleaner = make();
  cleaner->name_ = u"Placeholder";
  cleaner->isPlaceholder_ = true;
  // Every placeholder gets this same uuid in place of the fresh one from make.
  cleaner->uuid_ = u"#placeholder";
  return cleaner;
}

String QV9Cleaner::uuidFromDictionary(const Value::Dictionary& dictionary) {
  return stringEntry(dictionary, QV9CleanerKey::uuid);
}

String QV9Cleaner::nameNoCase() const { return platform::lowercase(name_); }

bool QV9Cleaner::setWithDictionary(const Value::Dictionary& dictionary, bool* droppedActions) {
  return setWithDictionary(Value::Dictionary(dictionary), droppedActions);
}

bool QV9Cleaner::setWithDictionary(Value::Dictionary&& dictionary, bool* droppedActions,
                                   std::optional<platform::PropertyListObject> stored) {
  const int64_t fileVersion = integerEntry(dictionary, QV9CleanerKey::fileVersion);
  const int64_t version = integerEntry(dictionary, QV9CleanerKey::fileVersion2);
  // A fileVersion of 5 beside a version of 6 compares 5 and is refused; a missing fileVersion
  // beside a version of 6 compares 6 and passes. The check precedes every assignment and every
  // takenString, so a refusal leaves both the cleaner and the dictionary intact.
  if ((fileVersion != 0 ? fileVersion : version) != currentFormatVersion) {
    platform::Log::system("Encountered a dictionary with file version " + std::to_string(version) +
                          " is unknown");
    platform::Log::system(u"Marked as requiring: " + stringEntry(dictionary, QV9CleanerKey::minRequired));
    return false;
  }
  formatVersion_ = currentFormatVersion;
  uuid_ = takenString(dictionary, QV9CleanerKey::uuid);
  name_ = takenString(dictionary, QV9CleanerKey::name);
  revision_ = integerEntry(dictionary, QV9CleanerKey::revision);
  if (uuid_.empty()) generateNewUUID();
  if (name_.empty()) name_ = platform::localizedString(u"Error - Untitled");
  if (const Value* properties = entry(dictionary, QV9CleanerKey::properties);
      properties && isStringDictionary(*properties)) {
    info_ = QVCleanerInfo::make(properties->dictionary());
  }
  lastModified_ = dateValue(dictionary, QV9CleanerKey::lastModified);
  if (auto list = dictionary.find(QV9CleanerKey::actionList);
      list != dictionary.end() && isArrayOfDictionaries(list->second)) {
    if (stored) {
      // No tree is built yet, so the list at hand is only examined for drops. coreAction can later
      // pass nullptr because the caller already has its answer.
      if (droppedActions && QVActionAtom::unflatteningDropsActions(*list->second.array())) *droppedActions = true;
      // The old tree is released because the stored form now supplies the actions.
      coreAction_ = nullptr;
      storedActions_ = std::move(stored);
    } else {
      // A stored form left from an earlier read would take precedence over the new tree in
      // coreAction and dictionary, so it has to go.
      storedActions_.reset();
      coreAction_ = rootOfList(std::move(*list->second.array()), droppedActions);
    }
  }
  return true;
}

ActionAtomPtr QV9Cleaner::coreAction() const {
  if (storedActions_) {
    // The stored form is cleared only after storedActionList has read through it. Later calls
    // return this same tree, so edits made to it last.
    coreAction_ = rootOfList(storedActionList(), nullptr);
    storedActions_.reset();
  }
  return coreAction_;
}

Value::Array QV9Cleaner::storedActionList() const {
  // The form is read anew on each call and stays in place, so dictionary can use it without
  // building the tree. The local read owns what list and items point into, which is why the array
  // is moved out before returning.
  auto read = storedActions_->read();
  Value* list = read ? read->find(QV9CleanerKey::actionList) : nullptr;
  Value::Array* items = list ? list->array() : nullptr;
  return items ? std::move(*items) : Value::Array();
}

Value::Dictionary QV9Cleaner::dictionary() const {
  // Built entry by entry: an initializer list would copy the whole action list once more.
  Value::Dictionary form;
  // Both keys get the current number, so setWithDictionary accepts the result whichever of them it
  // consults.
  form.emplace(QV9CleanerKey::fileVersion, Value(currentFormatVersion));
  form.emplace(QV9CleanerKey::fileVersion2, Value(currentFormatVersion));
  form.emplace(QV9CleanerKey::minRequired, Value(u"9.0"));
  form.emplace(QV9CleanerKey::properties, Value(info_.dictionary()));
  form.emplace(QV9CleanerKey::uuid, Value(uuid_));
  form.emplace(QV9CleanerKey::name, Value(name_));
  form.emplace(QV9CleanerKey::lastModified, Value(lastModified_));
  form.emplace(QV9CleanerKey::revision, Value(revision_));
  form.emplace(QV9CleanerKey::datatype, Value(u"cleaner"));
  // The stored form must be asked first: while it is set, coreAction_ is null and would be written
  // as an empty list.
  if (storedActions_) {
    form.emplace(QV9CleanerKey::actionList, Value(storedActionList()));
  } else {
    form.emplace(QV9CleanerKey::actionList, Value(coreAction_ ? coreAction_->flattenAction() : Value::Array{}));
  }
  return form;
}

std::string QV9Cleaner::data() const { return platform::writeBinaryPropertyList(Value(dictionary())); }

void QV9Cleaner::generateNewUUID() { uuid_ = platform::makeUuid(); }

void QV9Cleaner::structureChanged() const {
  platform::NotificationCenter::defaultCenter().post(String(QVCleanerStructureChangedNotification));
}

void QV9Cleaner::observeValueForKeyPath(StringView keyPath) const {
  if (keyPath == u"name") structureChanged();
}

// Going through the dictionary rebuilds the action tree, so the copy has atoms of its own.
// Revision and modification date carry over, but the dictionary has no placeholder mark, so a
// copied placeholder becomes an ordinary cleaner.
CleanerRecordPtr QV9Cleaner::duplicate() const { return makeWithDictionary(dictionary(), true); }

CleanerRecordPtr QV9Cleaner::duplicateWithNewUUID() const {
  auto copy = duplicate();
  if (copy) copy->generateNewUUID();
  return copy;
}

}  // namespace qv
