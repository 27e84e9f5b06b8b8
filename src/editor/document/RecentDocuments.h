// RecentDocuments is the list of the documents the user opened or saved last, newest first, and the
// folder used last, kept in the user defaults for the next run (File > Open Recent and the starting
// folder of the open and save dialogs read them).
//
// What callers may rely on:
//  - noteNewRecentDocument puts the file's absolute path first (once: an older entry of it goes)
//    and keeps at most "NSRecentDocumentsLimit" entries (5 unless the user set another number of 1
//    or more); the file's folder becomes `lastFolder`.
//  - The list is stored under "AppRecentDocuments" and the folder under "NSNavLastRootDirectory";
//    values of another kind there read as none.
//  - Files that have gone are listed still: opening one reports that it is not there.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace qv::editor {

class RecentDocuments {
 public:
  std::vector<std::filesystem::path> recentDocuments() const;
  void noteNewRecentDocument(const std::filesystem::path& file);
  void clearRecentDocuments();

  // The folder of the document opened or saved last, or the one noted with noteLastFolder.
  std::optional<std::filesystem::path> lastFolder() const;
  void noteLastFolder(const std::filesystem::path& folder);
};

}  // namespace qv::editor
