// The group editor's source pane hands one new entry per choice to the entries pane.
#include "library_window/CleanerSourceList.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QListView>
#include <QStringListModel>
#include <QTest>

#include "client/ClientTestSupport.h"
#include "library/GroupItem.h"
#include "library_window/GroupItemsListController.h"
#include "library_window/GroupListViewController.h"
#include "library_window/HoverButton.h"
#include "support/Screenshot.h"
#include "ui_platform/QVCleanerListViewController.h"

namespace qv::library_window {
namespace {

// The client's data is there before the pane is made, as in the application.
struct SampleClient {
  // This runs in the constructor body, once client itself is built, so whatever is constructed
  // after this struct finds the sample data already loaded.
  SampleClient() { client.update(test::sampleSharedData()); }
  QVClient client;
};

// SampleClient is a base and not a member because C++ builds bases before members: source, which
// is constructed from client, then starts with a filled client. Turning the base into a member
// declared below source would break that order.
class SourceList : public ::testing::Test, protected SampleClient {
 protected:
  // entries gets its group before it becomes the delegate, so the first choice made in source
  // already has a group to land in. The tests then read the result from group.
  SourceList() {
    entries.setEditGroup(group);
    source.setDelegate(&entries);
  }

  // Looks through the rows of the group selected now, so the same name can give another answer
  // after selectGroup or an update. The match is exact and the first one wins. The index also
  // serves as the table's row number; -1 means the name is not listed and must not be passed on as
  // a row.
  int rowOf(StringView name) const {
    const std::vector<GroupItem>& rows = source.listController().items();
    for (size_t row = 0; row < rows.size(); ++row)
      if (rows[row].name == name) return int(row);
    return -1;
  }

  CleanerSourceList source{client};
  MyGroupPtr group = std::make_shared<MyGroup>(u"Work", u"G-1");
  GroupItemsListController entries;
};

TEST_F(SourceList, StartsOnTheStandardGroup) {
  EXPECT_EQ(source.listController().currentGroupName(), u"Standard");
}

// A cleaner made in the library reaches the client's data; the list shows it at once.
TEST_F(SourceList, FollowsTheClientsDataWhenACleanerIsMade) {
  ui::QVCleanerListViewController& list = source.listController();
  ASSERT_TRUE(list.selectGroup(u"My Cleaners"));
  EXPECT_EQ(rowOf(u"Trip Titles"), -1);
  // The second update carries both cleaners, U-1 and the new U-3. The group is not selected again
  // afterwards, so the two checks below show that the selection outlived the update and that its
  // rows were rebuilt.
  client.update(test::sampleSharedData({makeTokenItem(u"U-1", u"Tidy", u"tidies"), makeTokenItem(u"U-3", u"Trip Titles", u"")}));
  EXPECT_EQ(list.currentGroupName(), u"My Cleaners");
  EXPECT_NE(rowOf(u"Trip Titles"), -1);
}

// Three clicks must give three items and three undo steps. The two separators are equal in type,
// value and name, so this also shows that repeated entries are neither merged nor dropped.
TEST_F(SourceList, TheButtonsAddASeparatorOrALabelAsOneStepEach) {
  source.separatorButton().click();
  source.separatorButton().click();
  source.labelButton().click();
  ASSERT_EQ(group->items().size(), 3u);
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(group->items()[i].type, GroupItem::ItemType::separator);
    EXPECT_EQ(group->items()[i].value, u"-");
    EXPECT_EQ(group->items()[i].name, u"-");
  }
  EXPECT_EQ(group->items()[2], makeLabelItem(u"Label"));
  ASSERT_EQ(entries.undoStack().undoStack().size(), 3u);
  // The description is the same for a separator and a label, so a step does not tell which kind of
  // entry was added.
  for (const GroupItemsSnapshot& step : entries.undoStack().undoStack()) EXPECT_EQ(step.description, u"Add Cleaner");
}

TEST_F(SourceList, ADoubleClickedCleanerIsAppendedWithAnAutomaticColour) {
  // With one entry already in the group, appending can be told from inserting at the front: the
  // new entry has to be at index 1.
  entries.addCleaners({makeLabelItem(u"First")});
  source.show();
  // The row's rectangle and the mouse events need a view that has been laid out, so the test stops
  // here if the window never appears.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
  ui::QVCleanerListTableView& table = source.listController().table();
  ASSERT_NE(rowOf(u"Uppercase"), -1);
  const QPoint center = table.rowRect(rowOf(u"Uppercase")).center();
  // A single click comes first and the group still ends with two items, so the click and the
  // double-click together add just one entry.
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, center);
  QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, center);
  ASSERT_EQ(group->items().size(), 2u);
  const GroupItem& added = group->items()[1];
  EXPECT_EQ(added, makeTokenItem(u"#UPPERCASE", u"Uppercase", u"up"));
  EXPECT_EQ(added.colorTag, GroupItem::ItemColor::automatic);
}

