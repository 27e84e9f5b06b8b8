/*
 * Prepares the library folder, loads the library file into a storage object and passes list,
 * update and removal calls on to it. startup has to come first: until it has made libStorage_,
 * lists come back empty and changes are dropped silently.
 */
#include "library/QVDatabase.h"

#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/FileIO.h"
#include "platform/NotificationCenter.h"

namespace qv {

QVDatabase& QVDatabase::shared() {
  static QVDatabase database;
  return database;
}

void QVDatabase::startup() {
  if (initialized_) return;
  if (auto location = LibraryLocation::prepare()) {
    databaseURL_ = Url{fromUtf8(platform::fileURLText(location->folder))};
    // A location that is not ready still supplies databaseURL_, but no storage is made for it.
    if (location->ready) {
      libStorage_ = std::make_unique<LibraryStorage>(location->file);
      libStorage_->load();
    }
  }
  if (auto bookmark = QVPreferences::bookmarkURLForKey(QVPrefKey::AppDatabaseBookmark.string())) {
    // This replaces the folder address set above, so it must run second; the storage keeps working
    // on location->file.
    databaseURL_ = std::move(*bookmark);
    securityURL_ = true;
  }
  read();
  initialized_ = true;
}

void QVDatabase::read() const {
  platform::NotificationCenter::defaultCenter().post(String(QVDatabaseDidReadNotification), this);
}

std::vector<Value::Dictionary> QVDatabase::cleanersList() const {
  return libStorage_ ? libStorage_->entries(LibraryKey::cleaners) : std::vector<Value::Dictionary>();
}

std::vector<Value::Dictionary> QVDatabase::groupsList() const {
  return libStorage_ ? libStorage_->entries(LibraryKey::groups) : std::vector<Value::Dictionary>();
}

void QVDatabase::updateGroupWithUuid(const String& uuid, Value::Dictionary dictionary, bool autoSave) {
  if (libStorage_) libStorage_->update(LibraryKey::groups, uuid, std::move(dictionary), autoSave);
}

void QVDatabase::updateCleanerWithUuid(const String& uuid, Value::Dictionary dictionary, bool autoSave) {
  if (libStorage_) libStorage_->update(LibraryKey::cleaners, uuid, std::move(dictionary), autoSave);
}

void QVDatabase::removeGroupWithUuid(const String& uuid) {
  // The flag tells the two kinds apart: false for a group, true for a cleaner.
  if (libStorage_) libStorage_->remove(uuid, false);
}

void QVDatabase::removeCleanerWithUuid(const String& uuid) {
  if (libStorage_) libStorage_->remove(uuid, true);
}

}  // namespace qv
