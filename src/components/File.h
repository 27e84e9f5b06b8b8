// File is a FileSystemItem of kind file: its contents read, written and appended as bytes or as
// text in one of the platform's encodings (UTF-8 unless given). Text is converted strictly:
// bytes that do not decode fail a read, a character the encoding cannot represent fails a write and
// leaves the file as it was. Reads fail with "Failed to read file", writes and appends with
// "Failed to write to file". Reads hold the whole file in memory; appends do not read the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "components/FileSystemItem.h"
#include "platform/String.h"
#include "platform/TextEncodings.h"

namespace qv {

class File : public FileSystemItem {
 public:
  static constexpr std::string_view WriteFailed = "Failed to write to file";
  static constexpr std::string_view ReadFailed = "Failed to read file";

  // The file at `path` after the path rules of FileSystemItem.
  static Result<File> open(std::string path,
                           std::shared_ptr<FileManager> fileManager = FileManager::defaultManager());

  Result<std::string> readData() const;
  Result<String> readText(const platform::TextEncoding& encoding = platform::TextEncodings::utf8()) const;
  // The whole UTF-8 text as a decimal integer: an optional sign and digits, nothing else (no
  // spaces, no line break), within the signed 64-bit range.
  Result<int64_t> readInteger() const;

  // Replaces the contents (not atomically); makes the file again when it was removed.
  Result<void> writeData(std::string_view bytes) const;
  Result<void> writeText(StringView text, const platform::TextEncoding& encoding = platform::TextEncodings::utf8()) const;
  // Fails when the file no longer exists.
  Result<void> appendData(std::string_view bytes) const;
  Result<void> appendText(StringView text, const platform::TextEncoding& encoding = platform::TextEncodings::utf8()) const;

  // Copies the file into `destination` under its name; the copy is opened with the default file
  // manager. This file is not changed.
  Result<File> copyInto(const Folder& destination) const;

 private:
  explicit File(FileSystemItem item) : FileSystemItem(std::move(item)) {}
};

}  // namespace qv
