// QV9Cleaner is a user cleaner: its identity (uuid, which is also its token), display name,
// bookkeeping, descriptive info and the root atom of its action tree ("cleaner.actions").
//
// What callers may rely on:
//  - The dictionary form (`dictionary`) always carries "fileVersion" 6, "version" 6,
//    "min-required" "9.0", "properties" (author, comment, version), "uuid", "name",
//    "lastModified" (a date), "revision", "datatype" "cleaner" and "actionList" (the flat atom
//    list). `formatVersion` is not written: every record written is of the current format.
//  - Reading (`setWithDictionary`) refuses a dictionary whose version is not 6 ("fileVersion"
//    decides when it is a non-zero integer, else "version") with two lines to the system log, and
//    leaves the cleaner unchanged. Otherwise it never fails: a missing or mistyped value takes its
//    default (an empty uuid a fresh one, an empty name the localised "Error - Untitled", a missing
//    date the time of reading, a missing "actionList" the current root, a list that yields no tree
//    an empty root). Actions the atom readers drop (see QVActionAtom.h) set the optional
//    `droppedActions`, which is left alone otherwise.
//  - The data form is the dictionary form as a binary property list; arbitrary bytes read as no
//    cleaner.
//  - Copies (`duplicate`) are deep: rebuilt from the dictionary form with a fresh uuid.
//  - A cleaner read with its stored form (the library file's own object for it) keeps its actions
//    there and builds its atom tree on the first `coreAction`, the one way to its actions; until
//    then its dictionary form carries the stored "actionList" unchanged. Reading still tells at
//    once whether building the tree will drop actions.
//
// Cleaners are shared (CleanerRecordPtr); the runner of a cleaner holds it weakly. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/CustomCleanerAction.h"
#include "engine/QVActionAtom.h"
#include "platform/PropertyList.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// The keys of the cleaner dictionary.
namespace QV9CleanerKey {
inline constexpr StringView fileVersion = u"fileVersion";
inline constexpr StringView fileVersion2 = u"version";
inline constexpr StringView minRequired = u"min-required";
inline constexpr StringView uuid = u"uuid";
inline constexpr StringView name = u"name";
inline constexpr StringView comment = u"comment";
inline constexpr StringView revision = u"revision";
inline constexpr StringView lastModified = u"lastModified";
inline constexpr StringView datatype = u"datatype";
inline constexpr StringView properties = u"properties";
inline constexpr StringView actionList = u"actionList";
}  // namespace QV9CleanerKey

// Author, comment and version of a cleaner.
struct QVCleanerInfo {
  String author;
  String comment;
  String version;

  // No dictionary: the user's full name as author. A dictionary (even an empty one): each field
  // from its key, "" when missing.
  static QVCleanerInfo make(const Value::Dictionary* dictionary);
  Value::Dictionary dictionary() const;
  friend bool operator==(const QVCleanerInfo&, const QVCleanerInfo&) = default;
};

// The full name of the logged-in user, or the login name when the system has none.
String userFullName();
// Now, as a property-list date.
Date currentDate();
// The date under `key`, or now when it is missing or not a date.
Date dateValue(const Value::Dictionary& dictionary, StringView key);

// Posted on the default notification centre, with no object and no user information, when a
// cleaner's structure changed.
inline constexpr StringView QVCleanerStructureChangedNotification =
    u"QVCleanerStructureChangedNotification";

class QV9Cleaner;
using CleanerRecordPtr = std::shared_ptr<QV9Cleaner>;

class QV9Cleaner final : public UserCleanerRecord {
 public:
  static constexpr int64_t currentFormatVersion = 6;

