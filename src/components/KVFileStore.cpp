/*
 * Stores each value in a file whose name is a reversible encoding of its key. Operations first
 * turn the key into a path, which checks the store's settings and the key, and then go through the
 * file manager; failures come back as Result errors. Update and remove copy the current file to
 * the version folder before they touch it. Paths, encoding and decoding go through the virtual
 * methods, so an override also changes what the basic operations do.
 */
#include "components/KVFileStore.h"

#include <algorithm>

#include "platform/HexDigits.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// NAME_MAX less what an atomic write adds for its temporary beside the file (".<name>.XXXXXX").
constexpr size_t MaxFileNameBytes = 255 - 8;

// Bytes that stand for themselves in a file name; bytes of non-ASCII characters keep names readable.
bool standsForItself(unsigned char byte) {
  // "%" must stay out of this set or decoding would be ambiguous, and "." must stay out so that
  // the only dots in a file name come from the extension.
  return byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
}

std::string encodedKey(std::string_view utf8) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string name;
  name.reserve(utf8.size());
  for (const char unit : utf8) {
    const auto byte = static_cast<unsigned char>(unit);
    if (standsForItself(byte)) {
      name.push_back(unit);
    } else {
      // The high half of the byte comes first: "/" is 0x2F, giving digits 2 and F, so "a/b"
      // becomes "a%2Fb".
      name += {'%', Digits[byte >> 4], Digits[byte & 0xF]};
    }
  }
  return name;
}

// The bytes an encoded key stands for; nothing when it is no key's encoding.
std::optional<std::string> decodedKey(std::string_view name) {
  std::string utf8;
  for (size_t at = 0; at < name.size(); ++at) {
    if (name[at] != '%') {
      utf8.push_back(name[at]);
      continue;
    }
    // Both digits must lie inside the name: "%4" fails here, while "%41" passes with its last
    // digit at the final index.
    if (at + 2 >= name.size()) return std::nullopt;
    const int high = hexDigitValue(static_cast<unsigned char>(name[at + 1]));
    const int low = hexDigitValue(static_cast<unsigned char>(name[at + 2]));
    if (high < 0 || low < 0) return std::nullopt;
    utf8.push_back(static_cast<char>(high * 16 + low));
    // Skips the two digits; the loop's own step skips the "%".
    at += 2;
  }
  // Only the one spelling the store writes: upper-case digits, nothing escaped that needs none.
  if (utf8.empty() || encodedKey(utf8) != name || !isValidUtf8(utf8)) return std::nullopt;
  return utf8;
}

