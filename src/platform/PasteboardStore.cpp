/*
 * Keeps each named pasteboard as a property list in a file of its own, below the user's runtime
 * directory. Reads and writes both check the folders, derive the file name from the pasteboard's
 * name and look at what is at that path before they touch it; only a write makes folders. The file
 * holds the full name beside the items, and a read compares it before decoding them. A read
 * answers a failure with no items, while a write reports it as an Error.
 */
#include "platform/PasteboardStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/FileIO.h"
#include "platform/PrivateFolder.h"
#include "platform/PropertyList.h"

namespace qv::platform {
namespace {

// Reads errno, so call it straight after the failed system call, before another call can change
// the value.
Error systemError(const std::string& what, const std::filesystem::path& path) {
  return Error{what + " " + path.native() + ": " + std::strerror(errno)};
}

// The store's folder and its parent, checked; made first when `make` is set.
Result<std::filesystem::path> preparedFolder(bool make) {
  Result<std::filesystem::path> folder = PasteboardStore::folderPath();
  if (!folder) return folder;
  // The parent comes first because mkdir makes one level at a time. It is checked as well, since
  // whoever can write to the parent could swap the folder inside it.
  for (const std::filesystem::path& step : {folder.value().parent_path(), folder.value()}) {
    Result<void> ready = make ? makePrivateFolder(step) : checkPrivateFolder(step);
    if (!ready) return ready.error();
  }
  return folder;
}

// The product wraps modulo 2^64, as FNV-1a requires. Bytes are taken as unsigned: a sign-extended
// byte from 0x80 up would change the digest, and with it the file a long name leads to.
uint64_t fnv1a64(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3u;
  }
  return hash;
}

void appendHex(std::string& out, std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  for (unsigned char byte : bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 0xf];
  }
}

std::vector<PasteboardItem> decoded(std::string_view bytes, StringView name) {
  Result<Value> stored = readPropertyList(bytes);
  if (!stored) return {};
  const Value::Dictionary* fields = stored.value().dictionary();
  if (!fields) return {};
  auto storedName = fields->find(u"name");
  auto storedItems = fields->find(u"items");
  // Two long names may share a digest and so a file; this comparison makes the other name read as
  // empty instead of showing foreign items. The end() tests must stay ahead of the uses of each
  // iterator.
  if (storedName == fields->end() || storedName->second.stringOr() != name || storedItems == fields->end() ||
      !storedItems->second.isArray()) {
    return {};
  }
  std::vector<PasteboardItem> items;
  for (const Value& form : *storedItems->second.array()) {
    std::optional<PasteboardItem> item = PasteboardItem::fromStoredForm(form);
    // All or nothing: one item that does not decode empties the whole result, so callers never get
    // part of a pasteboard.
    if (!item) return {};
    items.push_back(std::move(*item));
  }
  return items;
}

}  // namespace

bool PasteboardStore::isAvailable() { return folderPath().ok(); }

Result<std::filesystem::path> PasteboardStore::folderPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // A relative path would make the store depend on the current directory of each process.
  if (runtime == nullptr || runtime[0] != '/') return Error{"XDG_RUNTIME_DIR is not set to an absolute path"};
  return std::filesystem::path(runtime) / "quorvane9" / "pasteboards";
}

std::string PasteboardStore::fileName(StringView name) {
  const std::string bytes = toUtf8(name);
  std::string file;
  // For example "a/b" becomes "p612f62". At the limit of 100 bytes the name has 201 characters,
  // within the usual 255-byte limit of a path component; a digest name has 17. The first letter
  // keeps the two kinds apart.
  if (bytes.size() <= MaxHexNameBytes) {
    file = "p";
    appendHex(file, bytes);
  } else {
    file = "h";
    const uint64_t digest = fnv1a64(bytes);
    std::string big;
    // Takes the digest's highest byte first, so the name does not depend on the machine's byte
    // order.
    for (int shift = 56; shift >= 0; shift -= 8) big += static_cast<char>((digest >> shift) & 0xff);
    appendHex(file, big);
  }
  return file;
}

std::vector<PasteboardItem> PasteboardStore::read(StringView name) {
  Result<std::filesystem::path> folder = preparedFolder(false);
  if (!folder) return {};
  const std::filesystem::path file = folder.value() / fileName(name);
  // lstat first: a link is never followed, and a FIFO is never opened (the open would block).
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  if (static_cast<uint64_t>(info.st_size) > MaxFileBytes) return {};
  // The limit is passed again because the file may be replaced or grow after the lstat.
  std::optional<std::string> bytes = readFile(file, nullptr, MaxFileBytes);
  if (!bytes) return {};
  return decoded(*bytes, name);
}

Result<void> PasteboardStore::write(StringView name, const std::vector<PasteboardItem>& items) {
  Result<std::filesystem::path> folder = preparedFolder(true);
  if (!folder) return folder.error();
  const std::filesystem::path file = folder.value() / fileName(name);
  struct stat info {};
  const bool present = ::lstat(file.c_str(), &info) == 0;
  // unlink removes a link itself, not its target. A directory cannot be unlinked on Linux, so one
  // in this place ends the write with an error.
  if (present && !S_ISREG(info.st_mode) && ::unlink(file.c_str()) != 0) {
    return systemError("cannot remove what is in the way of", file);
  }
  if (items.empty()) {
    if (present && S_ISREG(info.st_mode) && ::unlink(file.c_str()) != 0) return systemError("cannot remove", file);
    return {};
  }
  Value::Array forms;
  forms.reserve(items.size());
  for (const PasteboardItem& item : items) forms.push_back(item.storedForm());
  const std::string bytes =
      writeBinaryPropertyList(Value(Value::Dictionary{{u"name", Value(String(name))}, {u"items", Value(std::move(forms))}}));
  // The same bound as in read, since a larger file would be written only to read as empty. It is
  // tested before the write, so the old contents stay.
  if (bytes.size() > MaxFileBytes) return Error{"the pasteboard is too large to store: " + file.native()};
  if (std::error_code failed = writeFileAtomically(file, bytes)) {
    return Error{"cannot write " + file.native() + ": " + failed.message()};
  }
  return {};
}

}  // namespace qv::platform
