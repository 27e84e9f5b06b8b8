/*
 * Turns a cleaner or group record into an import row that keeps the record as read beside its
 * converted form. A cleaner record enters the conversion chain at the step its version number
 * selects, while a group record only has one key renamed. makeRecordRow then settles the uuid and
 * name, and last the library is asked whether it holds that uuid. The conversions take their input
 * by const reference and return new dictionaries, so the original stays available to the row.
 */
#include "import/QVCleanerImporterHelper.h"

#include "import/QV6Cleaner.h"
#include "import/QV7CleanerImporter.h"
#include "import/QV8CleanerImporter.h"
#include "import/V5Upgrader.h"
#include "library/MyLibrary.h"
#include "platform/StringTable.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

// An absent key reads as 0, which matches no case of the version switch and so ends in its
// default.
int64_t versionValue(const Value::Dictionary& record, StringView key) {
  const auto found = record.find(key);
  return found == record.end() ? 0 : found->second.integerValue();
}

// Absent, not text and empty all give null, which lets makeRecordRow chain its fallbacks with
// plain null tests.
const String* nonEmptyText(const Value::Dictionary& record, StringView key) {
  const auto found = record.find(key);
  const String* text = found == record.end() ? nullptr : found->second.string();
  return text != nullptr && !text->empty() ? text : nullptr;
}

// The row of one record: identity from the converted record, else from the record as read. The
// converted record takes the row's uuid and name, so that the import run names what it imports as
// the row shows it.
ImportItemPtr makeRecordRow(FileItemDataType type, const Value::Dictionary& record, Value::Dictionary converted,
                            StringView untitled) {
  auto item = std::make_shared<ImportItem>();
  item->dataType = type;
  const String* uuid = nonEmptyText(converted, u"uuid");
  if (uuid == nullptr) uuid = nonEmptyText(record, u"uuid");
  // The uuid is copied into the item before the converted record is written to, because the
  // pointer may refer to the very value that is replaced next.
  item->uuid = uuid != nullptr ? *uuid : platform::makeUuid();
  // An empty converted record means the conversion was refused. Adding keys to it would make it
  // look like a real record, so it stays empty.
  if (!converted.empty()) converted.insert_or_assign(String(u"uuid"), Value(item->uuid));
  const String* name = nonEmptyText(converted, u"name");
  if (name == nullptr) name = nonEmptyText(record, u"name");
  item->name = name != nullptr ? *name : platform::localizedString(String(untitled));
  if (!converted.empty()) converted.insert_or_assign(String(u"name"), Value(item->name));
  item->originalDict = record;
  item->convertedDict = std::move(converted);
  return item;
}

}  // namespace

Value::Dictionary QVCleanerImporterHelper::updateCleanerDictionaryFormat(const Value::Dictionary& record) {
  Value::Dictionary copy = record;
  // Only a "fileVersion" of 6 has an effect here. With another value, or none, "version" alone
  // decides.
  if (versionValue(copy, u"fileVersion") == 6) {
    Value fileVersion = copy.find(u"fileVersion")->second;
    copy.insert_or_assign(String(u"version"), std::move(fileVersion));
    if (const auto minimum = copy.find(u"minRequired"); minimum != copy.end()) {
      copy.insert_or_assign(String(u"min-required"), minimum->second);
    } else {
      // Without this a "min-required" already in the record would survive, although "minRequired"
      // gives no value for it.
      copy.erase(String(u"min-required"));
    }
  }
  // The stored number is not the format number. A record with version 3 holds format 6 and passes
  // through QV6Cleaner and then QV7CleanerImporter, while one with version 5 takes a single step.
  switch (versionValue(copy, u"version")) {
    case 1:
    case 2: return convertCleanerV5toV9(copy);
    case 3: return convertCleanerV6toV9(copy);
    case 4: return convertCleanerV7toV9(copy);
    case 5: return convertCleanerV8toV9(copy);
    case 6: return copy;
    default: return {};
  }
}

Value::Dictionary QVCleanerImporterHelper::convertCleanerV5toV9(const Value::Dictionary& record) {
  return convertCleanerV6toV9(V5Upgrader::defaultUpgrader().convertV5toV6Format(record));
}

// The chain is nested: the format 5 step ends by calling this one, and this one ends by calling
// the format 7 step. A change to a later step therefore reaches the records of the earlier formats
// too.
Value::Dictionary QVCleanerImporterHelper::convertCleanerV6toV9(const Value::Dictionary& record) {
  return convertCleanerV7toV9(QV6Cleaner::makeWithDictionary(record).quorvane7Cleaner().dictionary());
}

Value::Dictionary QVCleanerImporterHelper::convertCleanerV7toV9(const Value::Dictionary& record) {
  return QV7CleanerImporter(record).outDictionary();
}

Value::Dictionary QVCleanerImporterHelper::convertCleanerV8toV9(const Value::Dictionary& record) {
  return QV8CleanerImporter(record).outDictionary();
}

Value::Dictionary QVCleanerImporterHelper::updateGroupDictionary(const Value::Dictionary& record) {
  Value::Dictionary copy = record;
  if (const auto uid = copy.find(u"uid"); uid != copy.end()) {
    // Moved out before the erase, which destroys the entry. The insertion then replaces a "uuid"
    // the record may already have, so "uid" wins when both are present.
    Value uuid = std::move(uid->second);
    copy.erase(uid);
    copy.insert_or_assign(String(u"uuid"), std::move(uuid));
  }
  return copy;
}

bool QVCleanerImporterHelper::cleanerExists(const String& uuid) const {
  // The locked pointer keeps the library alive until the question is answered.
  const std::shared_ptr<const MyLibrary> library = library_.lock();
  return library != nullptr && library->containsItem(uuid);
}

ImportItemPtr QVCleanerImporterHelper::importRecordForCleaner(const Value::Dictionary& record) const {
  ImportItemPtr item =
      makeRecordRow(FileItemDataType::cleaner, record, updateCleanerDictionaryFormat(record), u"Untitled Item");
  // Asked only now, because the uuid is final once makeRecordRow has chosen it or made a fresh
  // one.
  item->exists = cleanerExists(item->uuid);
  return item;
}

ImportItemPtr QVCleanerImporterHelper::importRecordForGroup(const Value::Dictionary& record) const {
  ImportItemPtr item =
      makeRecordRow(FileItemDataType::group, record, updateGroupDictionary(record), u"Untitled Group");
  item->exists = groupExists(item->uuid);
  return item;
}

}  // namespace qv
