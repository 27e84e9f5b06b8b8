// QVCleanerImporter reads the files chosen for import into import rows and imports the chosen rows
// into the library. Its static half answers what the import needs to know about a file before
// reading it: its kind, whether that kind holds many records, and which types the open and save
// panels offer; and it converts group records into groups.
//
// Reading (`readFrom`) never fails and never writes to the library: whatever cannot be read (no
// file, no property list, a root that is no dictionary, a record file of the wrong kind or
// version) is skipped, and the file's container holds what could be read. The layouts:
//  - one cleaner (kinds 1, 3, 5, 8, 11): a property list whose root dictionary is the record;
//  - a generation-6 library (kind 2): a keyed archive (QV6LibraryArchive.h); one that cannot be
//    read logs "Import Quorvane 6 Database Error: " and why, to the system log;
//  - a generation-7 package (kind 4): "Contents/custom_cleaners.plist" and
//    "Contents/groups.plist", each {"data": [records]};
//  - a database package (kinds 6, 9): files named "cleaner_..." and "group_..." holding one record;
//  - a library file (kind 7 with "version" 1, kind 10 with "version" 2): {"cleaners": [...],
//    "groups": [...]}.
// Inside a package only regular files are read: symbolic links, and folders, are passed over (the
// package itself may be reached through a link).
// After reading, the cleaners and then the groups are sorted by name (code unit order, stable).
//
// Importing (a run: startImport, importCleanerWithRecord for every chosen row, then
// importGroupWithRecord for every chosen row with the names of the cleaners collected, then
// finishImport; `importItems` does all of it):
//  - A row whose uuid the library holds (as a cleaner or a group: one question for both) is first
//    put to the prompt, unless the run replaces without prompts; only the replace answer lets it
//    go on. No prompt counts as Skip. The question is asked of the library as it is now, not of
//    the row's `exists`.
//  - Rows of the other kind, grouping rows and rows without a converted record are ignored; a
//    record that gives no cleaner (not of the current version) or no group is skipped silently.
//  - Nothing reaches the library before finishImport, which hands over everything collected in
//    one `MyLibrary::add` (items replace those of the same uuid; two empty lists are still
//    handed over) and empties the lists.
//
// File kinds:
//  - A file's kind comes from the type the type registry gives it (platform/TypeRegistry.h), never
//    from its contents beyond what the registry looks at. Every failure (nothing at the path, a
//    type that is not one of the eleven import types) gives ImportFileType::unknown.
//  - The type lists are built afresh on each call.
//
// The static questions are thread-safe (the registry is) and cost a file status lookup at most;
// an importer itself is used from the main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "import/ImportFileContainer.h"
#include "import/ImportFileType.h"
#include "import/ImportReplacePrompt.h"
#include "import/QVCleanerImporterHelper.h"
#include "library/MyGroup.h"
#include "library/NameTokenTransformer.h"
#include "library/QV9Cleaner.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class QVCleanerImporter {
 public:
  // Cleaner uuid → name, for the cleaners imported in the same run.
  using CleanerNameLookup = std::map<String, String, std::less<>>;

  // An importer whose uuid questions and imports go to `library` (none: nothing exists, and
  // nothing is imported). `names` (the client facade) names the cleaner entries of groups that
  // neither the group record nor the run names; none: each token is its own name.
  explicit QVCleanerImporter(std::shared_ptr<MyLibrary> library = nullptr,
                             std::shared_ptr<const TokenNameLookup> names = nullptr);

  QVCleanerImporterHelper& helper() { return helper_; }

  // A container named after the file, of the file's kind, filled as far as the file allows.
  ImportFileContainerPtr readFrom(const std::filesystem::path& file) const;
  void readSingleCleanerContentsWithin(ImportFileContainer& container) const;
  // Reads a container kind's layout; on a kind 0 or a one-cleaner kind it logs one line
  // ("importContainerContents(within:) called with unknown type " / "... called on
  // non-container ", then the file's URL) and reads nothing.
  void readContainerContentsWithin(ImportFileContainer& container) const;
  void importDatabaseContents(ImportFileContainer& container) const;
  void importVersion8LibraryContents(ImportFileContainer& container) const;
  void importVersion9LibraryContents(ImportFileContainer& container) const;
  void importQV6Database(ImportFileContainer& container) const;
  void importQV7Database(ImportFileContainer& container) const;

  void startImport();
  void importCleanerWithRecord(const ImportItem& record, bool skipReplacePrompt, ImportReplacePrompt* prompt);
  void importGroupWithRecord(const ImportItem& record, bool skipReplacePrompt, const CleanerNameLookup& lookup,
                             ImportReplacePrompt* prompt);
  // Uuid → name of every cleaner collected so far; of two with one uuid, the later one's name.
  CleanerNameLookup importedCleanerNames() const;
  void finishImport();
  // One whole run over `items`, in their order.
  void importItems(const std::vector<ImportItemPtr>& items, bool replaceWithoutPrompts, ImportReplacePrompt* prompt);
  // Reads `file` and imports every record in it, replacing without any question.
  void autoImportFrom(const std::filesystem::path& file);

  const std::vector<CleanerRecordPtr>& importedCleaners() const { return importedCleaners_; }
  const std::vector<MyGroupPtr>& importedGroups() const { return importedGroups_; }

  // The eleven import type identifiers in ImportFileUTI's order.
  static std::vector<String> allowedImportFileTypes();
  // "com.ostrevan.quorvane.qv9cleaner".
  static std::vector<String> allowedExportTypes();
  // "com.ostrevan.quorvane.qv9library".
  static std::vector<String> allowedExportLibraryTypes();

  static ImportFileType fileTypeFrom(const std::filesystem::path& file);
  // The kind of a file whose type identifier is `type`: the first import type, in ImportFileUTI's
  // order, that `type` conforms to, provided `type` is itself one of them.
  static ImportFileType fileTypeForTypeIdentifier(StringView type);
  // False for the one-cleaner kinds 1, 3, 5, 8 and 11; true for every other kind, 0 included.
  static bool isContainerType(ImportFileType type);
  static bool isValidWithFile(const std::filesystem::path& file);

  // The group of a (converted) group record; nullptr when the record is absent or empty or lacks a
  // text "uuid" or "name". Entries come from "richlist" when it is an array of dictionaries (an
  // empty one gives no entries), else from "list" when it is an array of text, else none:
  //  - a full entry (numbers "type" and "color_tag", as numbers or decimal text; text "value",
  //    "name", "desc") keeps its fields; one whose type (0-2) or colour tag (0-7) names no case
  //    is dropped;
  //  - any other rich entry is an older one: "token", "name", and the colour (ColorLookup) of
  //    "hexcolor" (or "hexColor"; "#000000" when neither);
  //  - a token "#LABEL:..." is a label named by the token without every "#LABEL:", "#SPACER" a
  //    separator, anything else a cleaner entry. A cleaner entry without a name takes the one
  //    `lookup` gives for its token, else the one `names` gives.
  static MyGroupPtr makeGroup(const Value::Dictionary* record, const CleanerNameLookup& lookup,
                              const TokenNameLookup& names);

 private:
  void importLibraryFileContents(ImportFileContainer& container, int64_t version) const;
  // Both append nothing unless `records` is an array of dictionaries.
  void appendCleaners(ImportFileContainer& container, const Value* records) const;
  void appendGroups(ImportFileContainer& container, const Value* records) const;
  // Whether the row may go on: it replaces nothing, or the run replaces without asking, or the
  // prompt says replace.
  bool mayImport(const ImportItem& record, bool skipReplacePrompt, ImportReplacePrompt* prompt,
                 const ImportReplaceAlert& alert) const;

  std::shared_ptr<MyLibrary> library_;
  std::shared_ptr<const TokenNameLookup> names_;
  QVCleanerImporterHelper helper_;
  std::vector<CleanerRecordPtr> importedCleaners_;
  std::vector<MyGroupPtr> importedGroups_;
};

}  // namespace qv
