// ActionRowContainers keeps the row containers of one action list, one per atom: made on demand by
// the action registry (QVCleanerActionManager::actionController), told that the list is their
// delegate, their views built at once, and kept until the list drops them.
//
// What callers may rely on:
//  - A container lives until it is dropped; its view, which the container owns, with it.
//  - An atom for which the registry makes no container (no factory installed, or no editor) has
//    none: every ask tries again.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/QVActionAtom.h"

namespace qv::cleaner_editor {

class QVActionContainerDelegate;
class QVObjcActionContainer;

class ActionRowContainers {
 public:
  // REQUIRES: `list` outlives the containers.
  explicit ActionRowContainers(QVActionContainerDelegate& list);
  ~ActionRowContainers();

  // The container of `atom`, made if needed; nullptr when none can be made.
  QVObjcActionContainer* containerForAtom(QVActionAtom& atom);
  // The container of `atom` if one was made; never makes one.
  QVObjcActionContainer* existingContainer(const QVActionAtom& atom) const;
  // Calls `visit` with every container.
  void forEachContainer(const std::function<void(QVObjcActionContainer&)>& visit) const;
  void stripAllControllers();
  // Drops the containers of the atoms for which `keep` is false.
  void dropContainersUnless(const std::function<bool(const QVActionAtom&)>& keep);

 private:
  QVActionContainerDelegate& list_;
  std::unordered_map<const QVActionAtom*, std::unique_ptr<QVObjcActionContainer>> containers_;
};

}  // namespace qv::cleaner_editor
