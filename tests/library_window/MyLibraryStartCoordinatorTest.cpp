/*
 * Drives the start page through its coordinator: starting it puts the page on top of the
 * navigation stack, and clicks on its three buttons must arrive as calls on the parent handed over
 * in the page context. The recording parent turns calls into strings, so one comparison checks the
 * calls, their arguments and their order. Colours and rounding are then read from the same page.
 */
#include "library_window/MyLibraryStartCoordinator.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "ui_platform/QVBasicView.h"
#include "ui_platform/QVNavigationController.h"
#include "ui_platform/SystemColors.h"

namespace qv::library_window {
namespace {

class RecordingParent : public LibraryEditorParent {
 public:
  void addNewCleaner() override { calls.push_back(u"new cleaner"); }
  void addNewGroup() override { calls.push_back(u"new group"); }
  // A missing id is logged as "select -", so a selection without a target still shows up in the
  // comparison.
  void selectItem(const std::optional<String>& id) override { calls.push_back(u"select " + id.value_or(u"-")); }
  void reloadNavigationList() override {}
  std::vector<String> calls;
};

TEST(MyLibraryStartCoordinator, SendsEachPanelsCommandToTheWindow) {
  ui::QVNavigationController navigation(new QWidget);
  RecordingParent parent;
  MyLibraryStartCoordinator coordinator(PageContext{navigation, {}, &parent});
  coordinator.start();
  ASSERT_EQ(navigation.topViewController(), coordinator.mainController());
  EXPECT_EQ(coordinator.title(), u"Start");

  LibraryStartController& page = *coordinator.mainController();
  for (const char* button : {"view1Button", "view2Button", "view3Button"})
    QTest::mouseClick(page.findChild<QPushButton*>(button), Qt::LeftButton);
  EXPECT_EQ(parent.calls, (std::vector<String>{u"new cleaner", u"new group", u"select #lib.import"}));

  EXPECT_EQ(page.view1()->color(), ui::systemColor(ui::SystemColor::Blue, ui::Appearance::Dark));
  EXPECT_EQ(page.view3()->color(), ui::systemColor(ui::SystemColor::Orange, ui::Appearance::Dark));
  EXPECT_TRUE(page.view2()->round().top && page.view2()->round().bottom);
  EXPECT_EQ(page.view2()->round().radius, 6);
}

}  // namespace
}  // namespace qv::library_window
