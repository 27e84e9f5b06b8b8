// FileItem is the lighter row of the same tree shape as ImportItem, for files in general: a name,
// a uuid, a kind and child rows, linked weakly to whatever row or file holds it.
//
// What callers may rely on: a row is made only as a container (`makeContainer`); `append` links
// the child to this row's parent (not to this row) and appends it. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "import/FileItemContainer.h"
#include "platform/String.h"

namespace qv {

class FileItem;
using FileItemPtr = std::shared_ptr<FileItem>;

class FileItem final : public FileItemContainer {
 public:
  static FileItemPtr makeContainer(String name);

  std::weak_ptr<FileItemContainer> parentFileContainer;
  String name;
  String uuid;
  FileItemDataType dataType = FileItemDataType::cleaner;
  std::vector<FileItemPtr> children;

  bool isContainer() const override { return isContainer_; }
  void setIsContainer(bool isContainer) { isContainer_ = isContainer; }
  int64_t containerCount() const override { return static_cast<int64_t>(children.size()); }

  void append(FileItemPtr child);

  // Use makeContainer(); public only for std::make_shared.
  explicit FileItem(String name) : name(std::move(name)), isContainer_(true) {}

 private:
  bool isContainer_;
};

}  // namespace qv
