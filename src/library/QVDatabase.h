// QVDatabase is a second keeper of the user's library file beside MyMainLibrary: it prepares the
// library folder (LibraryLocation, which also moves a library of the older single-file layout into
// it), records a user-chosen location from the bookmark "AppDatabaseBookmark", and holds the
// file's entries as raw dictionaries in a LibraryStorage. It announces itself with the local
// notification "QVDatabaseDidReadNotification" (object: the database).
//
// What callers may rely on:
//  - `startup` runs once; later calls do nothing and post nothing. It loads the file's entries
//    into the storage before anything can save, so a saving update never replaces the library with
//    only what was stored since (LibraryStorage.h). Without the folder there is no storage: the
//    lists are empty and updates and removals do nothing.
//  - `databaseURL` is the library folder's address, or the bookmarked one (`securityURL` true);
//    the bookmarked location is recorded only, never read or written.
//  - `read` posts the notification each time and reads nothing. Removals change the file only at
//    the next saving update.
//  - The entries are the file's as `startup` found them plus this store's own changes: a saving
//    update writes them over whatever MyMainLibrary saved since. Nothing in the system saves
//    through this store.
//
// Main thread only. `shared` is made on first use and lives to the end of the process; tests make
// their own.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "library/LibraryLocation.h"
#include "library/LibraryStorage.h"
#include "platform/Url.h"

namespace qv {

inline constexpr StringView QVDatabaseDidReadNotification = u"QVDatabaseDidReadNotification";

class QVDatabase {
 public:
  static constexpr std::string_view containerName = LibraryLocation::containerName;
  static constexpr std::string_view mainDBFileName = LibraryLocation::mainDBFileName;
  static constexpr std::string_view folder = "quorvane9";

  static QVDatabase& shared();

  QVDatabase() = default;
  QVDatabase(const QVDatabase&) = delete;
  QVDatabase& operator=(const QVDatabase&) = delete;

  bool initialized() const { return initialized_; }
  const std::optional<Url>& databaseURL() const { return databaseURL_; }
  bool securityURL() const { return securityURL_; }
  const LibraryStorage* libStorage() const { return libStorage_.get(); }

  void startup();
  void shutdown() {}
  void read() const;
  void write() {}

  std::vector<Value::Dictionary> cleanersList() const;
  std::vector<Value::Dictionary> groupsList() const;
  void updateGroupWithUuid(const String& uuid, Value::Dictionary dictionary, bool autoSave);
  void updateCleanerWithUuid(const String& uuid, Value::Dictionary dictionary, bool autoSave);
  void removeGroupWithUuid(const String& uuid);
  void removeCleanerWithUuid(const String& uuid);

 private:
  bool initialized_ = false;
  std::optional<Url> databaseURL_;
  bool securityURL_ = false;
  std::unique_ptr<LibraryStorage> libStorage_;
};

}  // namespace qv
