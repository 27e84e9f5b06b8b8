/*
 * Starts the engine between two steps of the shared client: following group changes comes first,
 * so that changes announced during the start reach it, and reading the shared data comes last.
 */
#include "client/ClientBootstrap.h"

#include "client/QVClient.h"
#include "client/SharedGroupDataPublisher.h"
#include "library/Bootstrap.h"

namespace qv {

QuorvaneEngine& startClientEngine(std::shared_ptr<UserLibrary> mainLibrary,
                                  QuorvaneEngine::UserLibraryLoading loading) {
  const std::shared_ptr<QVClient> client = QVClient::shared();
  client->followGroupChanges();
  QuorvaneEngine& engine =
      startEngine(std::move(mainLibrary), loading, std::make_shared<SharedGroupDataPublisher>());
  if (loading == QuorvaneEngine::UserLibraryLoading::atStart) client->loadSharedData();
  return engine;
}

}  // namespace qv
