/*
 * Checks that a zoom percentage is kept from 100 to 400, both ends included, while 99, 401, zero
 * and negative values become 100, and that dark mode is told from the palette's window colour.
 */
#include "editor/window/EditorSettings.h"

#include <gtest/gtest.h>

namespace qv::editor {
namespace {

TEST(EditorSettings, ZoomFactorsOutside100To400PercentBecome100) {
  const std::pair<int64_t, int> cases[] = {{150, 150}, {100, 100}, {400, 400}, {99, 100}, {50, 100},
                                           {401, 100}, {500, 100}, {0, 100},   {-150, 100}};
  for (const auto& [given, used] : cases) EXPECT_EQ(clampedZoomFactor(given), used) << given;
}

TEST(EditorSettings, DarkModeFollowsThePaletteWindowColour) {
  EXPECT_FALSE(isAppInDarkMode(QPalette(QColor(236, 236, 236))));
  EXPECT_TRUE(isAppInDarkMode(QPalette(QColor(40, 40, 44))));
}

}  // namespace
}  // namespace qv::editor
