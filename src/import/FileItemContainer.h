// What the import dialog's outline asks of every row: whether it can be expanded and how many
// rows it holds. The rows are ImportFileContainer (a file), ImportItem (a grouping row or one
// record) and FileItem.
#pragma once

#include <cstdint>

namespace qv {

// The kind of record a row stands for.
enum class FileItemDataType : int {
  cleaner = 0,
  group = 1,
};

class FileItemContainer {
 public:
  virtual ~FileItemContainer() = default;
  virtual bool isContainer() const = 0;
  virtual int64_t containerCount() const = 0;
};

}  // namespace qv
