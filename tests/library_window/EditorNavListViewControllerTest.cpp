#include "library_window/EditorNavListViewController.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "engine/QuorvaneEngine.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "library_window/EditorNavItemModel.h"
#include "support/FakeAlertPresenter.h"
#include "support/SampleLibrary.h"
#include "support/Screenshot.h"

namespace qv::library_window {
namespace {

class RecordingActions : public EditorNavListActions {
 public:
  void showItem(const EditorNavNode& item) override { shown.push_back(item.uuid()); }
  void addNewCleaner() override {}
  void addNewGroup() override {}
  void deleteItem(const EditorNavNode&) override {}
  void duplicateItem(const EditorNavNode& item) override { duplicated.push_back(item.uuid()); }
  std::vector<String> shown;
  std::vector<String> duplicated;
};

class OutlineTest : public ::testing::Test {
 protected:
  OutlineTest() : library(test::sampleLibrary()), source({EditorNavType::library, EditorNavType::groups, EditorNavType::cleaner}, library) {}

  std::unique_ptr<EditorNavListViewController> makeOutline() {
    return std::make_unique<EditorNavListViewController>(source, alerts, &actions);
  }
  String uuidOf(const char16_t* name) const {
    for (const auto& node : source.items(false, false))
      if (node->name() == name) return node->uuid();
    return {};
  }
  int shownRows(const EditorNavListViewController& outline) const {
    const QAbstractItemModel& model = *outline.outlineView()->model();
    int rows = 0;
    for (int folder = 0; folder < model.rowCount(); ++folder) rows += model.rowCount(model.index(folder, 0));
    return rows;
  }

  std::shared_ptr<MyLibrary> library;
  EditorNavDataSource source;
  FakeAlertPresenter alerts;
  RecordingActions actions;
};

TEST_F(OutlineTest, OpensTheStoredItemAndStoresEachSelection) {
  QVPreferences::removeObjectForKey(QVPrefKey::CCEditorCurrentID);
  {
    auto outline = makeOutline();
    EXPECT_EQ(actions.shown, std::vector<String>{u"#lib.start"});  // the registered default
    outline->select(uuidOf(u"Join Lines"));
  }
  EXPECT_EQ(QVPreferences::stringForKey(QVPrefKey::CCEditorCurrentID), uuidOf(u"Join Lines"));
  actions.shown.clear();
  auto reopened = makeOutline();
  EXPECT_EQ(actions.shown, std::vector<String>{uuidOf(u"Join Lines")});

  // A stored id that names nothing selects nothing.
  QVPreferences::setString(u"gone", QVPrefKey::CCEditorCurrentID);
  actions.shown.clear();
  auto stale = makeOutline();
  EXPECT_TRUE(actions.shown.empty());
  EXPECT_TRUE(stale->outlineView()->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(OutlineTest, ShowsFoldersAsUnselectableGroupRows) {
  auto outline = makeOutline();
  QAbstractItemModelTester tester(outline->outlineView()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  const QModelIndex folder = outline->model().indexOf(u"#groups");
  ASSERT_TRUE(folder.isValid());
  EXPECT_FALSE(folder.flags() & Qt::ItemIsSelectable);
  EXPECT_TRUE(outline->outlineView()->isExpanded(folder));
  outline->outlineView()->selectionModel()->select(folder, QItemSelectionModel::ClearAndSelect);
  EXPECT_TRUE(outline->outlineView()->selectionModel()->selectedIndexes().isEmpty());
  outline->setFilterText(QStringLiteral("quotes"));  // the tester checks the resets too
  outline->reload();
}

TEST_F(OutlineTest, GivesTheItemMenuOnlyForTheSelectedCleanerOrGroup) {
  auto outline = makeOutline();
  const String quotes = uuidOf(u"Fix Quotes");
  outline->select(quotes);
  EXPECT_EQ(outline->menuForIndex(outline->model().indexOf(quotes)), outline->itemMenu());
  EXPECT_EQ(outline->menuForIndex(outline->model().indexOf(uuidOf(u"Join Lines"))), nullptr);  // not selected
  EXPECT_EQ(outline->menuForIndex(outline->model().indexOf(u"#cleaners")), nullptr);
  outline->select(u"#lib.export");
  EXPECT_EQ(outline->menuForIndex(outline->model().indexOf(u"#lib.export")), nullptr);

  outline->duplicateItem();  // a tool cannot be duplicated
  EXPECT_TRUE(actions.duplicated.empty());
}

TEST_F(OutlineTest, FilteringKeepsThePageOfAHiddenItemAndSelectsItAgainWhenShown) {
  auto outline = makeOutline();
  const String quotes = uuidOf(u"Fix Quotes");
  outline->select(quotes);
  actions.shown.clear();

  QTest::keyClicks(outline->searchField(), QStringLiteral("LINE"));
  EXPECT_EQ(shownRows(*outline), 1);  // "Join Lines"
  EXPECT_TRUE(actions.shown.empty());
  EXPECT_EQ(outline->currentID(), quotes);

  outline->searchField()->clear();
  EXPECT_EQ(shownRows(*outline), 11);
  EXPECT_EQ(outline->outlineView()->selectionModel()->selectedIndexes().value(0), outline->model().indexOf(quotes));
  EXPECT_EQ(actions.shown, std::vector<String>{quotes});  // the selection came back to the item shown
}

TEST_F(OutlineTest, KeepsTheSelectionByIdAcrossALibraryChange) {
  auto outline = makeOutline();
  const String markdown = uuidOf(u"Tidy Markdown");
  outline->select(markdown);
  library->addNewItem(LibraryItemType::cleaner, u"Another");
  platform::NotificationCenter::defaultCenter().post(String(GroupsChangedLocalNotification));
  EXPECT_EQ(shownRows(*outline), 12);
  EXPECT_EQ(outline->outlineView()->selectionModel()->selectedIndexes().value(0), outline->model().indexOf(markdown));
}

TEST_F(OutlineTest, Screenshots) {
  auto outline = makeOutline();
  outline->select(uuidOf(u"Join Lines"));
  EXPECT_TRUE(saveScreenshot(*outline, QStringLiteral("EditorNavListViewController"), QSize(240, 420)));
  outline->searchField()->setText(QStringLiteral("e"));
  EXPECT_TRUE(saveScreenshot(*outline, QStringLiteral("EditorNavListViewController-filtered"), QSize(240, 420)));
}

}  // namespace
}  // namespace qv::library_window
