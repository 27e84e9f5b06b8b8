// Installs a fresh services set for the life of a scope, then puts the previous set back. The set
// is the bootstrap's (makeServices: command map, plug-ins, entity table, string tables) without an
// engine; a test fills what it needs through `->` before use (in-memory defaults, a font manager of
// known faces, an engine over test libraries) and everything goes with the scope.
#pragma once

#include <memory>

#include "client/ClientBootstrap.h"
#include "engine/Services.h"
#include "library/Bootstrap.h"
#include "library/MyLibrary.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/UserDefaults.h"

namespace qv::test {

class ScopedServices {
 public:
  ScopedServices() : services_(makeServices()), previous_(Services::install(services_)) {}
  ~ScopedServices() { Services::install(std::move(previous_)); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

  Services* operator->() const { return services_.get(); }
  Services& operator*() const { return *services_; }

  // Starts the real engine (the built-in library and its table) over a user library without a
  // file, with settings kept in memory, publishing the shared group data as the application does
  // (to no session bus, so that tests never reach the user's desktop).
  QuorvaneEngine& startBuiltinEngine() {
    services_->standardDefaults = platform::UserDefaults::inMemory();
    if (!services_->distributedCenter) {
      services_->distributedCenter = platform::DistributedNotificationCenter::connect("");
    }
    return startClientEngine(std::make_shared<MyLibrary>(std::nullopt));
  }

 private:
  std::shared_ptr<Services> services_;
  std::shared_ptr<Services> previous_;
};

}  // namespace qv::test
