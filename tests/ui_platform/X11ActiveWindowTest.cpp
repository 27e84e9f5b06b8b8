#include "ui_platform/X11ActiveWindow.h"

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

// The tests run offscreen: no window manager can be asked, and the answer says why.
// (tests/app/PickPaletteFocusEndToEndTest.sh drives it on an X display.)
TEST(X11ActiveWindow, KnowsNoActiveWindowOffX11) {
  const Result<X11ActiveWindow> active = X11ActiveWindow::current();
  ASSERT_FALSE(active);
  EXPECT_FALSE(active.error().message.empty());
}

}  // namespace
}  // namespace qv::ui
