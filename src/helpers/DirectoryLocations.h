// Where the application keeps its files: its folder in the per-user Application Support folder
// ($XDG_DATA_HOME, see platform/Folders.h) and subfolders in it.
//
// Two generations of lookup: the path lookups are named after the application ("Quorvane"); the
// URL-style lookups (kq_...) after the application folder name, which the shell may set once at
// launch. Both create what they name (except where stated) and write a failure line to the system
// log when they cannot. After a failed creation the path lookups answer nothing, while the URL-style
// ones still answer the location (callers then fail on their own writes). Names are relative paths chosen by the
// system, never outside input. Thread-safe apart from setting the folder name (done once at launch).
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/String.h"

namespace qv {

enum class SearchPathDirectory { ApplicationSupport = 14, ApplicationScripts = 23 };
enum class SearchPathDomainMask { User = 1 };

// Domain "DirectoryLocationDomain": 0 = no path for the directory in the domain, 1 = a file (not a
// folder) stands where the folder should be; otherwise the system's error.
struct DirectoryLocationError {
  static constexpr int NoPathFound = 0;
  static constexpr int FileExists = 1;

  std::string domain;
  int code = 0;
  std::string localizedDescription;
  SearchPathDirectory directory = SearchPathDirectory::ApplicationSupport;
  SearchPathDomainMask domainMask = SearchPathDomainMask::User;
};

class DirectoryLocations {
 public:
  using Path = std::filesystem::path;

  // The folder of `directory` in `domain`, with `component` appended when given, created with its
  // parents when missing.
  static std::optional<Path> findOrCreateDirectory(SearchPathDirectory directory, SearchPathDomainMask domain,
                                                   const String* component, DirectoryLocationError* error = nullptr);
  // Application Support/Quorvane; on failure logs "Unable to find or create application support
  // directory:\n<error>".
  static std::optional<Path> applicationSupportDirectory();
  static std::optional<Path> applicationSupportDirectoryWithName(const String& name);
  // Application Support/<name>, neither checked nor created.
  static std::optional<Path> readOnlyApplicationSupportDirectoryWithName(const String& name);
  static std::optional<Path> applicationSupportSubDirectory(const String& component);
  // Logs "fileInApplicationSupportDirectory:<name> failed!" when there is no folder.
  static std::optional<Path> fileInApplicationSupportDirectory(const String& fileName);
  static std::optional<Path> file(const String& fileName, const String& inAppSupportSubDir);

  // The application folder name: the one set, else the application's (localised) name.
  static String kq_appFolderName();
  static void setKq_appFolderName(const String& name);
  // Application Support/<name>, created; logs "createDirectoryAtURL error: <error>" on failure and
  // answers the location all the same. Nothing only when there is no per-user data folder.
  static std::optional<Path> kq_URLForApplicationSupportDirectoryWithName(const String& name);
  static std::optional<Path> kq_URLForApplicationSupportDirectory();
  static std::optional<Path> kq_URLForApplicationSupportSubDirectory(const String& name);
  // The application folder with the components appended; nothing is created below it.
  static std::optional<Path> kq_URLForApplicationSupportDirectoryWithAppendedComponents(
      const std::vector<String>& components);
  // The folder of the user's scripts for the application, created (Application Support/
  // <folder name>/Scripts). Logs "URLForApplicationUserScriptsDirectory failed: <error>".
  static std::optional<Path> kq_URLForApplicationUserScriptsDirectory();
  // Creates each relative path ("Backups/Old") under the application folder; a failure logs four
  // lines and the next path is still tried. True when every folder could be made.
  static bool kq_buildAppSupportFolderStructures(const std::vector<String>& relativePaths);
};

}  // namespace qv
