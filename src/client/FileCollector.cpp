/*
 * Expands the given paths into a flat list by putting each candidate through one shared test, type
 * first and then extension. The type is read once per candidate and passed along, because the
 * package check needs it as well. Folders are expanded with an explicit stack of listings instead
 * of recursion, so deep trees cost heap memory and not call stack. The wanted types and extensions
 * must be set before collecting, and the result member doubles as the list that the walk appends
 * to.
 */
#include "client/FileCollector.h"

#include <algorithm>
#include <string>

#include "client/FileType.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace qv {

namespace fs = std::filesystem;
using platform::Log;
using platform::TypeRegistry;

namespace {

bool isHidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

}  // namespace

void FileCollector::setExtensions(std::optional<std::vector<String>> extensions) {
  extensionList_ = extensions ? std::move(*extensions) : std::vector<String>();
}

void FileCollector::setUTITypes(std::vector<String> types) { utiArray_ = std::move(types); }

bool FileCollector::matchesType(StringView type) const {
  return std::any_of(utiArray_.begin(), utiArray_.end(),
                     [&](const String& wanted) { return TypeRegistry::conformsTo(type, wanted); });
}

bool FileCollector::validateFileURL(const fs::path& path) const { return validate(path, fileTypeOf(path)); }

// The lowered extension is compared exactly with the list: "a.LOG" gives "log", which finds an
// entry "log" but not "LOG".
bool FileCollector::validate(const fs::path& path, const Result<String>& type) const {
  if (!type) {
    Log::system("Error getting NSURLTypeIdentifierKey from " + path.string());
    return false;
  }
  if (matchesType(*type)) return true;
  const String extension = loweredExtensionOf(path);
  return std::find(extensionList_.begin(), extensionList_.end(), extension) != extensionList_.end();
}

std::vector<fs::path> FileCollector::collectFiles(const std::vector<fs::path>& paths) {
  collection_.clear();
  for (const fs::path& path : paths) {
    std::error_code error;
    const bool isDirectory = fs::is_directory(path, error);
    if (error) continue;
    const Result<String> type = fileTypeOf(path);
    // A given folder that is walked is not tested itself, only what it holds. One whose type
    // cannot be read is still walked, unlike a nested one.
    if (isDirectory && !(type && TypeRegistry::isPackage(*type))) {
      walk(path);
    } else if (validate(path, type)) {
      collection_.push_back(path);
    }
  }
  std::string listed = "collected files: (";
  for (size_t at = 0; at < collection_.size(); ++at) {
    if (at > 0) listed += ", ";
    listed += collection_[at].string();
  }
  Log::system(listed + ")");
  return collection_;
}

std::vector<fs::path> FileCollector::collectFiles(const std::vector<fs::path>& paths, std::vector<String> types) {
  setUTITypes(std::move(types));
  return collectFiles(paths);
}

namespace {

// The visible entries of `folder` in byte order of their names; a listing error is logged and ends
// the listing with what was read.
std::vector<fs::path> visibleEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  fs::directory_iterator entry(folder, error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    if (!isHidden(entry->path())) entries.push_back(entry->path());
  }
  if (error) Log::system("Error: " + error.message() + " found for " + folder.string());
  // Directory iteration has no defined order. The paths share one parent, so sorting them compares
  // their names.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

void FileCollector::walk(const fs::path& folder) {
  struct Level {
    std::vector<fs::path> entries;
    size_t next = 0;
  };
  // With "a" (holding "x.txt") and "b.txt", the stack takes [a, b.txt], visits a, pushes [x.txt],
  // visits that, pops it and resumes at b.txt.
  std::vector<Level> levels;
  levels.push_back({visibleEntries(folder)});
  while (!levels.empty()) {
    if (levels.back().next == levels.back().entries.size()) {
      levels.pop_back();
      continue;
    }
    const fs::path entry = levels.back().entries[levels.back().next++];
    std::error_code error;
    const fs::file_status link = fs::symlink_status(entry, error);
    if (error) {
      Log::system("Error: " + error.message() + " found for " + entry.string());
      continue;
    }
    // The status above describes a link itself, this one its target. A link to a file goes on to
    // the test below.
    const bool isDirectory = fs::is_directory(fs::status(entry, error));
    if (isDirectory && fs::is_symlink(link)) continue;
    const Result<String> type = fileTypeOf(entry);
    if (validate(entry, type)) collection_.push_back(entry);
    if (isDirectory && type && !TypeRegistry::isPackage(*type)) levels.push_back({visibleEntries(entry)});
  }
}

}  // namespace qv
