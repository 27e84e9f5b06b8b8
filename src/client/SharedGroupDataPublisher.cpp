/*
 * Copies the engine's live groups into plain values, encodes them as a property-list record and
 * writes that record into the application group's container. Both write methods share one file
 * writer: the built-in path ignores its answer, while the user path lets the cache advance only on
 * success. Posting the notice is a separate call, so a caller writes first and posts afterwards if
 * readers are to find the new data.
 */
#include "client/SharedGroupDataPublisher.h"

#include <string>

#include "client/AppGroupContainer.h"
#include "client/SharedQuorvaneData2.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {

namespace {

std::vector<Group> groupValues(const std::vector<GroupPtr>& groups) {
  std::vector<Group> values;
  values.reserve(groups.size());
  for (const GroupPtr& group : groups) values.emplace_back(*group);
  return values;
}

// Answers whether the file now holds `record`.
bool writeSharedFile(StringView name, const Value& record) {
  const std::optional<std::filesystem::path> url = AppGroupContainer::sharedDataFileURL(toUtf8(name));
  if (!url) return false;
  if (const std::error_code error = platform::writeFileAtomically(*url, platform::writeBinaryPropertyList(record))) {
    platform::Log::system("Could not write the shared group data " + url->string() + ": " + error.message());
    return false;
  }
  return true;
}

}  // namespace

SharedGroupDataPublisher::SharedGroupDataPublisher(std::shared_ptr<platform::DistributedNotificationCenter> center)
    : center_(std::move(center)) {}

void SharedGroupDataPublisher::writeBuiltinGroupFile(const std::vector<GroupPtr>& groups, const IGroup& library) {
  writeSharedFile(BuiltinGroupFileName, BuiltinGroupData{groupValues(groups), Group(library)}.encode());
}

bool SharedGroupDataPublisher::writeUserGroupFile(const std::vector<GroupPtr>& groups, const IGroup& allCleaners) {
  UserGroupData data{groupValues(groups), Group(allCleaners)};
  std::vector<Group> published = data.groups;
  published.push_back(data.ccleaners);
  // The list ends with the all-cleaners group even when there are no user groups, so it never
  // equals the empty initial cache and the first call attempts a write.
  if (published == groupCache_) return false;
  if (writeSharedFile(UserGroupFileName, data.encode())) groupCache_ = std::move(published);
  // True means the data differ from the cache, even when the write failed.
  return true;
}

void SharedGroupDataPublisher::postGroupsChanged() {
  (center_ ? *center_ : *platform::DistributedNotificationCenter::defaultCenter()).post(GroupsChangedNotification);
}

}  // namespace qv
