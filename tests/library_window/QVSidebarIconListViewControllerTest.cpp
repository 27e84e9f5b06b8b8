/*
 * Tests a strip of icon buttons of which at most one is on. The selected tag, the checked state of
 * the buttons and the change signal are three views of one selection, and clicks and direct calls
 * must keep them in step. Tag 0 stands for no selection, so the buttons use tags from 1 up.
 */
#include "library_window/QVSidebarIconListViewController.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "support/Screenshot.h"

namespace qv::library_window {
namespace {

class IconListTest : public ::testing::Test {
 protected:
  IconListTest() {
    strip.addButton(1, QStringLiteral("icon_bottle"), QStringLiteral("Cleaners"));
    strip.addButton(2, QStringLiteral("icon_search"), QStringLiteral("Search"));
  }
  QToolButton* button(int tag) const { return strip.listCoordinator().buttonWithTag(tag); }
  std::vector<bool> states() const { return {button(1)->isChecked(), button(2)->isChecked()}; }

  QVSidebarIconListViewController strip;
  // Declared after the strip because it connects to it on construction. It already listens while
  // the constructor adds the buttons, so the counts below also require that adding one sends no
  // signal.
  QSignalSpy changes{&strip, &QVSidebarIconListViewController::iconListViewSelectionChanged};
};

TEST_F(IconListTest, ClickingTheButtonThatIsOnTurnsItOff) {
  QTest::mouseClick(button(1), Qt::LeftButton);
  EXPECT_EQ(strip.selectedTag(), 1);
  EXPECT_EQ(states(), (std::vector<bool>{true, false}));
  QTest::mouseClick(button(2), Qt::LeftButton);
  EXPECT_EQ(states(), (std::vector<bool>{false, true}));
  QTest::mouseClick(button(2), Qt::LeftButton);
  EXPECT_EQ(strip.selectedTag(), 0);
  EXPECT_EQ(states(), (std::vector<bool>{false, false}));
  // One signal for each click: 1 on, 1 replaced by 2, and 2 off.
  EXPECT_EQ(changes.count(), 3);
}

TEST_F(IconListTest, ReportsEveryChangeAlsoOneThatChangesNothing) {
  strip.changeSelectedTag(1, false);
  strip.changeSelectedTag(1, false);
  EXPECT_EQ(strip.selectedTag(), 1);
  EXPECT_EQ(states(), (std::vector<bool>{true, false}));
  EXPECT_EQ(changes.count(), 2);

  strip.changeSelectedTag(7, true);  // no button has it
  EXPECT_EQ(strip.selectedTag(), 7);
  // An unknown tag is stored as it is, yet it still clears the button that was on.
  EXPECT_EQ(states(), (std::vector<bool>{false, false}));
  EXPECT_EQ(button(7), nullptr);
}

TEST_F(IconListTest, Screenshot) {
  strip.changeSelectedTag(2, false);
  EXPECT_TRUE(saveScreenshot(strip, QStringLiteral("QVSidebarIconListViewController"), QSize(40, 120)));
}

}  // namespace
}  // namespace qv::library_window
