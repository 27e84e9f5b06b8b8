/*
 * Reads the library file into the cleaner and group containers, writes both back, and passes their
 * change reports on as notifications. load parses the file, settles its format and hands the
 * entries to the containers, recording in unloadedFileToKeep_ whether anything was left behind.
 * save calls writeFile, which consults that flag under the file lock before replacing the file.
 * The containers' changed flags are cleared after a parsed load and after a written save.
 * Creating, duplicating and removing items is split between the containers by type or uuid.
 */
#include "library/MyLibrary.h"

#include <set>

#include "library/LibraryBackup.h"
#include "library/LibraryLocation.h"
#include "platform/FileIO.h"
#include "platform/FileLock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"
#include "platform/StringTable.h"

namespace qv {

namespace {

using platform::Log;

// An absent key gives nullptr and counts as nothing lost; a value of another kind also clears
// `complete`, which later makes save keep a copy of the file.
const Value::Dictionary* dictionaryEntry(const Value::Dictionary& dictionary, StringView key,
                                         bool& complete) {
  auto found = dictionary.find(key);
  if (found == dictionary.end()) return nullptr;
  if (!found->second.isDictionary()) complete = false;
  return found->second.dictionary();
}

String stringEntry(const Value::Dictionary& dictionary, StringView key) {
  auto found = dictionary.find(key);
  return found == dictionary.end() ? String() : found->second.stringOr();
}

}  // namespace

MyLibrary::MyLibrary(std::optional<std::filesystem::path> fileURL) : fileURL_(std::move(fileURL)) {
  // The containers hold this object's address and report edits to it, so the library must stay
  // where it was built, which the deleted copy operations enforce.
  cleaners_.setDelegate(this);
  groups_.setDelegate(this);
}

void MyLibrary::update(const CleanerRecordPtr& cleaner) {
  if (cleaner) cleaners_.store(cleaner);
  if (contentsChanged()) notifyDelegate();
}

void MyLibrary::update(const MyGroupPtr& group) {
  if (group) groups_.store(group);
  if (contentsChanged()) notifyDelegate();
}

void MyLibrary::notifyDelegate() {
  const UserLibrary* sender = this;  // the address observers know the library by
  platform::NotificationCenter::defaultCenter().post(String(LibraryDidChangeNotification), sender);
}

void MyLibrary::clearChanged() {
  cleaners_.setContentsChanged(false);
  groups_.setContentsChanged(false);
}

void MyLibrary::load() {
  if (!fileURL_) return;
  unloadedFileToKeep_ = false;
  if (!readOnly_) {
    // Skipped while another process saves: its temporary file is not stale.
    std::error_code busy;
    // The lock lasts for this statement alone. The read below goes without it, which works because
    // a save replaces the file in one step, so a reader meets the old bytes or the new ones.
    if (auto lock = platform::FileLock::acquire(*fileURL_, platform::FileLock::Wait::never, busy))
      removeStaleTemporaries();
  }
  std::error_code readError;
  auto bytes = platform::readFile(*fileURL_, &readError);
  if (!bytes) {
    // A missing file holds nothing to lose, so the first save may create it. Another error, such
    // as denied access, means unread contents that save must copy aside first. The changed flags
    // stay as they were on this path.
    unloadedFileToKeep_ = readError != std::errc::no_such_file_or_directory;
    return;
  }
  MyCleanersContainer::EntriesRead cleanersRead;
  // Entries under contents/cleaners go to the callback as the parser meets them and collect in
  // cleanersRead. They are held there until the version is known, since it decides whether they
  // are used.
  const platform::StreamedDictionary streamedCleaners{
      {LibraryKey::contents, LibraryKey::cleaners},
      [&cleanersRead](String uuid, Value form, std::optional<platform::PropertyListObject> stored) {
        cleanersRead.add(std::move(uuid), std::move(form), std::move(stored));
      }};
  auto read = platform::readPropertyList(std::make_shared<const std::string>(std::move(*bytes)), streamedCleaners);
  const Value::Dictionary* file = read ? read->dictionary() : nullptr;
  if (!file) {
    unloadedFileToKeep_ = true;
    return;
  }

  minRequired_ = stringEntry(*file, LibraryKey::minRequired);
  if (minRequired_.empty()) minRequired_ = stringEntry(*file, LibraryKey::minRequired2);
  auto version = file->find(LibraryKey::version);
  // A version that is absent or not an integer becomes 0 and takes the unknown format branch.
  versionRaw_ = version != file->end() && version->second.isInteger() ? version->second.integerOr() : 0;

  bool complete = true;
  if (versionRaw_ == static_cast<int64_t>(LibraryFormat::quorvane9)) {
    versionFormat_ = LibraryFormat::quorvane9;
    static const Value::Dictionary empty;
    const Value::Dictionary* contents = dictionaryEntry(*file, LibraryKey::contents, complete);
    if (!contents) contents = &empty;
    const Value::Dictionary* cleaners = dictionaryEntry(*contents, LibraryKey::cleaners, complete);
    const Value::Dictionary* groups = dictionaryEntry(*contents, LibraryKey::groups, complete);
    // Streamed entries left their dictionary empty; one still holding entries was not streamed.
    const bool streamed = !cleaners || cleaners->empty();
    // The load stands left of && so that it runs even when `complete` is already false. With a bad
    // cleaner and good groups, the groups still load and `complete` ends false.
    complete = (streamed ? cleaners_.load(std::move(cleanersRead)) : cleaners_.load(cleaners)) && complete;
    complete = groups_.load(groups ? groups : &empty) && complete;
  } else {
    versionFormat_ = versionRaw_ == static_cast<int64_t>(LibraryFormat::quorvane8) ? LibraryFormat::quorvane8
                                                                                    : LibraryFormat::unknown;
    // Prints the mapped format, not the raw number: version 1 prints 1, version 7 prints 0. The
    // containers are left as they were.
    Log::out("Unknown library format: " + std::to_string(static_cast<int64_t>(versionFormat_)));
    complete = false;
  }
  clearChanged();
  unloadedFileToKeep_ = !complete;
}

bool MyLibrary::keepUnloadedFile() const {
  auto kept = LibraryBackup::keepAside(*fileURL_);
  if (kept) Log::out("The library file could not be loaded whole; a copy is kept at: " + kept->string());
  return kept.has_value();
}

void MyLibrary::removeStaleTemporaries() const {
  if (auto error = platform::removeStaleTemporaries(*fileURL_))
    Log::out("Could not remove the temporary files of an interrupted save of " + fileURL_->string() + ": " +
             error.message());
}

bool MyLibrary::save() {
  if (!fileURL_) return true;
  const std::string failure = writeFile();
  if (!failure.empty()) {
    Log::out("URL: " + platform::fileURLText(*fileURL_));
    Log::out("Error: " + failure);
    return false;
  }
  clearChanged();
  return true;
}

std::string MyLibrary::writeFile() {
  if (readOnly_) return "the library is open read-only";
  std::error_code error;
  const auto lock = platform::FileLock::acquire(*fileURL_, platform::FileLock::Wait::untilFree, error);
  if (!lock) return error.message();
  removeStaleTemporaries();
  if (unloadedFileToKeep_) {
    if (!keepUnloadedFile())
      return "the library file could not be loaded whole, nor copied aside, so it is not overwritten";
    // Cleared once the copy exists, even if the write below then fails, so a retried save makes no
    // second copy.
    unloadedFileToKeep_ = false;
  }
  // Built entry by entry: initializer lists would copy every cleaner's form twice more.
  Value::Dictionary contents;
  contents.emplace(LibraryKey::cleaners, Value(cleaners_.exportDictionary()));
  contents.emplace(LibraryKey::groups, Value(groups_.exportDictionary()));
  Value::Dictionary file;
  file.emplace(LibraryKey::version, Value(static_cast<int64_t>(LibraryFormat::quorvane9)));
  file.emplace(LibraryKey::minRequired, Value(u"9.0"));
  file.emplace(LibraryKey::contents, Value(std::move(contents)));
  error = platform::writeFileAtomically(*fileURL_, platform::writeBinaryPropertyList(Value(std::move(file))));
  return error ? error.message() : std::string();
}

String MyLibrary::uniqueName(const String& name) const {
  std::set<String, std::less<>> taken;
  for (auto& used : cleaners_.names()) taken.insert(std::move(used));
  for (auto& used : groups_.names()) taken.insert(std::move(used));
  const String base = name.empty() ? platform::localizedString(u"Untitled") : name;
  // Only an exact match counts. With "A" and "A 2" taken, "A" gives "A 3", and "A 2" gives "A 2
  // 2". The loop ends because the taken set is finite.
  if (!taken.contains(base)) return base;
  for (int64_t number = 2;; ++number) {
    String candidate = base + u" " + fromUtf8(std::to_string(number));
    if (!taken.contains(candidate)) return candidate;
  }
}

String MyLibrary::addNewItem(LibraryItemType type, const String& name, const std::optional<String>& templateName,
                             const String& comment) {
  switch (type) {
    case LibraryItemType::none: return {};
    case LibraryItemType::cleaner: return cleaners_.newCleaner(uniqueName(name), comment);
    // The group case leaves the switch to reach the return below, which ignores `comment`; the
    // cleaner case ignores the template.
    case LibraryItemType::group: break;
  }
  return groups_.newGroup(uniqueName(name), templateName);
}

std::optional<String> MyLibrary::duplicateItem(const String& uuid) {
  if (cleaners_.contains(uuid)) return cleaners_.duplicate(uuid, *this);
  return groups_.duplicate(uuid, *this);
}

void MyLibrary::removeItems(const std::vector<String>& uuids) {
  cleaners_.remove(uuids);
  groups_.remove(uuids);
}

void MyLibrary::add(const std::vector<CleanerRecordPtr>& cleaners, const std::vector<MyGroupPtr>& groups) {
  cleaners_.add(cleaners);
  groups_.add(groups);
}

std::vector<GroupPtr> MyLibrary::sortedGroups() const {
  std::vector<GroupPtr> sorted;
  for (Group& group : groups_.sortedGroups()) sorted.push_back(std::make_shared<Group>(std::move(group)));
  return sorted;
}

std::vector<EditorNavItem> MyLibrary::navItems(LibraryItemType type) const {
  switch (type) {
    case LibraryItemType::none: return {};
    case LibraryItemType::cleaner: return cleaners_.navItems();
    case LibraryItemType::group: break;
  }
  return groups_.navItems();
}

std::optional<std::filesystem::path> MyLibrary::backupLibrary() {
  auto file = MyMainLibrary::mainLibraryFile();
  std::error_code error;
  // Works from the file on disk, so edits not yet saved are not in the archive. The error_code
  // form of exists answers false on failure instead of throwing.
  if (!file || !std::filesystem::exists(*file, error)) return std::nullopt;
  return LibraryBackup::archive(*file);
}

std::optional<std::filesystem::path> MyMainLibrary::mainLibraryFile() {
  auto location = LibraryLocation::prepare();
  if (!location) return std::nullopt;
  return location->file;
}

}  // namespace qv