  // A new cleaner: fresh uuid, the localised "Untitled", now, revision 0, the user as author, an
  // empty root "cleaner.actions".
  static CleanerRecordPtr make();
  // The cleaner of a dictionary, or nullptr when there is none or the reader refuses it. With
  // `newID` the cleaner keeps a fresh uuid instead of the stored one.
  static CleanerRecordPtr makeWithDictionary(const Value::Dictionary* dictionary, bool newID,
                                             bool* droppedActions = nullptr);
  // The same, taking the dictionary's values instead of copying them; with `stored`, which reads
  // as `dictionary`, the actions stay unread until needed.
  static CleanerRecordPtr makeWithDictionary(Value::Dictionary&& dictionary, bool newID,
                                             bool* droppedActions = nullptr,
                                             std::optional<platform::PropertyListObject> stored = std::nullopt);
  // The cleaner of a data form; nullptr for anything that is not a dictionary property list.
  static CleanerRecordPtr makeWithData(std::string_view data);
  // "Placeholder", uuid "#placeholder", isPlaceholder.
  static CleanerRecordPtr placeHolder();
  // The string under "uuid"; "" when missing or not a string.
  static String uuidFromDictionary(const Value::Dictionary& dictionary);

  const String& name() const { return name_; }
  void setName(String name) { name_ = std::move(name); }
  String uuid() const override { return uuid_; }
  void setUuid(String uuid) { uuid_ = std::move(uuid); }
  Date lastModified() const { return lastModified_; }
  void setLastModified(Date date) { lastModified_ = date; }
  int64_t revision() const { return revision_; }
  void setRevision(int64_t revision) { revision_ = revision; }
  int64_t formatVersion() const { return formatVersion_; }
  void setFormatVersion(int64_t version) { formatVersion_ = version; }
  bool isPlaceholder() const { return isPlaceholder_; }
  void setIsPlaceholder(bool placeholder) { isPlaceholder_ = placeholder; }
  const QVCleanerInfo& info() const { return info_; }
  void setInfo(QVCleanerInfo info) { info_ = std::move(info); }
  void setInfoComment(String comment) { info_.comment = std::move(comment); }
  void setInfoAuthor(String author) { info_.author = std::move(author); }
  // Builds the tree from the stored form on the first call.
  ActionAtomPtr coreAction() const override;
  void setCoreAction(ActionAtomPtr root) {
    storedActions_.reset();
    coreAction_ = std::move(root);
  }

  String nameNoCase() const;
  const String& comment() const { return info_.comment; }

  // Reads a cleaner dictionary into this cleaner; false (cleaner unchanged) when refused.
  bool setWithDictionary(const Value::Dictionary& dictionary, bool* droppedActions = nullptr);
  bool setWithDictionary(Value::Dictionary&& dictionary, bool* droppedActions = nullptr,
                         std::optional<platform::PropertyListObject> stored = std::nullopt);
  Value::Dictionary dictionary() const;
  // The binary property list of `dictionary`; empty when it cannot be written.
  std::string data() const;

  void bumpRevision() { ++revision_; }
  // Posts QVCleanerStructureChangedNotification.
  void structureChanged() const;
  // The observation callback for a cleaner's key paths: "name" posts structureChanged's notice;
  // every other key path is ignored.
  void observeValueForKeyPath(StringView keyPath) const;
  void generateNewUUID();
  // A deep copy with a fresh uuid.
  CleanerRecordPtr duplicate() const;
  // A copy, then yet another fresh uuid.
  CleanerRecordPtr duplicateWithNewUUID() const;

  QV9Cleaner();

 private:
  String name_;
  String uuid_;
  Date lastModified_;
  int64_t revision_ = 0;
  int64_t formatVersion_ = currentFormatVersion;
  bool isPlaceholder_ = false;
  // The stored "actionList", read again from the stored form; empty when it cannot be.
  Value::Array storedActionList() const;

  QVCleanerInfo info_;
  // Main thread only, so the first `coreAction` may build the tree in a const call.
  mutable ActionAtomPtr coreAction_;
  // While set, the actions are those of this stored form and `coreAction_` is not yet built.
  mutable std::optional<platform::PropertyListObject> storedActions_;
};

}  // namespace qv
