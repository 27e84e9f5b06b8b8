// ImportFileContainer is one file chosen for import: its place, its kind and the records read from
// it, held under a "Cleaners" row and a "Groups" row (localised).
//
// What callers may rely on:
//  - A new container has kind 0, no file contents, is not a single-item container, and holds two
//    empty rows that are linked to it; the rows stay the same objects for the container's life.
//  - `children` shows what the dialog shows: for a single-item container the first cleaner alone
//    (or nothing); otherwise the "Cleaners" row when it has items, then the "Groups" row when it
//    has items. `flatList` gives the records themselves: the first cleaner alone for a single-item
//    container, otherwise every cleaner in order, then every group in order.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "import/FileItemContainer.h"
#include "import/ImportFileType.h"
#include "import/ImportItem.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class ImportFileContainer;
using ImportFileContainerPtr = std::shared_ptr<ImportFileContainer>;

class ImportFileContainer final : public FileItemContainer,
                                  public std::enable_shared_from_this<ImportFileContainer> {
 public:
  // The container of `file`, named after its last path component.
  static ImportFileContainerPtr make(std::filesystem::path file);

  String name;
  std::filesystem::path url;
  ImportFileType fileType = ImportFileType::unknown;
  std::optional<Value::Dictionary> fileContents;
  // Set by the reader when the file held one cleaner only.
  bool isSingleItemContainer = false;

  const ImportItemPtr& cleaners() const { return cleaners_; }
  const ImportItemPtr& groups() const { return groups_; }
  std::vector<ImportItemPtr> children() const;
  std::vector<ImportItemPtr> flatList() const;

  bool isContainer() const override { return true; }
  int64_t containerCount() const override { return static_cast<int64_t>(children().size()); }

  // Use make(); public only for std::make_shared.
  explicit ImportFileContainer(std::filesystem::path file);

 private:
  std::vector<ImportItemPtr> singleItem() const;

  ImportItemPtr cleaners_;
  ImportItemPtr groups_;
};

}  // namespace qv
