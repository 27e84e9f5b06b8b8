// The sidebar's icon strip: one selected icon, a click on it selects none.
#include "editor/sidebar/QVSidebarIconListViewController.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QToolButton>

namespace qv::editor {
namespace {

TEST(QVSidebarIconListViewController, AClickSelectsAndAClickOnTheSelectedIconSelectsNone) {
  QVSidebarIconListViewController strip;
  strip.addButtonWithTag(1, "icon_bottle", "Cleaners");
  strip.addButtonWithTag(2, "icon_search", "Search");
  QSignalSpy changes(&strip, &QVSidebarIconListViewController::iconListViewSelectionChanged);
  EXPECT_EQ(strip.selectedTag(), 0);

  strip.buttonWithTag(2)->click();
  EXPECT_EQ(strip.selectedTag(), 2);
  EXPECT_TRUE(strip.buttonWithTag(2)->isChecked());
  EXPECT_FALSE(strip.buttonWithTag(1)->isChecked());

  strip.buttonWithTag(2)->click();
  EXPECT_EQ(strip.selectedTag(), 0);
  EXPECT_FALSE(strip.buttonWithTag(2)->isChecked());

  // Selecting without collapse keeps a selected tag selected, and still reports.
  strip.changeSelectedTag(1, false);
  strip.changeSelectedTag(1, false);
  EXPECT_EQ(strip.selectedTag(), 1);
  EXPECT_TRUE(strip.buttonWithTag(1)->isChecked());
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(strip.buttonWithTag(1)->accessibleName(), "Cleaners");
}

}  // namespace
}  // namespace qv::editor
