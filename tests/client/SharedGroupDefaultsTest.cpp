/*
 * Checks that the engine's bundle identifier and URL, set through the shared defaults, reach the
 * suite's file on disk.
 */
#include "client/SharedGroupDefaults.h"

#include <gtest/gtest.h>

#include "client/AppGroupContainer.h"
#include "client/ClientTestSupport.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

TEST(SharedGroupDefaults, NameTheEngineBundleInTheGroupSuite) {
  test::ScopedDataHome home;
  test::ScopedServices services;
  const std::shared_ptr<platform::UserDefaults> suite = platform::UserDefaults::shared();
  EXPECT_EQ(suite->file().filename(), toUtf8(ApplicationGroupIdentifier) + ".plist");
  setEngineBundle(*suite, u"com.ostrevan.quorvane9", Url{u"file:///usr/bin/"});
  // Read by python3 straight from the file, so the values are shown to be stored and not just held
  // in memory.
  const auto stored = home.python(suite->file(), "d['engine.bundle.id'], d['engine.bundle.url']");
  if (!stored) GTEST_SKIP() << "python3 is not available";
  EXPECT_EQ(*stored, "com.ostrevan.quorvane9 file:///usr/bin/\n");
}

}  // namespace
}  // namespace qv
