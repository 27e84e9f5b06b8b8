/*
 * Creates, owns and looks up the row containers of a list, keyed by atom address. A request first
 * tries the containers already made, then the record of failed attempts, and only then asks the
 * registry. Each success also records the row's height, which later serves as the estimate for
 * similar atoms without a container.
 */
#include "cleaner_editor/ActionRowContainers.h"

#include "cleaner_editor/QVActionContainerView.h"
#include "cleaner_editor/QVObjcActionContainer.h"
#include "engine/QVCleanerActionManager.h"

namespace qv::cleaner_editor {

namespace {

constexpr double DefaultRowHeight = 30;

}  // namespace

ActionRowContainers::ActionRowContainers(QVActionContainerDelegate& list) : list_(list) {}

ActionRowContainers::~ActionRowContainers() = default;

QVObjcActionContainer* ActionRowContainers::containerForAtom(QVActionAtom& atom) {
  if (QVObjcActionContainer* existing = existingContainer(atom)) return existing;
  if (cannotMakeContainer(atom)) return nullptr;
  std::unique_ptr<CleanerActionContainer> made = QVCleanerActionManager::shared().actionController(atom.shared_from_this());
  auto* container = dynamic_cast<QVObjcActionContainer*>(made.get());
  // On failure the unique_ptr still owns whatever the registry returned and deletes it. Ownership
  // is released only once the cast has succeeded, then passes to containers_.
  if (container == nullptr) {
    missing_[&atom] = atom.weak_from_this();
    return nullptr;
  }
  static_cast<void>(made.release());
  container->setDelegate(&list_);
  container->containerView();
  containers_.emplace(&atom, std::unique_ptr<QVObjcActionContainer>(container));
  // The latest height replaces the earlier one for the same identifier and showDetails, so
  // expanded and collapsed details are estimated separately.
  typicalHeights_[{atom.identifier(), atom.showDetails()}] = container->viewHeight();
  return container;
}

QVObjcActionContainer* ActionRowContainers::existingContainer(const QVActionAtom& atom) const {
  const auto found = containers_.find(&atom);
  return found != containers_.end() ? found->second.get() : nullptr;
}

bool ActionRowContainers::cannotMakeContainer(const QVActionAtom& atom) const {
  const auto found = missing_.find(&atom);
  // A new atom can get the address of a deleted one. The weak pointer to the deleted atom then
  // locks to null, so the stale entry doesn't count.
  return found != missing_.end() && found->second.lock().get() == &atom;
}

double ActionRowContainers::estimatedHeight(const QVActionAtom& atom) const {
  const auto found = typicalHeights_.find({atom.identifier(), atom.showDetails()});
  return found != typicalHeights_.end() ? found->second : DefaultRowHeight;
}

void ActionRowContainers::forEachContainer(const std::function<void(QVObjcActionContainer&)>& visit) const {
  for (const auto& entry : containers_) visit(*entry.second);
}

// typicalHeights_ is kept, so estimates remain good while the rows are made again.
void ActionRowContainers::stripAllControllers() {
  containers_.clear();
  missing_.clear();
}

void ActionRowContainers::dropContainersUnless(const std::function<bool(const QVActionAtom&)>& keep) {
  std::erase_if(containers_, [&keep](const auto& entry) { return !keep(*entry.first); });
  // expired is tested first, so that keep is not called with an atom that no longer exists.
  std::erase_if(missing_, [&keep](const auto& entry) { return entry.second.expired() || !keep(*entry.first); });
}

}  // namespace qv::cleaner_editor
