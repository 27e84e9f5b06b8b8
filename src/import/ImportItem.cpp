/*
 * Creates grouping rows and attaches children, which copy the parent's file link as it is at that
 * moment.
 */
#include "import/ImportItem.h"

namespace qv {

ImportItemPtr ImportItem::makeContainer(String name) {
  auto row = std::make_shared<ImportItem>();
  row->name = std::move(name);
  row->isContainer_ = true;
  return row;
}

void ImportItem::append(ImportItemPtr child) {
  child->parentFileContainer = parentFileContainer;
  children.push_back(std::move(child));
}

}  // namespace qv
