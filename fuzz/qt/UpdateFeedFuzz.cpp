// The update feed, as any server (or whoever stands in its place) may send it: any bytes give a
// release or none without crashing, and a release's build compares with the running one in one
// way only.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/FeedUpdateFramework.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qv::app::isNewerBuild;
  const auto release =
      qv::app::newestRelease(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  if (!release) return 0;
  const QString running = QStringLiteral("902");
  if (isNewerBuild(release->build, running) && isNewerBuild(running, release->build)) std::abort();
  return 0;
}
