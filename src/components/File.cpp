/*
 * Opens files as checked items and reads, writes, appends and copies their contents. Text calls
 * are thin layers over the byte calls: a read loads the bytes and then decodes them, while a write
 * encodes first and hands the finished bytes on. Writes and appends meet in one helper and differ
 * only in their open flags. Low-level causes are dropped here, so a caller sees one fixed error
 * text for reads and one for writes.
 */
#include "components/File.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "components/Folder.h"
#include "components/WholeNumber.h"
#include "platform/FileIO.h"
#include "platform/TextConverter.h"

namespace qv {
namespace {

Error writeFailed() { return Error{std::string(File::WriteFailed)}; }
Error readFailed() { return Error{std::string(File::ReadFailed)}; }

// Loops because write may take only part of the bytes: if 4 of 10 are taken, the next pass offers
// the remaining 6. An interrupted call is retried, and a result of 0 counts as failure so the loop
// cannot spin.
bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Writes `bytes` to the file opened with `flags`, closing it whatever happens.
bool writeFile(const std::string& path, int flags, std::string_view bytes) {
  const int descriptor = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  const bool written = writeAll(descriptor, bytes);
  // close stands first so that it runs even after a failed write; its own error also makes the
  // result false.
  return ::close(descriptor) == 0 && written;
}

}  // namespace

Result<File> File::open(std::string path, std::shared_ptr<FileManager> fileManager) {
  Result<FileSystemItem> item = make(std::move(path), Kind::File, std::move(fileManager));
  if (!item) return item.error();
  return File(std::move(item).value());
}

Result<std::string> File::readData() const {
  std::optional<std::string> bytes = platform::readFile(path());
  if (!bytes) return readFailed();
  return std::move(*bytes);
}

Result<String> File::readText(const platform::TextEncoding& encoding) const {
  Result<std::string> bytes = readData();
  if (!bytes) return bytes.error();
  Result<String> text = platform::TextConverter::decode(*bytes, encoding);
  if (!text) return readFailed();
  return text;
}

Result<int64_t> File::readInteger() const {
  Result<String> text = readText();
  if (!text) return text.error();
  const std::optional<int64_t> value = wholeDecimalInteger(toUtf8(*text));
  if (!value) return readFailed();
  return *value;
}

Result<void> File::writeData(std::string_view bytes) const {
  if (!writeFile(path(), O_CREAT | O_TRUNC, bytes)) return writeFailed();
  return {};
}

Result<void> File::writeText(StringView text, const platform::TextEncoding& encoding) const {
  const Result<std::string> bytes = platform::TextConverter::encode(text, encoding);
  // Encoding must precede writeData, whose open truncates the file.
  if (!bytes) return writeFailed();
  return writeData(*bytes);
}

Result<void> File::appendData(std::string_view bytes) const {
  // Without O_CREAT, opening a missing file fails instead of making one.
  if (!writeFile(path(), O_APPEND, bytes)) return writeFailed();
  return {};
}

Result<void> File::appendText(StringView text, const platform::TextEncoding& encoding) const {
  const Result<std::string> bytes = platform::TextConverter::encode(text, encoding);
  if (!bytes) return writeFailed();
  return appendData(*bytes);
}

Result<File> File::copyInto(const Folder& destination) const {
  // No separator is added, so the folder's path must already end with one.
  const std::string target = destination.path() + name();
  if (!fileManager()->copyItem(path(), target)) return operationError("copy");
  Result<File> copy = open(target);
  if (!copy) return operationError("copy");
  return copy;
}

}  // namespace qv
