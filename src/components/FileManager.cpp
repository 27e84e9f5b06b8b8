/*
 * Answers questions about paths and changes what they hold, through POSIX calls and
 * std::filesystem with error codes. Each operation works from the path it is given and keeps no
 * state in the object. Checks made before copying or removing look at the path itself, whereas the
 * kind and date queries look at what a link leads to. A move falls back on the virtual copy and
 * remove, so overriding those also changes moves between file systems.
 */
#include "components/FileManager.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/FileIO.h"
#include "platform/Folders.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Uses lstat so that a link whose target is gone still counts as present: it can be copied or
// removed, and it blocks a copy onto its path.
bool exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

}  // namespace

const std::shared_ptr<FileManager>& FileManager::defaultManager() {
  static const std::shared_ptr<FileManager> manager = std::make_shared<FileManager>();
  return manager;
}

std::optional<FileManager::ItemKind> FileManager::itemAt(const std::string& path) const {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return S_ISDIR(status.st_mode) ? ItemKind::Folder : ItemKind::File;
}

bool FileManager::isSymbolicLink(const std::string& path) const {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::optional<std::vector<std::string>> FileManager::contentsOfDirectory(const std::string& path) const {
  std::error_code error;
  fs::directory_iterator entries(path, error);
  if (error) return std::nullopt;
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : entries) names.push_back(entry.path().filename().string());
  return names;
}

std::optional<Date> FileManager::modificationDate(const std::string& path) const {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  // Seconds between 1970-01-01 and 2001-01-01.
  constexpr double referenceOffset = 978307200;
  // A file changed at Unix time 978307201.5 gives 1.5; earlier than 2001 gives a negative number.
  return Date{static_cast<double>(status.st_mtim.tv_sec) + status.st_mtim.tv_nsec / 1e9 - referenceOffset};
}

std::optional<std::string> FileManager::contentsAtPath(const std::string& path) const { return platform::readFile(path); }

bool FileManager::moveItem(const std::string& from, const std::string& to) {
  // RENAME_NOREPLACE lets the kernel refuse an existing target within the rename itself, leaving
  // no gap between check and move.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EXDEV) return false;
  // The source is removed only after the copy has succeeded.
  return copyItem(from, to) && removeItem(from);
}

bool FileManager::copyItem(const std::string& from, const std::string& to) {
  if (!exists(from) || exists(to)) return false;
  std::error_code error;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
  return !error;
}

bool FileManager::removeItem(const std::string& path) {
  // remove_all reports no error for a missing path, so absence has to be caught here.
  if (!exists(path)) return false;
  std::error_code error;
  fs::remove_all(path, error);
  return !error;
}

bool FileManager::createDirectory(const std::string& path, bool intermediates) {
  if (!intermediates) return ::mkdir(path.c_str(), 0777) == 0;
  // The helper's result converts to true on failure, hence the negation.
  return !platform::Folders::createFolder(path);
}

bool FileManager::createFile(const std::string& path, std::string_view contents) {
  return !platform::writeFileAtomically(path, contents);
}

std::string FileManager::currentDirectoryPath() const {
  std::error_code error;
  return fs::current_path(error).string();
}

std::string FileManager::temporaryDirectory() const {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR is treated like an unset one.
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

std::string FileManager::documentsDirectory() const {
  const char* folder = std::getenv("XDG_DOCUMENTS_DIR");
  if (folder != nullptr && *folder == '/') return folder;
  return (platform::Folders::home() / "Documents").string();
}

std::string FileManager::libraryDirectory() const { return platform::Folders::dataHome().string(); }

}  // namespace qv
