// MyLibrary is the user's library in memory: the user cleaners and groups, the library file they
// are loaded from and saved to, and what the file said about its own format. MyMainLibrary is the
// one library bound to the application's library file.
//
// Library file: a binary property list {"version": 2, "min_required": "9.0", "contents":
// {"cleaners": {uuid: cleaner}, "groups": {uuid: group}}}.
//
// What callers may rely on:
//  - `load` reads the file once at start and never fails loudly: a file that is missing, damaged
//    or of an unknown "version" loads nothing ("Unknown library format: " and 0 or 1 for the
//    latter), entries that their readers refuse are skipped. Whenever the file exists but was not
//    loaded whole (a refused entry, or actions a cleaner's reading dropped), the first save copies
//    it aside into the "Backups" folder (one log line) before it writes, so no save can lose what
//    it held; while that copy cannot be made, saves are refused. Loading alone copies nothing.
//  - `save` replaces the file atomically (it is never seen half-written, even after a crash) and
//    clears the changed flags only when the file was written; a failed save prints "URL: " and
//    "Error: " lines and leaves the edits pending. A save reached through a symbolic link writes
//    the link's target and keeps the link.
//  - Saves hold the file's FileLock. A save, and a load when no save is running, first remove the
//    temporary files of saves that were killed mid-write.
//  - A read-only library (the command-line tool's) writes nothing: it removes no temporary file,
//    makes no backup, and refuses every save.
//  - Changes are posted (LibraryDidChangeNotification) as the containers report them; `load` and
//    `save` report nothing.
//
// Cost of `load`: the file's cleaners are read one entry at a time, and each keeps its actions in
// the file's bytes (held in memory while any cleaner still needs them) until they are first used,
// so memory stays near the file's size plus the cleaners' own fields.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineLibrary.h"
#include "library/MyCleanersContainer.h"
#include "library/MyGroupsContainer.h"

namespace qv {

enum class LibraryFormat : int64_t { unknown = 0, quorvane8 = 1, quorvane9 = 2 };

// The key strings of the library file.
namespace LibraryKey {
inline constexpr StringView version = u"version";
inline constexpr StringView minRequired = u"min_required";
inline constexpr StringView minRequired2 = u"min-required";
inline constexpr StringView contents = u"contents";
inline constexpr StringView datatype = u"datatype";
inline constexpr StringView groups = u"groups";
inline constexpr StringView cleaners = u"cleaners";
}  // namespace LibraryKey

// The kinds of item the library creates and lists.
enum class LibraryItemType { none = 0, cleaner = 1, group = 2 };

class MyLibrary : public UserLibrary, private MyLibraryDelegate {
 public:
  // A library over `fileURL` (none: a library without a file, which loads and saves nothing).
  explicit MyLibrary(std::optional<std::filesystem::path> fileURL);
  ~MyLibrary() override = default;
  MyLibrary(const MyLibrary&) = delete;
  MyLibrary& operator=(const MyLibrary&) = delete;

  const std::optional<std::filesystem::path>& fileURL() const { return fileURL_; }
  MyCleanersContainer& cleaners() { return cleaners_; }
  const MyCleanersContainer& cleaners() const { return cleaners_; }
  MyGroupsContainer& groups() { return groups_; }
  const MyGroupsContainer& groups() const { return groups_; }
  int64_t versionRaw() const { return versionRaw_; }
  LibraryFormat versionFormat() const { return versionFormat_; }
  const String& minRequired() const { return minRequired_; }

  bool contentsChanged() const { return cleaners_.contentsChanged() || groups_.contentsChanged(); }

  // Stores the cleaner (or group) and notifies when changes are pending; nullptr stores nothing but
  // still notifies of pending changes.
  void update(const CleanerRecordPtr& cleaner);
  void update(const MyGroupPtr& group);

  void load() override;
  // Answers whether the file was written (true without a file: there is nothing to write).
  bool save();
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

  void setGroupTemplates(std::vector<GroupPtr> groups) override { groups_.setTemplates(std::move(groups)); }
  // Posts LibraryDidChangeNotification (this library as object) on the default centre, for every
  // listener: the engine, the library window, the menus.
  void notifyDelegate();

  CleanerRecordPtr cleaner(const String& uuid) const { return cleaners_.cleaner(uuid); }
  MyGroupPtr group(const String& uuid) const { return groups_.group(uuid); }
  bool containsItem(const String& uuid) const { return cleaners_.contains(uuid) || groups_.contains(uuid); }
  // `name` (or the localised "Untitled" for an empty one) when no cleaner or group has it
  // exactly, else the first free of "name 2", "name 3", ...
  String uniqueName(const String& name) const;
  // A new cleaner or group named uniquely after `name`; answers its uuid ("" for `none`).
  String addNewItem(LibraryItemType type, const String& name, const std::optional<String>& templateName = {},
                    const String& comment = {});
  std::optional<String> duplicateItem(const String& uuid);
  void removeItems(const std::vector<String>& uuids);
  void removeItem(const String& uuid) { removeItems({uuid}); }
  // Stores them all (replacing items of the same uuid) and marks both containers changed.
  void add(const std::vector<CleanerRecordPtr>& cleaners, const std::vector<MyGroupPtr>& groups);
  std::vector<EditorNavItem> navItems(LibraryItemType type) const;
  std::vector<String> templateNames() const { return groups_.templateNames(); }
  std::vector<GroupPtr> sortedGroups() const override;

  CleanerPtr engineCleaner(const String& token) override { return cleaners_.engineCleaner(token); }
  GroupPtr allCleanersGroup() override { return std::make_shared<Group>(cleaners_.allCleanersGroup()); }

  // Copies the main library file into "Backups/quorvane9-<local yyyy-MM-dd-HHmmss>.zip" (with " 2",
  // " 3" ... before ".zip" when that name is taken). Answers the archive made, or none; with no
  // library file yet (a fresh home) there is nothing to back up, and nothing is printed.
  static std::optional<std::filesystem::path> backupLibrary();

 private:
  void libraryContentsChanged() override { notifyDelegate(); }
  void clearChanged();
  // Copies the file that could not be loaded into "Backups"; false when that failed.
  bool keepUnloadedFile() const;
  // Writes the file (save's work); answers why it could not, or "".
  std::string writeFile();
  // Removes what killed saves left; REQUIRES: the file's lock is held.
  void removeStaleTemporaries() const;

  std::optional<std::filesystem::path> fileURL_;
  MyCleanersContainer cleaners_;
  MyGroupsContainer groups_;
  int64_t versionRaw_ = 0;
  LibraryFormat versionFormat_ = LibraryFormat::unknown;
  String minRequired_;
  bool readOnly_ = false;
  bool unloadedFileToKeep_ = false;  // the file was not loaded whole and is not yet copied aside
};

class MyMainLibrary final : public MyLibrary {
 public:
  // The process's main library is the one the bootstrap puts in Services::mainLibrary.
  // "<Application Support>/quorvane9.quorvane9data/main0090.quorvane9Lib", prepared by
  // LibraryLocation (a library of the older single-file layout is moved into the folder first).
  // None when there is no Application Support folder.
  static std::optional<std::filesystem::path> mainLibraryFile();

  MyMainLibrary() : MyLibrary(mainLibraryFile()) {}
};

}  // namespace qv
