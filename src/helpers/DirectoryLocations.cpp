/*
 * Builds paths under the per-user data folder and creates the folders that callers are about to
 * use. Both generations of lookup start from systemDirectory, which only computes a base path;
 * creation happens afterwards. The path lookups then pass through findOrCreateDirectory, which
 * reports errors in detail, while most of the URL-style ones use createLogged and ignore its
 * result. The one shared state is the folder name, guarded by a mutex, and it should be set before
 * the first URL-style lookup, since earlier results keep the old name.
 */
#include "helpers/DirectoryLocations.h"

#include <mutex>

#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/StringTable.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using platform::Folders;
using platform::Log;

constexpr char16_t kBundleName[] = u"Quorvane";

std::mutex folderNameMutex;
std::optional<String> folderName;

// Names must be relative: joining an absolute path with the / operator would discard the base in
// front of it.
fs::path component(const String& name) { return fs::path(toUtf8(name)); }

std::string describe(const DirectoryLocationError& error) {
  return error.domain + " " + std::to_string(error.code) + ": " + error.localizedDescription;
}

DirectoryLocationError locationError(int code, const String& key, SearchPathDirectory directory,
                                     SearchPathDomainMask domain) {
  return {"DirectoryLocationDomain", code, toUtf8(platform::localizedString(key, "Errors")), directory, domain};
}

// The scripts folder lies inside the application folder, giving <data home>/<folder name>/Scripts,
// while the other directory is the data home itself. Reading the folder name locks
// folderNameMutex, which is not recursive, so no caller may hold it here.
std::optional<fs::path> systemDirectory(SearchPathDirectory directory) {
  fs::path dataHome = Folders::dataHome();
  if (dataHome.empty()) return std::nullopt;
  if (directory == SearchPathDirectory::ApplicationScripts) {
    return dataHome / component(DirectoryLocations::kq_appFolderName()) / "Scripts";
  }
  return dataHome;
}

// Creates `folder` with its parents; logs `prefix` and the reason on failure.
bool createLogged(const fs::path& folder, const std::string& prefix) {
  std::error_code error = Folders::createFolder(folder);
  if (error) Log::system(prefix + error.message());
  return !error;
}

}  // namespace

std::optional<fs::path> DirectoryLocations::findOrCreateDirectory(SearchPathDirectory directory,
                                                                  SearchPathDomainMask domain,
                                                                  const String* appended,
                                                                  DirectoryLocationError* error) {
  auto base = systemDirectory(directory);
  if (!base) {
    if (error) *error = locationError(DirectoryLocationError::NoPathFound, u"No path found for directory in domain.",
                                      directory, domain);
    return std::nullopt;
  }
  fs::path folder = appended ? *base / component(*appended) : *base;
  std::error_code status;
  // The error-code overloads do not throw. If the check itself fails, exists gives false and the
  // creation below reports the reason. Testing before creating lets a file in the way be told
  // apart by its own code, FileExists.
  if (fs::exists(folder, status) && !fs::is_directory(folder, status)) {
    if (error) *error = locationError(DirectoryLocationError::FileExists, u"File exists at requested directory location.",
                                      directory, domain);
    return std::nullopt;
  }
  if (std::error_code created = Folders::createFolder(folder)) {
    if (error) *error = {created.category().name(), created.value(), created.message(), directory, domain};
    return std::nullopt;
  }
  // A cleared error has code 0, the same number as NoPathFound, so success must be read from the
  // returned path and not from the code.
  if (error) *error = {};
  return folder;
}

std::optional<fs::path> DirectoryLocations::applicationSupportDirectory() {
  return applicationSupportDirectoryWithName(kBundleName);
}

std::optional<fs::path> DirectoryLocations::applicationSupportDirectoryWithName(const String& name) {
  DirectoryLocationError error;
  auto folder = findOrCreateDirectory(SearchPathDirectory::ApplicationSupport, SearchPathDomainMask::User, &name, &error);
  if (!folder) Log::system("Unable to find or create application support directory:\n" + describe(error));
  return folder;
}

// Being purely computed, the path may name a folder that does not exist.
std::optional<fs::path> DirectoryLocations::readOnlyApplicationSupportDirectoryWithName(const String& name) {
  auto base = systemDirectory(SearchPathDirectory::ApplicationSupport);
  return base ? std::optional<fs::path>(*base / component(name)) : std::nullopt;
}

std::optional<fs::path> DirectoryLocations::applicationSupportSubDirectory(const String& name) {
  auto base = applicationSupportDirectory();
  if (!base) return std::nullopt;
  fs::path folder = *base / component(name);
  // A failed creation ends the lookup here, unlike in kq_URLForApplicationSupportSubDirectory,
  // which returns the path regardless.
  if (!createLogged(folder, "Unable to find or create application support directory:\n")) return std::nullopt;
  return folder;
}