bool isPlainFolderName(std::string_view name) {
  // The explicit length of 2 keeps the NUL in the set; built from the bare literal, the view would
  // end before it.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

Result<fs::path> KVFileStore::checkedFolder() const {
  // Checked for each path and not once at construction, since the setters can replace these fields
  // at any time.
  if (!databaseURL_ || databaseURL_->empty()) return Error{"The store has no location"};
  if (fileExtension_.find_first_of(std::string_view("/\0", 2)) != std::string::npos || !isPlainFolderName(fileVersFolder_)) {
    return Error{"The store's file extension or version folder is not a plain name"};
  }
  return *databaseURL_;
}

Result<std::string> KVFileStore::fileName(const String& key) const {
  if (key.empty()) return Error{"An empty key names no entry"};
  const std::string utf8 = toUtf8(key);
  // A lone surrogate does not survive the trip through UTF-8 and back, so the comparison exposes
  // it.
  if (fromUtf8(utf8) != key) return Error{"The key is not valid text"};
  std::string name = encodedKey(utf8);
  if (!fileExtension_.empty()) name += "." + fileExtension_;
  // Without an extension, a key spelled like the version folder would claim the folder's own path.
  if (name == fileVersFolder_) return Error{"The key names the store's version folder"};
  // The limit counts bytes after escaping, extension included: with no extension, 82 slashes take
  // 246 bytes and fit, while 83 take 249 and do not.
  if (name.size() > MaxFileNameBytes) return Error{"The key is too long to name a file"};
  return name;
}

std::optional<String> KVFileStore::keyOfFileName(const std::string& name) const {
  std::string_view stem = name;
  if (!fileExtension_.empty()) {
    const std::string suffix = "." + fileExtension_;
    if (!stem.ends_with(suffix)) return std::nullopt;
    stem.remove_suffix(suffix.size());
  }
  // A dot left in the stem makes decoding fail, because the store would have written it as "%2E".
  // Foreign files and leftover temporaries are therefore not taken for entries.
  const std::optional<std::string> utf8 = decodedKey(stem);
  return utf8 ? std::optional(fromUtf8(*utf8)) : std::nullopt;
}

Result<fs::path> KVFileStore::fileIn(const std::string& subfolder, const String& key) const {
  Result<fs::path> folder = checkedFolder();
  if (!folder) return folder.error();
  Result<std::string> name = fileName(key);
  if (!name) return name.error();
  // Appending an absolute path would replace the folder instead of extending it; checkedFolder has
  // already refused a version folder holding "/".
  if (!subfolder.empty()) *folder /= subfolder;
  return *folder / *name;
}

Result<fs::path> KVFileStore::fileURL(const String& key) const { return fileIn({}, key); }

Result<fs::path> KVFileStore::versionURL(const String& key) const { return fileIn(fileVersFolder_, key); }

std::string KVFileStore::encodeValue(const Value& value) const { return platform::writeBinaryPropertyList(value); }

Result<Value> KVFileStore::decodeValue(std::string_view contents) const {
  Result<Value> value = platform::readPropertyList(contents);
  if (!value) return Error{"The entry's file is damaged"};
  return value;
}

Result<std::vector<String>> KVFileStore::allKeys() const {
  Result<fs::path> folder = checkedFolder();
  if (!folder) return folder.error();
  const std::optional<std::vector<std::string>> names = fileManager_->contentsOfDirectory(folder->string());
  if (!names) {
    // A folder that does not exist yet means an empty store; one that exists but cannot be listed
    // is an error.
    if (!fileManager_->itemAt(folder->string())) return std::vector<String>{};
    return Error{"Could not list the store's folder"};
  }
  std::vector<String> keys;
  for (const std::string& name : *names) {
    std::optional<String> key = keyOfFileName(name);
    // Leaves out the version folder, whose name can decode as a key when there is no extension,
    // and anything else that is not a file.
    if (key && name != fileVersFolder_ && fileManager_->itemAt((*folder / name).string()) == FileManager::ItemKind::File) {
      keys.push_back(std::move(*key));
    }
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

Result<Value> KVFileStore::previousValue(const String& key) const {
  // Removal leaves the version file in place, so a deleted entry's last value can still be read
  // here. Create does not touch that file either.
  return readFile(versionURL(key), "No previous version of the key");
}

Result<void> KVFileStore::create(const String& key, const Value& value) {
  Result<fs::path> file = fileURL(key);
  if (!file) return file.error();
  // Anything at the path counts, a folder included.
  if (fileManager_->itemAt(file->string())) return Error{"An entry exists for the key"};
  return writeFile(*file, encodeValue(value));
}

Result<Value> KVFileStore::read(const String& key) const { return readFile(fileURL(key), "No entry for the key"); }

Result<void> KVFileStore::update(const String& key, const Value& value) {
  Result<fs::path> file = fileURL(key);
  if (!file) return file.error();
  // Must come before the write, which replaces the old contents. After values A, B and C in turn,
  // the version file holds B.
  if (Result<void> kept = keepPreviousVersion(key, *file); !kept) return kept;
  return writeFile(*file, encodeValue(value));
}

Result<void> KVFileStore::remove(const String& key) {
  Result<fs::path> file = fileURL(key);
  if (!file) return file.error();
  if (Result<void> kept = keepPreviousVersion(key, *file); !kept) return kept;
  if (!fileManager_->removeItem(file->string())) return Error{"Could not delete the entry's file"};
  return {};
}

Result<Value> KVFileStore::readFile(const Result<fs::path>& file, const char* missing) const {
  if (!file) return file.error();
  const std::optional<std::string> contents = fileManager_->contentsAtPath(file->string());
  if (!contents) {
    // The item is looked up only after a failed read, to tell an unreadable file from an absent
    // one.
    return Error{fileManager_->itemAt(file->string()) ? "Could not read the entry's file" : missing};
  }
  return decodeValue(*contents);
}

Result<void> KVFileStore::writeFile(const fs::path& file, std::string_view contents) {
  // The folder is requested before every write, so neither the store's folder nor the version
  // folder needs setting up; if that fails, no file is attempted.
  if (!fileManager_->createDirectory(file.parent_path().string(), true) ||
      !fileManager_->createFile(file.string(), contents)) {
    return Error{"Could not write the entry's file"};
  }
  return {};
}

Result<void> KVFileStore::keepPreviousVersion(const String& key, const fs::path& file) {
  if (fileManager_->itemAt(file.string()) != FileManager::ItemKind::File) return Error{"No entry for the key"};
  // The raw bytes are copied without decoding, so even an entry that decodeValue would refuse can
  // be updated or removed.
  const std::optional<std::string> contents = fileManager_->contentsAtPath(file.string());
  if (!contents) return Error{"Could not read the entry's file"};
  Result<fs::path> version = versionURL(key);
  if (!version) return version.error();
  if (!writeFile(*version, *contents)) return Error{"Could not keep the entry's previous version"};
  return {};
}

}  // namespace qv
