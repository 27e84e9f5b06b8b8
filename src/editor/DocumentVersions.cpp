/*
 * Keeps a copy of a file as it was before this process first saves over it. A set of paths already
 * dealt with, shared by all calls under one mutex, makes later saves of the same file return an
 * empty path at once. A failure leaves the path out of the set, so the next save tries again.
 */
#include "editor/DocumentVersions.h"

#include <ctime>
#include <mutex>
#include <set>
#include <string>

#include "platform/Folders.h"

namespace qv::editor {

namespace fs = std::filesystem;

namespace {

std::mutex preservedMutex;
// Never destroyed, so it stays usable while other statics are torn down at exit.
std::set<fs::path>& preserved() {
  static std::set<fs::path>* const files = new std::set<fs::path>();
  return *files;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
  return text;
}

}  // namespace

fs::path DocumentVersions::folder() { return platform::Folders::applicationSupport() / "Versions"; }

Result<fs::path> DocumentVersions::preserveBeforeOverwrite(const fs::path& file) {
  std::error_code error;
  // Resolving the path lets different spellings of one file share an entry.
  const fs::path key = fs::weakly_canonical(fs::absolute(file, error), error);
  // Held through the copy, so two threads cannot pick the same free name.
  std::lock_guard lock(preservedMutex);
  if (preserved().count(key) != 0) return fs::path();
  if (!fs::exists(fs::symlink_status(file, error))) {
    preserved().insert(key);  // the file this process makes is not the user's to keep
    return fs::path();
  }

  const fs::path versions = folder();
  if (std::error_code made = platform::Folders::createFolder(versions))
    return Error{"Could not create " + versions.string() + ": " + made.message()};
  const std::string stem = file.stem().string() + " " + timestamp();
  const std::string extension = file.extension().string();
  fs::path copy = versions / (stem + extension);
  // Timestamps resolve to one second, so a taken name gets " 2", then " 3", before the extension.
  for (int number = 2; fs::exists(fs::symlink_status(copy, error)); ++number)
    copy = versions / (stem + " " + std::to_string(number) + extension);

  fs::copy(file, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
  if (error) {
    // Removes what a failed copy left behind, so no partial version remains under a valid name.
    fs::remove_all(copy, error);
    return Error{"Could not keep a copy of " + file.string() + " before saving over it."};
  }
  preserved().insert(key);
  return copy;
}

}  // namespace qv::editor
