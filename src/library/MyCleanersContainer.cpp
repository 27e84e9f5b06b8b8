/*
 * Holds the user cleaners in a map by uuid and derives from it the lists, the group and the
 * runnable forms. Additions go through store, which marks the contents changed without telling the
 * delegate, so the methods that should notify do it themselves afterwards. Loading replaces the
 * map and leaves the changed flag alone; its answer tells whether anything was refused or dropped.
 */
#include "library/MyCleanersContainer.h"

#include "engine/CustomCleanerAction.h"
#include "library/IGroupNameInfo.h"
#include "library/LibraryEntries.h"
#include "library/MyLibrary.h"
#include "library/NameOrder.h"

namespace qv {

CleanerPtr makeNCleaner(const CleanerRecordPtr& cleaner) {
  if (!cleaner) return nullptr;
  // The action and the NCleaner share the same record; it is not copied here.
  return std::make_shared<NCleaner>(cleaner->uuid(), cleaner->name(), cleaner->comment(),
                                    std::make_shared<CustomCleanerAction>(cleaner), cleaner);
}

std::vector<EditorNavItem> MyCleanersContainer::navItems() const {
  std::vector<EditorNavItem> result;
  for (const auto& cleaner : sortedByName(items_))
    result.push_back({EditorNavType::cleaner, cleaner->name(), cleaner->uuid()});
  return result;
}

Group MyCleanersContainer::allCleanersGroup() const {
  std::vector<GroupItem> entries;
  for (const auto& cleaner : sortedByName(items_))
    entries.push_back(makeTokenItem(cleaner->uuid(), cleaner->name(), cleaner->comment()));
  return Group(IGroupNameInfo::localizedBuiltinGroupName(BuiltinGroup::custom),
               IGroupNameInfo::builtinGroupID(BuiltinGroup::custom), std::move(entries));
}

std::vector<String> MyCleanersContainer::names() const {
  std::vector<String> result;
  for (const auto& [uuid, cleaner] : items_) result.push_back(cleaner->name());
  return result;
}

void MyCleanersContainer::store(CleanerRecordPtr cleaner) {
  if (!cleaner) return;
  // The uuid is read before the pointer is moved, since the move happens only in the assignment
  // itself. A cleaner with the same uuid is replaced.
  items_[cleaner->uuid()] = std::move(cleaner);
  contentsChanged_ = true;
}

void MyCleanersContainer::remove(const std::vector<String>& uuids) {
  for (const auto& uuid : uuids) {
    if (items_.erase(uuid) != 0) contentsChanged_ = true;
  }
  if (contentsChanged_) tellDelegate();
}

CleanerPtr MyCleanersContainer::engineCleaner(const String& token) const {
  return makeNCleaner(cleaner(token));
}

CleanerRecordPtr MyCleanersContainer::cleaner(const String& uuid) const {
  auto found = items_.find(uuid);
  return found == items_.end() ? nullptr : found->second;
}

void MyCleanersContainer::add(const std::vector<CleanerRecordPtr>& cleaners) {
  for (const auto& cleaner : cleaners) store(cleaner);
  // Marks a change even when the list is empty or holds only null pointers.
  contentsChanged_ = true;
}

String MyCleanersContainer::newCleaner(const String& name, const String& comment) {
  auto cleaner = QV9Cleaner::make();
  cleaner->setName(name);
  cleaner->setInfoComment(comment);
  // Taken now because `cleaner` is empty after the move into store.
  String uuid = cleaner->uuid();
  store(std::move(cleaner));
  tellDelegate();
  return uuid;
}

bool MyCleanersContainer::load(const Value::Dictionary* entries) {
  // One flag serves all the entries, so a single cleaner with dropped actions makes the whole load
  // incomplete, although that cleaner is still kept.
  bool droppedActions = false;
  const bool complete = loadEntries(entries, items_, [&droppedActions](const Value& form) {
    return QV9Cleaner::makeWithDictionary(form.dictionary(), false, &droppedActions);
  });
  return complete && !droppedActions;
}

void MyCleanersContainer::EntriesRead::add(String uuid, Value form, std::optional<platform::PropertyListObject> stored) {
  bool droppedActions = false;
  // The dictionary is moved out of `form` without a null check, which is why the caller must pass
  // a dictionary.
  auto cleaner = QV9Cleaner::makeWithDictionary(std::move(*form.dictionary()), false, &droppedActions, std::move(stored));
  // Once false it stays false: if the second of three entries is refused, the third cannot make
  // the reading complete again.
  complete_ = complete_ && cleaner && !droppedActions;
  // The end hint is cheap only when uuids arrive in ascending order. A repeated uuid keeps the
  // first cleaner.
  if (cleaner) items_.emplace_hint(items_.end(), std::move(uuid), std::move(cleaner));
}

bool MyCleanersContainer::load(EntriesRead read) {
  // The old cleaners are replaced even when the reading was incomplete; the refused ones are
  // simply absent.
  items_ = std::move(read.items_);
  return read.complete_;
}

Value::Dictionary MyCleanersContainer::exportDictionary() const {
  Value::Dictionary result;
  for (const auto& [key, cleaner] : items_) result.emplace(key, Value(cleaner->dictionary()));
  return result;
}

std::optional<String> MyCleanersContainer::duplicate(const String& uuid, const MyLibrary& library) {
  auto original = cleaner(uuid);
  if (!original) return std::nullopt;
  auto copy = original->duplicate();
  if (!copy) return std::nullopt;
  // The name is made unique before storing, while the copy is not yet among this container's items
  // and cannot clash with itself.
  copy->setName(library.uniqueName(copy->name()));
  String copyUuid = copy->uuid();
  store(std::move(copy));
  tellDelegate();
  return copyUuid;
}

}  // namespace qv
