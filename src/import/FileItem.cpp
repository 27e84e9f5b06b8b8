/*
 * Makes container rows and appends children, giving each child this row's own parent link.
 */
#include "import/FileItem.h"

namespace qv {

FileItemPtr FileItem::makeContainer(String name) { return std::make_shared<FileItem>(std::move(name)); }

void FileItem::append(FileItemPtr child) {
  child->parentFileContainer = parentFileContainer;
  children.push_back(std::move(child));
}

}  // namespace qv