// Creates the folder but neither creates nor checks the file. On failure two entries reach the
// log, one from the folder lookup and one from here.
std::optional<fs::path> DirectoryLocations::fileInApplicationSupportDirectory(const String& fileName) {
  auto base = applicationSupportDirectory();
  if (!base) {
    Log::system("fileInApplicationSupportDirectory:" + toUtf8(fileName) + " failed!");
    return std::nullopt;
  }
  return *base / component(fileName);
}

std::optional<fs::path> DirectoryLocations::file(const String& fileName, const String& inAppSupportSubDir) {
  auto folder = applicationSupportSubDirectory(inAppSupportSubDir);
  return folder ? std::optional<fs::path>(*folder / component(fileName)) : std::nullopt;
}

String DirectoryLocations::kq_appFolderName() {
  // The name is copied out under the lock, so no reference to the shared string escapes. The
  // localised name is looked up on each call and not stored, which keeps folderName empty until
  // one is set.
  std::lock_guard lock(folderNameMutex);
  if (folderName) return *folderName;
  const String bundleName = kBundleName;
  return platform::localizedString(bundleName, {}, &bundleName);
}

void DirectoryLocations::setKq_appFolderName(const String& name) {
  std::lock_guard lock(folderNameMutex);
  folderName = name;
}

std::optional<fs::path> DirectoryLocations::kq_URLForApplicationSupportDirectoryWithName(const String& name) {
  auto base = systemDirectory(SearchPathDirectory::ApplicationSupport);
  if (!base) {
    Log::system("URLForApplicationSupportDirectory failed: no per-user data folder");
    return std::nullopt;
  }
  fs::path folder = *base / component(name);
  // The result is dropped on purpose, because the location is returned either way.
  createLogged(folder, "createDirectoryAtURL error: ");
  return folder;
}

std::optional<fs::path> DirectoryLocations::kq_URLForApplicationSupportDirectory() {
  return kq_URLForApplicationSupportDirectoryWithName(kq_appFolderName());
}

std::optional<fs::path> DirectoryLocations::kq_URLForApplicationSupportSubDirectory(const String& name) {
  auto base = kq_URLForApplicationSupportDirectory();
  if (!base) return std::nullopt;
  fs::path folder = *base / component(name);
  createLogged(folder, "createDirectoryAtURL error: ");
  return folder;
}

// Components are joined in order, so "Backups" and "Old" give <application folder>/Backups/Old.
// Only the application folder itself is created on the way.
std::optional<fs::path> DirectoryLocations::kq_URLForApplicationSupportDirectoryWithAppendedComponents(
    const std::vector<String>& components) {
  auto folder = kq_URLForApplicationSupportDirectory();
  if (!folder) return std::nullopt;
  for (const String& name : components) *folder /= component(name);
  return folder;
}

std::optional<fs::path> DirectoryLocations::kq_URLForApplicationUserScriptsDirectory() {
  DirectoryLocationError error;
  // No component is appended because the base for scripts already ends in the Scripts folder.
  auto folder = findOrCreateDirectory(SearchPathDirectory::ApplicationScripts, SearchPathDomainMask::User, nullptr, &error);
  if (!folder) Log::system("URLForApplicationUserScriptsDirectory failed: " + describe(error));
  return folder;
}

bool DirectoryLocations::kq_buildAppSupportFolderStructures(const std::vector<String>& relativePaths) {
  auto base = kq_URLForApplicationSupportDirectory();
  // Without a base folder nothing can be made, which counts as success only when nothing was asked
  // for.
  if (!base) return relativePaths.empty();
  bool allMade = true;
  for (const String& relative : relativePaths) {
    fs::path folder = *base;
    size_t start = 0;
    // The loop runs one step past the last character so that the end closes the final piece as a
    // slash would. For "Backups/Old" the slash at 7 yields "Backups", start becomes 8, and the end
    // at 11 yields "Old".
    for (size_t i = 0; i <= relative.size(); ++i) {
      if (i < relative.size() && relative[i] != u'/') continue;
      // Empty pieces from leading, doubled or trailing slashes are skipped, so a leading slash
      // cannot make the path absolute. An empty relative path leaves the application folder
      // itself.
      if (i > start) folder /= component(relative.substr(start, i - start));
      start = i + 1;
    }
    if (std::error_code error = Folders::createFolder(folder)) {
      Log::system("Error create folder structure");
      Log::system("path = " + toUtf8(relative));
      Log::system("url = " + folder.string());
      Log::system("error = " + error.message());
      allMade = false;
    }
  }
  return allMade;
}

}  // namespace qv
