// The version of the running application, as the About window, the help pages and the launch
// bookkeeping show and compare it. Injected, so tests can run as any version.
#pragma once

#include <QString>

namespace qv::app {

struct BundleVersion {
  QString shortVersion;  // "9.0.1"
  QString build;         // "901": the number that changes with every build

  // The version quorvane-app was built as.
  static BundleVersion application();
};

}  // namespace qv::app
