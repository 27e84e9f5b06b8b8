/*
 * Builds a file's two fixed rows and derives both the displayed rows and the flat record list from
 * them on each call.
 */
#include "import/ImportFileContainer.h"

#include "platform/StringTable.h"

namespace qv {

ImportFileContainer::ImportFileContainer(std::filesystem::path file)
    : name(fromUtf8(file.filename().string())),
      url(std::move(file)),
      cleaners_(ImportItem::makeContainer(platform::localizedString(u"Cleaners"))),
      groups_(ImportItem::makeContainer(platform::localizedString(u"Groups"))) {}

ImportFileContainerPtr ImportFileContainer::make(std::filesystem::path file) {
  auto container = std::make_shared<ImportFileContainer>(std::move(file));
  // The links need the owning shared_ptr, which does not exist yet while the constructor runs.
  container->cleaners_->parentFileContainer = container;
  container->groups_->parentFileContainer = container;
  return container;
}

std::vector<ImportItemPtr> ImportFileContainer::singleItem() const {
  if (cleaners_->children.empty()) return {};
  return {cleaners_->children.front()};
}

std::vector<ImportItemPtr> ImportFileContainer::children() const {
  if (isSingleItemContainer) return singleItem();
  std::vector<ImportItemPtr> rows;
  if (!cleaners_->children.empty()) rows.push_back(cleaners_);
  if (!groups_->children.empty()) rows.push_back(groups_);
  return rows;
}

std::vector<ImportItemPtr> ImportFileContainer::flatList() const {
  if (isSingleItemContainer) return singleItem();
  // A copy, so adding the groups leaves the cleaners row unchanged.
  std::vector<ImportItemPtr> items = cleaners_->children;
  items.insert(items.end(), groups_->children.begin(), groups_->children.end());
  return items;
}

}  // namespace qv
