// PasteboardStore keeps the named pasteboards that the user's processes share: one file per
// pasteboard in $XDG_RUNTIME_DIR/quorvane9/pasteboards/. StoredPasteboard is the pasteboard that
// lives there.
//
// What callers may rely on:
//  - The store's folders are the user's alone: each is made with mode 0700; an existing one must
//    be a real folder (not a link) of this user, and is set back to 0700 when its mode differs.
//    A store that fails these checks is not used: reads find nothing and writes fail.
//  - A name never becomes a path as it is: the file of a name is "p" and its UTF-8 bytes in
//    hexadecimal, or, for a name of more than MaxHexNameBytes bytes, "h" and a 64-bit FNV-1a digest
//    of them. The file holds the full name too, and a file holding another name reads as empty.
//    So every name, "../../x" and names of any length included, has one file inside the folder.
//  - Writes are atomic (FileIO.h): a reader sees the old contents or the new, never a mix. Writing
//    no items removes the file, so an empty pasteboard leaves nothing behind. A symbolic link or
//    other non-file at a pasteboard's path is removed before the write, never followed.
//  - Reads are bounded: a file of more than MaxFileBytes, one that is not a regular file, or one
//    that does not parse as a stored pasteboard (truncated, damaged) reads as no items.
//  - Nothing is written until a pasteboard is written: opening one, or reading it, leaves the disk
//    as it was.
//
// Thread-safe (each call works on the files alone); the last writer wins.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Pasteboard.h"
#include "platform/Result.h"

namespace qv::platform {

class PasteboardStore {
 public:
  static constexpr size_t MaxFileBytes = size_t{256} << 20;
  static constexpr size_t MaxHexNameBytes = 100;

  // True when $XDG_RUNTIME_DIR is an absolute path, the one place the store can live.
  static bool isAvailable();
  // The store's folder; it is neither made nor checked.
  static Result<std::filesystem::path> folderPath();
  // The name of the file of pasteboard `name` inside the folder: one path component.
  static std::string fileName(StringView name);

  static std::vector<PasteboardItem> read(StringView name);
  static Result<void> write(StringView name, const std::vector<PasteboardItem>& items);
};

// A pasteboard whose items live in the store. A failed write leaves the stored contents as they
// were (the change count still moves on).
class StoredPasteboard final : public Pasteboard {
 public:
  explicit StoredPasteboard(String name) : Pasteboard(std::move(name)) {}

 protected:
  std::vector<PasteboardItem> load() const override { return PasteboardStore::read(name()); }
  void store(std::vector<PasteboardItem> items) override { (void)PasteboardStore::write(name(), items); }
};

}  // namespace qv::platform
