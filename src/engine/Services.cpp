/*
 * Keeps the installed set in a function-local static, empty until the first install.
 */
#include "engine/Services.h"

namespace qv {
namespace {

std::shared_ptr<Services>& current() {
  static std::shared_ptr<Services> installedSet;
  return installedSet;
}

}  // namespace

std::shared_ptr<Services> Services::install(std::shared_ptr<Services> services) {
  platform::installPlatformServices(services);
  // After the swap the parameter holds the previous set, which becomes the answer.
  std::swap(current(), services);
  return services;
}

Services& services() { return installed(current(), "services"); }

}  // namespace qv
