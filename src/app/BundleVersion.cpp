#include "app/BundleVersion.h"

namespace qv::app {

BundleVersion BundleVersion::application() {
  const QString version = QStringLiteral(QV_VERSION);
  // The build number is the version's digits: 9.0.1 is build 901.
  return {version, QString(version).remove(QLatin1Char('.'))};
}

}  // namespace qv::app
