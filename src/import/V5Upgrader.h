// V5Upgrader turns the dictionary of a format-5 cleaner file (extension "ccleaner") into a
// format-6 cleaner dictionary, from which it takes the format-6 road (QV6Cleaner.h).
//
// What callers may rely on:
//  - Every call gives a version-3 dictionary ("minRequired" "6.0") with a fresh uuid, the
//    format-5 "name" ("Untitled", untranslated, when missing), "description", "author" and
//    "revision" (1 when missing), an empty "subList" and a main subroutine holding the actions.
//  - Each action keeps its keys; its identifier is mapped to format 6 when the table knows it, its
//    "enabled" parameter becomes the atom's state (true when missing), and a format-5 find and
//    replace always leaves with "granularity" 0. Parameter keys keep their format-5 names.
//  - The bulk operations read the format-5 folder of the user, "Quorvane/Custom Cleaners" in the
//    per-user data folder (platform::Folders::dataHome(), the stand-in for "Application
//    Support"), with all its subfolders. They follow no symbolic link to a folder, so a link loop
//    cannot make them endless, and they list files in path order.
//  - Stateless and thread-safe.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/Value.h"

namespace qv {

class V5Upgrader {
 public:
  static V5Upgrader defaultUpgrader() { return {}; }

  Value::Dictionary convertV5toV6Format(const Value::Dictionary& cleaner) const;
  Value::Array convertQuorvane5Actions(const Value::Array& actions) const;
  // The value under `key`, or `defaultValue` when there is none.
  static Value dict(const Value::Dictionary& dictionary, StringView key, Value defaultValue);

  // convertV5toV6Format of every readable cleaner file of the user's format-5 folder; empty when
  // the folder is missing or holds none.
  Value::Array importAllQuorvane5Files() const;
  // The root dictionary of every file of customCleanerFoldersArray, in that order. A file that is
  // no property-list dictionary logs "Unable to open the custom cleaner: <path>" to the system log
  // and is skipped.
  std::vector<Value::Dictionary> collectFileContents() const;
  // convertV5toV6Format of each, in order.
  Value::Array convertArraytoV6Format(const std::vector<Value::Dictionary>& cleaners) const;
  // The files of the user's format-5 folder whose extension is "ccleaner" in any case.
  std::vector<std::filesystem::path> customCleanerFoldersArray() const;
  // Every regular file below dataHome()/`subpath`, at any depth, whose extension lower-cased is
  // `extension` (no dot). `includeShared` has no effect: only the user's own folder is searched.
  std::vector<std::filesystem::path> fileArrayWithSubpath(const std::filesystem::path& subpath,
                                                          std::string_view extension, bool includeShared) const;
};

}  // namespace qv
