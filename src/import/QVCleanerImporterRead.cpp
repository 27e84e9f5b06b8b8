// Reading import files into import rows.
#include <algorithm>

#include "import/QV6LibraryArchive.h"
#include "import/QVCleanerImporter.h"
#include "library/MyLibrary.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// The root dictionary of the property list in the regular file at `path`; none for anything else.
std::optional<Value::Dictionary> readRecordFile(const fs::path& path) {
  // A file that cannot be read, bytes that are no property list and a root that is not a
  // dictionary all give none, so callers cannot tell these cases apart.
  const std::optional<std::string> bytes = platform::readFile(path);
  if (!bytes) return std::nullopt;
  Result<Value> root = platform::readPropertyList(*bytes);
  if (!root || !root.value().isDictionary()) return std::nullopt;
  return std::move(*root.value().dictionary());
}

bool isRealFile(const fs::path& path) {
  std::error_code error;
  // symlink_status looks at the link itself, so a link to a regular file is not regular here. On
  // an error the type is not regular either, and the answer is false without an exception.
  return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

// readRecordFile of a package's entry, which must be a regular file itself (no link).
std::optional<Value::Dictionary> readPackageRecordFile(const fs::path& path) {
  return isRealFile(path) ? readRecordFile(path) : std::nullopt;
}

// The entries of a package folder that are regular files themselves (no links), by name.
std::vector<fs::path> packageFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // The error code overloads end the loop instead of throwing. A folder that cannot be opened
  // gives no files, and a failure halfway keeps those found so far. The order is whatever the file
  // system gives, so callers that need one must sort.
  for (fs::directory_iterator entries(folder, error), end; !error && entries != end; entries.increment(error)) {
    if (isRealFile(entries->path())) files.push_back(entries->path());
  }
  return files;
}

bool isRealFolder(const fs::path& path) {
  std::error_code error;
  // As in isRealFile, a link to a folder does not count as a folder.
  return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

// The pointer refers into the dictionary, which must stay alive and unchanged while it is used.
// Null means the key is absent, and appendCleaners and appendGroups accept that.
const Value* entry(const Value::Dictionary& dictionary, StringView key) {
  const auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &found->second;
}

// All or nothing: a single element of another kind disqualifies the whole array, while an empty
// array passes.
bool isArrayOfDictionaries(const Value* value) {
  return value != nullptr && value->isArray() &&
         std::all_of(value->array()->begin(), value->array()->end(), [](const Value& item) { return item.isDictionary(); });
}

void sortByName(std::vector<ImportItemPtr>& rows) {
  // The sort is stable, so rows with equal names keep the order in which they were appended.
  std::stable_sort(rows.begin(), rows.end(), [](const ImportItemPtr& a, const ImportItemPtr& b) { return a->name < b->name; });
}

}  // namespace

// The result is never null. A file that could not be read gives a container without rows, so
// callers look at the rows and not at the pointer.
ImportFileContainerPtr QVCleanerImporter::readFrom(const fs::path& file) const {
  ImportFileContainerPtr container = ImportFileContainer::make(file);
  container->fileType = fileTypeFrom(file);
  // The file type must be set before this point, since it also drives the switch in
  // readContainerContentsWithin.
  if (isContainerType(container->fileType)) {
    readContainerContentsWithin(*container);
  } else {
    readSingleCleanerContentsWithin(*container);
  }
  return container;
}

void QVCleanerImporter::readSingleCleanerContentsWithin(ImportFileContainer& container) const {
  const std::optional<Value::Dictionary> record = readRecordFile(container.url);
  if (!record) return;
  // The row is appended even when the record's version is not recognised. Its converted record is
  // then empty, and the row still shows a uuid and a name.
  container.cleaners()->append(helper_.importRecordForCleaner(*record));
  // Set only after a record was read, so an unreadable file leaves the flag as it was.
  container.isSingleItemContainer = true;
}

void QVCleanerImporter::readContainerContentsWithin(ImportFileContainer& container) const {
  // The first two groups of cases only write to the log and add no rows. The others each append to
  // the container, and the sorting below follows for whichever case ran.
  switch (container.fileType) {
    case ImportFileType::unknown:
      platform::Log::out("importContainerContents(within:) called with unknown type " +
                         platform::fileURLText(container.url));
      break;
    case ImportFileType::v5cleaner:
    case ImportFileType::v6cleaner:
    case ImportFileType::v7cleaner:
    case ImportFileType::v8cleaner:
    case ImportFileType::v9cleaner:
      platform::Log::out("importContainerContents(within:) called on non-container " +
                         platform::fileURLText(container.url));
      break;
    case ImportFileType::v6database: importQV6Database(container); break;
    case ImportFileType::v7database: importQV7Database(container); break;
    case ImportFileType::v8database:
    case ImportFileType::v9database: importDatabaseContents(container); break;
    case ImportFileType::v8library: importVersion8LibraryContents(container); break;
    case ImportFileType::v9library: importVersion9LibraryContents(container); break;
  }
  // Sorted once, after the readers are done, because rows from a package folder arrive in the file
  // system's order.
  sortByName(container.cleaners()->children);
  sortByName(container.groups()->children);
}

