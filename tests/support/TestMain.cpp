// The main of every test program: each process gets private XDG folders, so that no test reads or
// writes the user's own settings, library or pasteboards, and parallel test processes never share
// a file; then the process is set up as the tool sets itself up (without an engine). Built with
// QV_QT_TEST, it also makes the QApplication of the Qt tests, on the offscreen platform unless the
// environment names another, and the desktop's owner (app/DesktopServices.h), as quorvane-app has.
#include <gtest/gtest.h>
#ifdef QV_QT_TEST
#include <QApplication>
#include <optional>

#include "app/DesktopServices.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

#include "library/Bootstrap.h"

int main(int argc, char** argv) {
  char pattern[] = "/tmp/qv-test-XXXXXX";
  const char* home = mkdtemp(pattern);
  if (home == nullptr) return 1;
  const std::string root = home;
  for (const char* name : {"config", "data", "runtime", "cache"}) std::filesystem::create_directories(root + "/" + name);
  std::filesystem::permissions(root + "/runtime", std::filesystem::perms::owner_all);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);

  testing::InitGoogleTest(&argc, argv);
#ifdef QV_QT_TEST
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
#endif
  qv::Services::install(qv::makeServices());
#ifdef QV_QT_TEST
  std::optional<qv::app::DesktopServices> desktopServices(std::in_place);
#endif
  const int result = RUN_ALL_TESTS();
#ifdef QV_QT_TEST
  desktopServices.reset();  // before the services set it was built over
#endif
  qv::Services::install(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return result;
}
