#include "cleaner_editor/ActionRowContainers.h"

#include "cleaner_editor/QVActionContainerView.h"
#include "cleaner_editor/QVObjcActionContainer.h"
#include "engine/QVCleanerActionManager.h"

namespace qv::cleaner_editor {

ActionRowContainers::ActionRowContainers(QVActionContainerDelegate& list) : list_(list) {}

ActionRowContainers::~ActionRowContainers() = default;

QVObjcActionContainer* ActionRowContainers::containerForAtom(QVActionAtom& atom) {
  if (QVObjcActionContainer* existing = existingContainer(atom)) return existing;
  std::unique_ptr<CleanerActionContainer> made = QVCleanerActionManager::shared().actionController(atom.shared_from_this());
  auto* container = dynamic_cast<QVObjcActionContainer*>(made.get());
  if (container == nullptr) return nullptr;
  static_cast<void>(made.release());
  container->setDelegate(&list_);
  container->containerView();
  containers_.emplace(&atom, std::unique_ptr<QVObjcActionContainer>(container));
  return container;
}

QVObjcActionContainer* ActionRowContainers::existingContainer(const QVActionAtom& atom) const {
  const auto found = containers_.find(&atom);
  return found != containers_.end() ? found->second.get() : nullptr;
}

void ActionRowContainers::forEachContainer(const std::function<void(QVObjcActionContainer&)>& visit) const {
  for (const auto& entry : containers_) visit(*entry.second);
}

void ActionRowContainers::stripAllControllers() { containers_.clear(); }

void ActionRowContainers::dropContainersUnless(const std::function<bool(const QVActionAtom&)>& keep) {
  std::erase_if(containers_, [&keep](const auto& entry) { return !keep(*entry.first); });
}

}  // namespace qv::cleaner_editor
