// SharedGroupDataPublisher writes the shared group data files (SharedQuorvaneData2.h) for the
// engine and tells the product's other processes, through the distributed centre, that they
// changed. The engine posts the local notice itself.
//
// What callers may rely on:
//  - Each file is replaced atomically, so a reader sees the old file or the new one whole; a file
//    that cannot be written is left as it was, and the failure goes to the system log.
//  - `writeUserGroupFile` compares the user groups and the all-cleaners group with those it last
//    wrote (none at first): equal ones are neither written nor reported as changed. What it last
//    wrote changes only when a write succeeds, so data that failed to reach the file is written
//    again on the next call.
//
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/QuorvaneEngine.h"
#include "library/Group.h"

namespace qv {

namespace platform {
class DistributedNotificationCenter;
}

class SharedGroupDataPublisher final : public GroupDataPublisher {
 public:
  // Posts to `center`; nullptr posts to the process's distributed centre.
  explicit SharedGroupDataPublisher(std::shared_ptr<platform::DistributedNotificationCenter> center = nullptr);

  void writeBuiltinGroupFile(const std::vector<GroupPtr>& groups, const IGroup& library) override;
  bool writeUserGroupFile(const std::vector<GroupPtr>& groups, const IGroup& allCleaners) override;
  // Posts GroupsChangedNotification, with no user information, to other processes.
  void postGroupsChanged() override;

  // The user groups followed by the all-cleaners group, as last written.
  const std::vector<Group>& groupCache() const { return groupCache_; }

 private:
  std::shared_ptr<platform::DistributedNotificationCenter> center_;
  std::vector<Group> groupCache_;
};

}  // namespace qv
