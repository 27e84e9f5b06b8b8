/*
 * Checks that the library window is made lazily: constructing SharedLibraryWindow creates no
 * shared controller, importing a file creates and shows one with "#lib.import" current, and
 * destroying that controller makes SharedLibraryWindow report itself as not visible.
 */
#include "app/SharedLibraryWindow.h"

#include <gtest/gtest.h>

#include "library_window/EditorContainerWindowController.h"

namespace qv::app {
namespace {

using library_window::EditorContainerWindowController;

TEST(SharedLibraryWindow, MakesTheWindowOnlyWhenAskedToShowSomething) {
  SharedLibraryWindow window;
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(EditorContainerWindowController::hasShared());

  window.importFiles({"/tmp/old.quorvane9Lib"});
  ASSERT_TRUE(EditorContainerWindowController::hasShared());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(EditorContainerWindowController::shared().coordinator()->currentUUID(), u"#lib.import");
  EditorContainerWindowController::destroyShared();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace qv::app
