#include "editor/document/DocumentVersions.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileIO.h"
#include "platform/Folders.h"

namespace qv::editor {

namespace fs = std::filesystem;

namespace {

std::mutex preservedMutex;
std::set<fs::path>& preserved() {
  static std::set<fs::path>* const files = new std::set<fs::path>();
  return *files;
}

// Copies `file` (a regular file, a link, or a package folder and all in it) to `copy`, which must
// not exist yet: the name is claimed by the create itself, never checked first.
platform::NameAttempt copyExclusively(const fs::path& file, const fs::path& copy) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(file, error);
  if (fs::is_symlink(status)) {
    fs::copy_symlink(file, copy, error);
  } else if (fs::is_directory(status)) {
    if (!fs::create_directory(copy, error)) return error ? platform::NameAttempt::failed : platform::NameAttempt::nameTaken;
    fs::copy(file, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
      fs::remove_all(copy, error);
      return platform::NameAttempt::failed;
    }
    return platform::NameAttempt::made;
  } else {
    fs::copy_file(file, copy, fs::copy_options::none, error);
  }
  if (!error) return platform::NameAttempt::made;
  return error == std::errc::file_exists ? platform::NameAttempt::nameTaken : platform::NameAttempt::failed;
}

// Where a copy of a file named "<stem><extension>" stands among its kind: its time and number
// ("2026-01-02-030405" and 1 for the first of that second); nothing for any other name.
std::optional<std::pair<std::string, int>> copyOrder(const std::string& name, const std::string& stem,
                                                     const std::string& extension) {
  constexpr size_t TimeLength = 17;  // yyyy-MM-dd-HHmmss
  if (name.size() < stem.size() + 1 + TimeLength + extension.size() || !name.starts_with(stem + " ") ||
      !name.ends_with(extension))
    return std::nullopt;
  const std::string rest = name.substr(stem.size() + 1, name.size() - stem.size() - 1 - extension.size());
  const std::string time = rest.substr(0, TimeLength);
  for (size_t i = 0; i < TimeLength; ++i) {
    const bool dash = i == 4 || i == 7 || i == 10;
    if (dash ? time[i] != '-' : !std::isdigit(static_cast<unsigned char>(time[i]))) return std::nullopt;
  }
  if (rest.size() == TimeLength) return std::pair{time, 1};
  const std::string number = rest.substr(TimeLength);
  if (number.size() < 2 || number.size() > 10 || number[0] != ' ' ||
      !std::all_of(number.begin() + 1, number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  return std::pair{time, std::stoi(number.substr(1))};
}

// Removes the oldest copies of the file's name beyond the kept number.
void removeOldCopies(const fs::path& versions, const fs::path& file) {
  const std::string stem = file.stem().string();
  const std::string extension = file.extension().string();
  std::vector<std::pair<std::pair<std::string, int>, fs::path>> copies;
  std::error_code error;
  for (fs::directory_iterator entry(versions, error), end; !error && entry != end; entry.increment(error)) {
    if (auto order = copyOrder(entry->path().filename().string(), stem, extension))
      copies.emplace_back(std::move(*order), entry->path());
  }
  if (copies.size() <= DocumentVersions::kKeptVersions) return;
  std::sort(copies.begin(), copies.end());
  for (size_t i = 0; i + DocumentVersions::kKeptVersions < copies.size(); ++i) fs::remove_all(copies[i].second, error);
}

}  // namespace

fs::path DocumentVersions::folder() { return platform::Folders::applicationSupport() / "Versions"; }

Result<fs::path> DocumentVersions::preserveBeforeOverwrite(const fs::path& file) {
  std::error_code error;
  const fs::path key = fs::weakly_canonical(fs::absolute(file, error), error);
  std::lock_guard lock(preservedMutex);
  if (preserved().count(key) != 0) return fs::path();
  if (!fs::exists(fs::symlink_status(file, error))) {
    preserved().insert(key);  // the file this process makes is not the user's to keep
    return fs::path();
  }

  const fs::path versions = folder();
  if (std::error_code made = platform::Folders::createFolder(versions))
    return Error{"Could not create " + versions.string() + ": " + made.message()};
  const std::optional<fs::path> copy = platform::makeUniquelyNamed(
      versions, file.stem().string() + " " + platform::localFileTimestamp(), file.extension().string(),
      [&file](const fs::path& path) { return copyExclusively(file, path); });
  if (!copy) return Error{"Could not keep a copy of " + file.string() + " before saving over it."};
  preserved().insert(key);
  removeOldCopies(versions, file);
  return *copy;
}

}  // namespace qv::editor
