/*
 * Keeps the two sections of a library file in memory as raw dictionaries between a load and a
 * save. Loading also records in unloadedFileToKeep_ whether something in the file was not taken
 * in, and writeFile consults that flag before it overwrites anything. Changes to entries stay in
 * memory until save is called, directly or through update's last argument.
 */
#include "library/LibraryStorage.h"

#include <algorithm>

#include "library/LibraryBackup.h"
#include "platform/FileIO.h"
#include "platform/FileLock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {

namespace {

using platform::Log;

// A section is taken whole or not at all; a missing one is empty.
bool loadSection(const Value::Dictionary& contents, StringView key, LibraryRawContent& raw) {
  auto found = contents.find(key);
  if (found == contents.end()) return true;
  const Value::Dictionary* section = found->second.dictionary();
  if (!section ||
      !std::all_of(section->begin(), section->end(), [](const auto& entry) { return entry.second.isDictionary(); }))
    return false;
  raw.content = *section;
  return true;
}

}  // namespace

LibraryRawContent* LibraryStorage::content(StringView scope) {
  if (scope == LibraryKey::cleaners) return &cleanersRaw_;
  if (scope == LibraryKey::groups) return &groupsRaw_;
  return nullptr;
}

const LibraryRawContent* LibraryStorage::content(StringView scope) const {
  // The cast lets both overloads share one lookup; nothing is modified, and the result is const
  // again for the caller.
  return const_cast<LibraryStorage*>(this)->content(scope);
}

void LibraryStorage::load() {
  if (!fileURL_) return;
  std::error_code error;
  auto bytes = platform::readFile(*fileURL_, &error);
  if (!bytes) {
    // A missing file leaves nothing to protect, but one that exists and cannot be read, for
    // example for lack of permission, must be copied aside before a save.
    unloadedFileToKeep_ = error != std::errc::no_such_file_or_directory;
    return;
  }
  auto read = platform::readPropertyList(*bytes);
  const Value::Dictionary* file = read ? read.value().dictionary() : nullptr;
  if (!file) {
    unloadedFileToKeep_ = true;
    return;
  }
  auto entry = [file](StringView key) {
    auto found = file->find(key);
    return found == file->end() ? nullptr : &found->second;
  };
  const Value* version = entry(LibraryKey::version);
  versionRaw_ = version && version->isInteger() ? version->integerOr() : 0;
  const Value* minRequired = entry(LibraryKey::minRequired);
  // The second key is consulted when the first is missing or does not hold a string.
  if (!minRequired || !minRequired->isString()) minRequired = entry(LibraryKey::minRequired2);
  minRequired_ = minRequired ? minRequired->stringOr() : String();

  // From here `complete` means that nothing in the file was left out. Any version other than
  // quorvane9 makes it false, so its entries are not read and the file is marked to be kept.
  bool complete = versionRaw_ == static_cast<int64_t>(LibraryFormat::quorvane9);
  if (complete) {
    versionFormat_ = LibraryFormat::quorvane9;
    const Value* contents = entry(LibraryKey::contents);
    if (contents && contents->isDictionary()) {
      complete = loadSection(*contents->dictionary(), LibraryKey::cleaners, cleanersRaw_);
      // The call stands before `&& complete` so that the groups are still loaded when the cleaners
      // were refused. With the operands swapped, one bad cleaner entry would also lose the groups.
      complete = loadSection(*contents->dictionary(), LibraryKey::groups, groupsRaw_) && complete;
    } else {
      // A file without contents counts as fully loaded, while contents of another kind do not.
      complete = !contents;
    }
  } else {
    versionFormat_ = versionRaw_ == static_cast<int64_t>(LibraryFormat::quorvane8) ? LibraryFormat::quorvane8
                                                                                   : LibraryFormat::unknown;
  }
  unloadedFileToKeep_ = !complete;
}

void LibraryStorage::update(StringView scope, const String& uuid, Value::Dictionary dictionary, bool save) {
  LibraryRawContent* raw = content(scope);
  if (!raw) return;
  dictionary.insert_or_assign(String(LibraryKey::datatype), Value(String(scope)));
  // Replaces an entry that already has this uuid.
  raw->content.insert_or_assign(uuid, Value(std::move(dictionary)));
  if (save) this->save();
}

std::vector<Value::Dictionary> LibraryStorage::entries(StringView scope) const {
  std::vector<Value::Dictionary> found;
  if (const LibraryRawContent* raw = content(scope)) {
    for (const auto& [uuid, entry] : raw->content) {
      if (const Value::Dictionary* dictionary = entry.dictionary()) found.push_back(*dictionary);
    }
  }
  return found;
}

void LibraryStorage::remove(const String& uuid, bool cleaner) {
  auto& raw = cleaner ? cleanersRaw_ : groupsRaw_;
  auto found = raw.content.find(uuid);
  // An unknown uuid is ignored. Only memory changes; the caller has to save.
  if (found != raw.content.end()) raw.content.erase(found);
}

bool LibraryStorage::save() {
  if (!fileURL_) return true;
  const std::string failure = writeFile();
  if (failure.empty()) return true;
  Log::out("URL: " + platform::fileURLText(*fileURL_));
  Log::out("Error: " + failure);
  return false;
}

// Answers an empty string on success and otherwise the reason, which save prints.
std::string LibraryStorage::writeFile() {
  std::error_code error;
  // The lock is held until this function returns, so the cleanup, the copy and the write all
  // happen under it.
  const auto lock = platform::FileLock::acquire(*fileURL_, platform::FileLock::Wait::untilFree, error);
  if (!lock) return error.message();
  platform::removeStaleTemporaries(*fileURL_);
  if (unloadedFileToKeep_) {
    auto kept = LibraryBackup::keepAside(*fileURL_);
    // Giving up here leaves the file on disk untouched, and the flag stays set, so the next save
    // tries the copy again.
    if (!kept) return "the library file could not be loaded whole, nor copied aside, so it is not overwritten";
    Log::out("The library file could not be loaded whole; a copy is kept at: " + kept->string());
    // Cleared once the copy exists, so later saves neither copy the file again nor depend on the
    // backup folder.
    unloadedFileToKeep_ = false;
  }
  Value::Dictionary contents;
  contents.emplace(LibraryKey::groups, Value(groupsRaw_.content));
  contents.emplace(LibraryKey::cleaners, Value(cleanersRaw_.content));
  Value::Dictionary file;
  file.emplace(LibraryKey::version, Value(static_cast<int64_t>(LibraryFormat::quorvane9)));
  file.emplace(LibraryKey::minRequired, Value(u"9.0"));
  file.emplace(LibraryKey::contents, Value(std::move(contents)));
  error = platform::writeFileAtomically(*fileURL_, platform::writeBinaryPropertyList(Value(std::move(file))));
  return error ? error.message() : std::string();
}

}  // namespace qv
