// ActionRowContainers keeps the row containers of one action list, one per atom: made on demand by
// the action registry (QVCleanerActionManager::actionController), told that the list is their
// delegate, their views built at once, and kept until the list drops them.
//
// What callers may rely on:
//  - A container lives until it is dropped; its view, which the container owns, with it.
//  - An atom for which the registry makes no container (no factory installed, or no editor) has
//    none, and is remembered as such until it is dropped.
//  - Until a row is made, `estimatedHeight` stands in for its height: the height of the last row
//    made for an atom of the same kind, so that a long list need not build every row to lay out.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/QVActionAtom.h"
#include "platform/String.h"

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
  // Whether making a container for `atom` was tried and failed.
  bool cannotMakeContainer(const QVActionAtom& atom) const;
  // The height a container of `atom` will probably want (see above).
  double estimatedHeight(const QVActionAtom& atom) const;
  // Calls `visit` with every container.
  void forEachContainer(const std::function<void(QVObjcActionContainer&)>& visit) const;
  void stripAllControllers();
  // Drops the containers of the atoms for which `keep` is false.
  void dropContainersUnless(const std::function<bool(const QVActionAtom&)>& keep);

 private:
  QVActionContainerDelegate& list_;
  std::unordered_map<const QVActionAtom*, std::unique_ptr<QVObjcActionContainer>> containers_;
  std::unordered_map<const QVActionAtom*, std::weak_ptr<QVActionAtom>> missing_;
  std::map<std::pair<String, bool>, double> typicalHeights_;  // by identifier and showDetails
};

}  // namespace qv::cleaner_editor
