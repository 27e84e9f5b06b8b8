/*
 * Holds the one installed set of services behind a mutex, for lookup and replacement.
 */
#include "platform/PlatformServices.h"

#include <stdexcept>

namespace qv::platform {
namespace {

std::mutex slotMutex;
std::shared_ptr<PlatformServices> installed;  // guarded by slotMutex

}  // namespace

PlatformServices& platformServices() {
  std::lock_guard lock(slotMutex);
  if (!installed) throw std::logic_error("no services are installed: the process was not set up");
  // The lock ends with the return; the reference lasts only as long as something owns the set.
  return *installed;
}

std::shared_ptr<PlatformServices> installPlatformServices(
    std::shared_ptr<PlatformServices> services) {
  std::lock_guard lock(slotMutex);
  // After the swap `services` holds the previous set, null at first.
  std::swap(installed, services);
  return services;
}

}  // namespace qv::platform
