#include "cli/CliEngine.h"

#include <memory>

#include "client/QVClientAppDelegate.h"
#include "engine/Services.h"
#include "library/Bootstrap.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"

namespace qv::cli {

namespace {

std::vector<Group> groupValues(const std::vector<GroupPtr>& groups) {
  std::vector<Group> values;
  values.reserve(groups.size());
  for (const GroupPtr& group : groups) values.emplace_back(*group);
  return values;
}

// Hands the engine's group data to the client facade, once one is attached, instead of writing
// the shared files, which belong to the application. A command that never asks for the facade
// never makes it.
class ClientFeed final : public GroupDataPublisher {
 public:
  void attach(QVClient& client) {
    client_ = &client;
    client_->update(data_);
  }
  void writeBuiltinGroupFile(const std::vector<GroupPtr>& groups, const IGroup& library) override {
    data_.builtin = BuiltinGroupData{groupValues(groups), Group(library)};
    if (client_) client_->update(data_);
  }
  bool writeUserGroupFile(const std::vector<GroupPtr>& groups, const IGroup& allCleaners) override {
    data_.user = UserGroupData{groupValues(groups), Group(allCleaners)};
    if (client_) client_->update(data_);
    return false;  // no other process is told
  }
  void postGroupsChanged() override {}

 private:
  SharedQuorvaneData2 data_;
  QVClient* client_ = nullptr;
};

ClientFeed& clientFeed() {
  static ClientFeed feed;
  return feed;
}

}  // namespace

QuorvaneEngine& startedEngine() {
  if (const std::shared_ptr<QuorvaneEngine>& engine = services().engine) return *engine;
  platform::Log::setStdoutToStderr(true);
  auto library = std::make_shared<MyMainLibrary>();
  library->setReadOnly(true);
  return startEngine(std::move(library), QuorvaneEngine::UserLibraryLoading::onFirstUse,
                     std::shared_ptr<ClientFeed>(std::shared_ptr<ClientFeed>(), &clientFeed()));
}

QVClient& startedClient() {
  QuorvaneEngine& engine = startedEngine();
  QVClient& client = *QVClient::shared();
  clientFeed().attach(client);
  engine.myLibrary();
  if (!client.delegate()) client.setDelegate(std::make_shared<QVClientAppDelegate>());
  return client;
}

}  // namespace qv::cli
