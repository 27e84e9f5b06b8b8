/*
 * Turns chosen rows into export records, asks for a place to save, and writes the files.
 * exportInfos takes the stored forms from the library, exportItems picks a mode by the library
 * choice and the number of items, and the chosen mode opens a panel on the destination. Writing
 * happens in the panel's callback, which owns its items and refers neither to the coordinator nor
 * to the library.
 */
#include "library/MyLibraryExportCoordinator.h"

#include <map>
#include <set>

#include "library/MyLibrary.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/SafeFileName.h"
#include "platform/StringTable.h"

namespace qv {

namespace {

using platform::localizedString;
using platform::Log;

constexpr std::string_view CleanerFileExtension = "quorvane9cleaner";

// Gives each cleaner name of one folder export its own file: the same name the same file, different
// names that reduce to one file name numbered files.
class FolderTargets {
 public:
  explicit FolderTargets(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::filesystem::path target(const String& name) {
    auto known = fileOfName_.find(name);
    if (known != fileOfName_.end()) return folder_ / known->second;
    std::string file;
    // Numbers go up until the file name is free in this export; files already in the folder are
    // not looked at and get replaced. After "a/b" has taken "a-b.quorvane9cleaner", the name "a-b"
    // gets number 2, and asking for "a/b" again returns the first file.
    for (int number = 1; file.empty() || taken_.contains(file); ++number) {
      file = platform::safeFileName(name, CleanerFileExtension, localizedString(u"Untitled"), number);
    }
    taken_.insert(file);
    fileOfName_.emplace(name, file);
    return folder_ / file;
  }

 private:
  std::filesystem::path folder_;
  std::map<String, std::string> fileOfName_;
  std::set<std::string> taken_;
};

}  // namespace

String MyLibraryExportCoordinator::title() { return localizedString(u"Export"); }

std::vector<ExportInfo> MyLibraryExportCoordinator::exportInfos(const std::vector<EditorNavItem>& items) const {
  std::vector<ExportInfo> infos;
  if (!myLibrary_) return infos;
  for (const EditorNavItem& item : items) {
    if (item.type == EditorNavType::cleaner) {
      if (auto cleaner = myLibrary_->cleaner(item.uuid))
        infos.push_back({cleaner->name(), ExportInfo::DataType::cleaner, cleaner->dictionary()});
    } else if (item.type == EditorNavType::groups) {
      // The rich form is built here, so edits made while the panel is open do not reach the
      // export.
      if (auto group = myLibrary_->group(item.uuid))
        infos.push_back({group->name(), ExportInfo::DataType::group, group->groupExportDictionary(true)});
    }
  }
  return infos;
}

void MyLibraryExportCoordinator::exportItems(std::vector<ExportInfo> items, bool asLibrary) {
  if (asLibrary) {
    exportLibrary(std::move(items));
  } else if (items.size() >= 2) {
    // The count decides, not the kind: one group and one cleaner together count as two, though the
    // group yields no file.
    exportCleanerFiles(std::move(items));
  } else if (items.size() == 1) {
    exportSingleCleaner(std::move(items.front()));
  }
}

void MyLibraryExportCoordinator::exportLibrary(std::vector<ExportInfo> items) {
  if (!destination_) return;
  SavePanelRequest request{localizedString(u"Save library to export."), localizedString(u"Untitled"),
                           String(rawValue(ImportFileUTI::v9library))};
  // `items` moves into the callback, so the callback stays usable if the coordinator is gone when
  // the panel answers. The data is encoded whole before the file is touched.
  destination_->chooseFile(request, [items = std::move(items)](std::optional<std::filesystem::path> file) {
    if (!file) return;
    const std::string data = platform::writeBinaryPropertyList(Value(libraryExportDictionary(items)));
    if (auto error = platform::writeFileAtomically(*file, data))
      Log::out("Failed to save cleaner library: " + error.message());
  });
}

void MyLibraryExportCoordinator::exportCleanerFiles(std::vector<ExportInfo> items) {
  if (!destination_) return;
  FolderPanelRequest request{localizedString(u"Select destination folder for exported cleaners."),
                             localizedString(u"Select"), localizedString(u"Select Folder:")};
  destination_->chooseFolder(request, [items = std::move(items)](std::optional<std::filesystem::path> folder) {
    if (!folder) return;
    FolderTargets targets(*folder);
    for (const ExportInfo& item : items) {
      const auto data = cleanerFileData(item);
      if (!data) continue;
      // Asked for after the data check, so an item without a file does not use up a name or a
      // number.
      const auto target = targets.target(item.name);
      if (auto error = platform::writeFileAtomically(target, *data))
        Log::out("Failed to write out :" + platform::fileURLText(target) + " becomes of error: " + error.message());
    }
  });
}

void MyLibraryExportCoordinator::exportSingleCleaner(ExportInfo item) {
  if (!destination_) return;
  SavePanelRequest request{localizedString(u"Save cleaner to export."), item.name,
                           String(rawValue(ImportFileUTI::v9cleaner))};
  destination_->chooseFile(request, [item = std::move(item)](std::optional<std::filesystem::path> file) {
    if (!file) return;
    const auto data = cleanerFileData(item);
    // An item with no cleaner form, such as a group, ends here and the chosen file stays
    // untouched.
    if (!data) return;
    if (auto error = platform::writeFileAtomically(*file, *data))
      Log::out("Failed to save single cleaner: " + error.message());
  });
}

}  // namespace qv
