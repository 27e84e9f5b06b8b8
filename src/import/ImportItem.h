// ImportItem is one row under a file in the import tree: a cleaner or group found in the file,
// with its record as read and as converted to the current format, or one of the two grouping rows
// ("Cleaners", "Groups") that hold them.
//
// What callers may rely on:
//  - A new item is a selected cleaner with empty name and uuid, no records, replace option 1, not
//    existing, no children and no file.
//  - The item owns its children; the link to its file is weak (the file owns the item).
//  - `append` links the child to this item's file (not to this item) and appends it; appending to
//    a row that has no file leaves the child without one.
//  - Each item's `selected` is its own: selecting a row changes nothing under it.
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "import/FileItemContainer.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class ImportFileContainer;

// Stored with every item; nothing on the import road gives the values a meaning.
enum class ImportItemReplaceOption : int {
  option0 = 0,
  option1 = 1,
  option2 = 2,
};

class ImportItem;
using ImportItemPtr = std::shared_ptr<ImportItem>;

class ImportItem final : public FileItemContainer {
 public:
  ImportItem() = default;
  // A grouping row named `name`.
  static ImportItemPtr makeContainer(String name);

  String name;
  String uuid;
  FileItemDataType dataType = FileItemDataType::cleaner;
  // The record exactly as read from the file.
  std::optional<Value::Dictionary> originalDict;
  // The record converted to the current format.
  std::optional<Value::Dictionary> convertedDict;
  bool isConverted = false;
  std::weak_ptr<ImportFileContainer> parentFileContainer;
  ImportItemReplaceOption replaceOption = ImportItemReplaceOption::option1;
  // The library already holds a cleaner or group with this uuid (worked out when read).
  bool exists = false;
  bool selected = true;
  std::vector<ImportItemPtr> children;

  bool isContainer() const override { return isContainer_; }
  void setIsContainer(bool isContainer) { isContainer_ = isContainer; }
  int64_t containerCount() const override { return static_cast<int64_t>(children.size()); }

  void append(ImportItemPtr child);

 private:
  bool isContainer_ = false;
};

}  // namespace qv
