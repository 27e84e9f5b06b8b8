// QVCleanerImporterHelper brings the records found in import files to the current format and makes
// the import rows for them: the version dispatch of cleaner records, the renaming step of group
// records, the question whether the library already holds a uuid, and the readers of the two
// oldest container layouts.
//
// What callers may rely on:
//  - updateCleanerDictionaryFormat never fails: a record of an unrecognised version (0 or absent
//    included) gives an empty dictionary, which no later step accepts. The version keys are read
//    leniently (a number, or text that reads as one). With "fileVersion" 6 the record is current:
//    its "version" becomes 6 and its "min-required" is whatever "minRequired" holds (removed when
//    there is none). Then by "version": 1 and 2 (format 5) go through V5Upgrader into format 6,
//    3 (format 6) through QV6Cleaner into format 7, 4 (format 7) through QV7CleanerImporter, 5
//    (format 8) through QV8CleanerImporter (a refused record comes back as it was), and 6 (current)
//    passes unchanged.
//  - The import row of a record takes its uuid and name from the converted record (a group's
//    "uid" is its uuid from there on), else from the record as read. An absent or empty uuid
//    gives a fresh one; a name that is absent, empty or not text gives "Untitled Item" / "Untitled
//    Group". Both are also written into a non-empty converted record, so that the row and the
//    record it imports agree.
//  - Without a library (never connected, or gone), nothing exists.
//
// Main thread only.
#pragma once

#include <memory>

#include "import/ImportFileContainer.h"
#include "import/ImportItem.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class MyLibrary;

class QVCleanerImporterHelper {
 public:
  explicit QVCleanerImporterHelper(std::weak_ptr<const MyLibrary> library = {}) : library_(std::move(library)) {}

  // The library the uuid questions are asked of; held weakly.
  void connectLibrary(std::weak_ptr<const MyLibrary> library) { library_ = std::move(library); }

  static Value::Dictionary updateCleanerDictionaryFormat(const Value::Dictionary& record);
  static Value::Dictionary convertCleanerV5toV9(const Value::Dictionary& record);
  static Value::Dictionary convertCleanerV6toV9(const Value::Dictionary& record);
  static Value::Dictionary convertCleanerV7toV9(const Value::Dictionary& record);
  static Value::Dictionary convertCleanerV8toV9(const Value::Dictionary& record);
  // A copy whose "uid", when present, has become its "uuid".
  static Value::Dictionary updateGroupDictionary(const Value::Dictionary& record);

  // Both ask whether the library holds a cleaner or a group with that uuid.
  bool cleanerExists(const String& uuid) const;
  bool groupExists(const String& uuid) const { return cleanerExists(uuid); }

  ImportItemPtr importRecordForCleaner(const Value::Dictionary& record) const;
  ImportItemPtr importRecordForGroup(const Value::Dictionary& record) const;

 private:
  std::weak_ptr<const MyLibrary> library_;
};

}  // namespace qv