TEST_F(SourceList, ReturnOnALabelRowAddsAnEntryOfTheLabelToken) {
  ASSERT_TRUE(source.listController().selectGroup(u"##Library"));
  ui::QVCleanerListTableView& table = source.listController().table();
  // Return acts on the current row, so the row has to be set before the key is sent.
  table.setCurrentRow(rowOf(u"HTML Cleaners"));
  QTest::keyClick(&table, Qt::Key_Return);
  ASSERT_EQ(group->items().size(), 1u);
  // The source row is a label, but the entry it adds is a token whose value is the label token.
  // The separate label button adds a label item instead.
  EXPECT_EQ(group->items()[0].type, GroupItem::ItemType::token);
  EXPECT_EQ(group->items()[0].value, u"#LABEL:");
}

TEST_F(SourceList, LooksLikeASidebarOfTheStandardCleaners) {
  // Puts a selected row into the picture, so the highlight shows as well.
  source.listController().table().setCurrentRow(0);
  ASSERT_TRUE(saveScreenshot(source, QStringLiteral("CleanerSourceList"), QSize(260, 360)));
}

TEST(HoverButton, TurnsGreyWhileThePointerIsOverIt) {
  HoverButton button(QStringLiteral("Add Label"));
  EXPECT_EQ(button.backgroundColor(), QColor(Qt::white));
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  // Sending the event directly needs no real pointer and runs the handler before the call returns,
  // so the colour can be read at once. Mid grey is 0.5 and white is 1, so the blend is 0.5 × 0.5 +
  // 0.5 × 1 = 0.75, with 0.01 left for rounding.
  QApplication::sendEvent(&button, &enter);
  // Mid grey blended half and half with white.
  EXPECT_NEAR(button.backgroundColor().redF(), 0.75, 0.01);
  // Equal red and blue show that the blend has no tint between those two channels.
  EXPECT_EQ(button.backgroundColor().red(), button.backgroundColor().blue());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
  EXPECT_EQ(button.backgroundColor(), QColor(Qt::white));
}

// Keeps the reported names in order, so a test can check how often the delegate was called as well
// as with what.
class RecordingGroupListDelegate : public GroupListViewDelegate {
 public:
  void groupListDidSelect(const String& name) override { chosen.push_back(name); }
  std::vector<String> chosen;
};

TEST(GroupListViewController, ReportsTheChosenNameAndIgnoresLosingTheSelection) {
  GroupListViewController list;
  RecordingGroupListDelegate delegate;
  list.setDelegate(&delegate);
  EXPECT_EQ(list.tableView().model()->rowCount(), 0);

  list.setList({u"Work", u"Home"});
  list.tableView().setCurrentIndex(list.tableView().model()->index(1, 0));
  EXPECT_EQ(list.current(), u"Home");
  // Clearing the selection must neither empty current() nor call the delegate. The single "Home"
  // in chosen also proves that filling the list with setList reported nothing.
  list.tableView().clearSelection();
  EXPECT_EQ(list.current(), u"Home");
  EXPECT_EQ(delegate.chosen, std::vector<String>{u"Home"});
}

}  // namespace
}  // namespace qv::library_window
