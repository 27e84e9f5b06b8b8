/*
 * Keeps the recent list and the last folder purely in the preferences, with no copy in memory, so
 * every call reads or writes the stored values afresh. Paths are made absolute and normalised
 * before storing, which lets `noteNewRecentDocument` find duplicates by plain comparison.
 */
#include "editor/document/RecentDocuments.h"

#include <algorithm>

#include "helpers/QVPreferences.h"
#include "platform/String.h"

namespace qv::editor {

namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view listKey = u"AppRecentDocuments";
constexpr std::u16string_view folderKey = u"NSNavLastRootDirectory";

size_t limit() {
  const int64_t stored = QVPreferences::integerForKey(u"NSRecentDocumentsLimit");
  return stored >= 1 ? static_cast<size_t>(stored) : 5;
}

// Normalising works on the text of the path and does not resolve symbolic links: "/a/b/../c.txt"
// becomes "/a/c.txt", while a link and its target stay two entries.
fs::path absolutePath(const fs::path& file) {
  std::error_code ignored;
  return fs::absolute(file, ignored).lexically_normal();
}

String stored(const fs::path& path) { return fromUtf8(path.string()); }

}  // namespace

std::vector<fs::path> RecentDocuments::recentDocuments() const {
  std::vector<fs::path> files;
  for (const String& path : QVPreferences::stringArrayForKey(listKey).value_or(std::vector<String>{})) {
    if (!path.empty()) files.emplace_back(toUtf8(path));
  }
  return files;
}

void RecentDocuments::noteNewRecentDocument(const fs::path& file) {
  const fs::path added = absolutePath(file);
  std::vector<fs::path> files = recentDocuments();
  // Removing before inserting moves a known file to the front without growing the list. With a
  // limit of 5 and 5 entries, a new file makes 6 and the oldest drops off.
  files.erase(std::remove(files.begin(), files.end(), added), files.end());
  files.insert(files.begin(), added);
  if (files.size() > limit()) files.resize(limit());
  Value::Array list;
  for (const fs::path& path : files) list.emplace_back(stored(path));
  QVPreferences::setObject(Value(std::move(list)), listKey);
  noteLastFolder(added.parent_path());
}

// The last folder is stored under its own key and survives this.
void RecentDocuments::clearRecentDocuments() { QVPreferences::removeObjectForKey(listKey); }

std::optional<fs::path> RecentDocuments::lastFolder() const {
  const std::optional<String> folder = QVPreferences::stringForKey(folderKey);
  if (!folder || folder->empty()) return std::nullopt;
  return fs::path(toUtf8(*folder));
}

void RecentDocuments::noteLastFolder(const fs::path& folder) {
  QVPreferences::setString(stored(absolutePath(folder)), folderKey);
}

}  // namespace qv::editor