namespace {

// The bytes of a generation-6 database: the file itself, or the one archive file a folder of that
// name holds (a regular file directly inside it; the first by name when there are several).
std::optional<std::string> readQV6DatabaseBytes(const fs::path& path) {
  if (!isRealFolder(path)) return platform::readFile(path);
  std::vector<fs::path> files = packageFiles(path);
  if (files.empty()) return std::nullopt;
  // The folder listing has no fixed order. Sorting makes the choice repeatable: with "a" and "b"
  // in the folder, "a" is read every time.
  std::sort(files.begin(), files.end());
  return platform::readFile(files.front());
}

}  // namespace

void QVCleanerImporter::importQV6Database(ImportFileContainer& container) const {
  const std::optional<std::string> bytes = readQV6DatabaseBytes(container.url);
  if (!bytes) return;
  const Result<QV6LibraryArchive> library = QV6LibraryArchive::read(*bytes);
  // An archive that cannot be decoded is logged and leaves the container without rows. A file that
  // cannot be read at all returns above without a log entry.
  if (!library) {
    platform::Log::system("Import Quorvane 6 Database Error: " + library.error().message);
    return;
  }
  for (const Value::Dictionary& cleaner : library->cleaners) {
    // The archive's records take the same route as those of other files, so
    // updateCleanerDictionaryFormat picks their conversion by version.
    container.cleaners()->append(helper_.importRecordForCleaner(cleaner));
  }
  for (const Value::Dictionary& group : library->groups) {
    container.groups()->append(helper_.importRecordForGroup(group));
  }
}

void QVCleanerImporter::importQV7Database(ImportFileContainer& container) const {
  const fs::path contents = container.url / "Contents";
  if (!isRealFolder(contents)) return;
  // The two files are independent: when the cleaners cannot be read, the groups are still tried.
  // In each the records sit in an array under "data".
  if (const auto cleaners = readPackageRecordFile(contents / "custom_cleaners.plist")) {
    appendCleaners(container, entry(*cleaners, u"data"));
  }
  if (const auto groups = readPackageRecordFile(contents / "groups.plist")) {
    appendGroups(container, entry(*groups, u"data"));
  }
}

// One file holds one record, and the start of its name tells its kind: "cleaner_1.plist" is read
// as a cleaner and "group_1.plist" as a group.
void QVCleanerImporter::importDatabaseContents(ImportFileContainer& container) const {
  for (const fs::path& file : packageFiles(container.url)) {
    const std::string name = file.filename().string();
    const bool isCleaner = name.starts_with("cleaner_");
    // Other names are passed over before the file is opened, so unrelated files in the folder cost
    // no parsing.
    if (!isCleaner && !name.starts_with("group_")) continue;
    const std::optional<Value::Dictionary> record = readRecordFile(file);
    // A bad file loses only its own record, and the loop goes on with the rest.
    if (!record) continue;
    if (isCleaner) {
      container.cleaners()->append(helper_.importRecordForCleaner(*record));
    } else {
      container.groups()->append(helper_.importRecordForGroup(*record));
    }
  }
}

// The number is the version of the library file as a whole, apart from the version each cleaner
// record carries.
void QVCleanerImporter::importVersion8LibraryContents(ImportFileContainer& container) const {
  importLibraryFileContents(container, 1);
}

void QVCleanerImporter::importVersion9LibraryContents(ImportFileContainer& container) const {
  importLibraryFileContents(container, 2);
}

void QVCleanerImporter::importLibraryFileContents(ImportFileContainer& container, int64_t version) const {
  const std::optional<Value::Dictionary> library = readRecordFile(container.url);
  if (!library) return;
  const Value* stored = entry(*library, u"version");
  // Stricter than the version check of single records: the value must be stored as an integer and
  // match exactly. A file read as a version 9 library with 1 in it, or with the text "2", adds no
  // rows.
  if (stored == nullptr || !stored->isInteger() || stored->integerOr() != version) return;
  appendCleaners(container, entry(*library, u"cleaners"));
  appendGroups(container, entry(*library, u"groups"));
}

// Accepts null, so callers can pass the result of entry unchecked. Rows already in the container
// are kept, as this only appends.
void QVCleanerImporter::appendCleaners(ImportFileContainer& container, const Value* records) const {
  if (!isArrayOfDictionaries(records)) return;
  for (const Value& record : *records->array()) {
    container.cleaners()->append(helper_.importRecordForCleaner(*record.dictionary()));
  }
}

void QVCleanerImporter::appendGroups(ImportFileContainer& container, const Value* records) const {
  // The check comes before the loop because each element is dereferenced as a dictionary there.
  if (!isArrayOfDictionaries(records)) return;
  for (const Value& record : *records->array()) {
    container.groups()->append(helper_.importRecordForGroup(*record.dictionary()));
  }
}

}  // namespace qv
