/*
 * Drives the sidebar outline through a real tree view and records what it asks its actions object
 * to do. A selection is stored as a preference and reported as an item to show, and a new outline
 * opens on the stored id. Filtering and library changes rebuild the rows, so the outline has to
 * find its item again by id and not by position. Renaming runs through an editor inside the view
 * and reaches the actions object only when it is committed.
 */
#include "library_window/EditorNavListViewController.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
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

// Notes the calls that the tests check and ignores the rest. A rename is stored as the id, a space
// and the new name, so one comparison covers both values.
class RecordingActions : public EditorNavListActions {
 public:
  void showItem(const EditorNavNode& item) override { shown.push_back(item.uuid()); }
  void addNewCleaner() override {}
  void addNewGroup() override {}
  void deleteItem(const EditorNavNode&) override {}
  void duplicateItem(const EditorNavNode& item) override { duplicated.push_back(item.uuid()); }
  void renameItem(const EditorNavNode& item, const String& name) override { renamed.push_back(item.uuid() + u" " + name); }
  std::vector<String> shown;
  std::vector<String> duplicated;
  std::vector<String> renamed;
};

// The events of a double-click as the window system sends them, one by one (QTest's double-click
// does not reach an item view's double-click handling offscreen).
void doubleClick(QWidget& widget, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    // A release still names the left button as the one that changed, but reports no button as
    // held, because the state describes the moment after the event.
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }
}

class OutlineTest : public ::testing::Test {
 protected:
  // The source is built from library, so library has to stay declared above it. Every outline a
  // test makes shares this one source.
  OutlineTest() : library(test::sampleLibrary()), source({EditorNavType::library, EditorNavType::groups, EditorNavType::cleaner}, library) {}

  // Building an outline already opens the stored item and may call actions, so set the preference
  // first and clear the recorded calls afterwards if they would be in the way.
  std::unique_ptr<EditorNavListViewController> makeOutline() {
    return std::make_unique<EditorNavListViewController>(source, alerts, &actions);
  }
  String uuidOf(const char16_t* name) const {
    for (const auto& node : source.items(false, false))
      if (node->name() == name) return node->uuid();
    return {};
  }
  // Adds up the children of each folder and leaves the folder rows out. The sample library gives
  // 11 in full: the four tools plus seven groups and cleaners.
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
  // Removes what an earlier test may have stored, so the registered default is what the first
  // outline reads.
  QVPreferences::removeObjectForKey(QVPrefKey::CCEditorCurrentID);
  {
    auto outline = makeOutline();
    EXPECT_EQ(actions.shown, std::vector<String>{u"#lib.start"});  // the registered default
    outline->select(uuidOf(u"Join Lines"));
  }
  // The first outline is gone by now, so the id must have been stored when the selection was made
  // and has to outlast the outline.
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
  // The tester follows every change of the model and ends the program on the first broken rule, so
  // the filter and the reload at the end need no checks of their own.
  QAbstractItemModelTester tester(outline->outlineView()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  const QModelIndex folder = outline->model().indexOf(u"#groups");
  ASSERT_TRUE(folder.isValid());
  EXPECT_FALSE(folder.flags() & Qt::ItemIsSelectable);
  EXPECT_TRUE(outline->outlineView()->isExpanded(folder));
  // This goes to the selection model directly, without a click. Qt leaves items without the
  // selectable flag out of the selected indexes, so the flag alone keeps a folder from being
  // selected.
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
  // The export tool is selected here, unlike the rows refused above, so the missing menu is due to
  // its being a tool.
  outline->select(u"#lib.export");
  EXPECT_EQ(outline->menuForIndex(outline->model().indexOf(u"#lib.export")), nullptr);

  // Acts on the selected item, still the export tool, so no call may reach the actions object.
  outline->duplicateItem();  // a tool cannot be duplicated
  EXPECT_TRUE(actions.duplicated.empty());
}

// F2, a double-click and the item menu's Rename edit the row in place; Return renames, Escape
// keeps the name, and a library tool is not renamed.
TEST_F(OutlineTest, RenamesACleanerOrGroupInPlace) {
  auto outline = makeOutline();
  outline->resize(240, 420);
  outline->show();
  QTreeView& view = *outline->outlineView();
  const String quotes = uuidOf(u"Fix Quotes");
  outline->select(quotes);
  // Looks for the editor afresh each time, because each edit opens a new line edit in the
  // viewport. Null means that no edit is open, so a kept pointer would be of no use.
  auto editor = [&view] { return view.viewport()->findChild<QLineEdit*>(); };
  // The editor commits, then closes, then the rename runs: each a posted step.
  auto settle = [] {
    for (int step = 0; step < 3; ++step) QCoreApplication::processEvents();
    // processEvents() does not carry out deferred deletions here, so they are sent explicitly.
    // Without this the closed editor would still be a child of the viewport and the next lookup
    // could return it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };

  QTest::keyClick(&view, Qt::Key_F2);
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->text(), QStringLiteral("Fix Quotes"));
  // Makes the typed text replace the old name instead of being added to it.
  editor()->selectAll();
  QTest::keyClicks(editor(), QStringLiteral("Curly Quotes"));
  QTest::keyClick(editor(), Qt::Key_Return);
  settle();
  EXPECT_EQ(actions.renamed, std::vector<String>{quotes + u" Curly Quotes"});

  const String web = uuidOf(u"Web Copy");
  outline->select(web);
  const QRect row = view.visualRect(outline->model().indexOf(web));
  doubleClick(*view.viewport(), row.center());
  ASSERT_NE(editor(), nullptr);
  QTest::keyClicks(editor(), QStringLiteral("Web Pages"));
  QTest::keyClick(editor(), Qt::Key_Escape);
  settle();
  // The count is still one, from the first rename: Escape dropped "Web Pages" even though it had
  // been typed in full.
  EXPECT_EQ(actions.renamed.size(), 1U);

  ASSERT_TRUE(std::ranges::any_of(outline->itemMenu()->actions(), [](const QAction* entry) { return entry->text() == QStringLiteral("Rename"); }));
  outline->renameItem();
  ASSERT_NE(editor(), nullptr);
  saveScreenshot(*outline, QStringLiteral("EditorNavListViewController-rename"), QSize(240, 420));
  QTest::keyClick(editor(), Qt::Key_Escape);
  settle();

  outline->select(u"#lib.export");
  // Both ways of starting a rename are tried on the tool, and neither may open an editor.
  QTest::keyClick(&view, Qt::Key_F2);
  outline->renameItem();
  EXPECT_EQ(editor(), nullptr);
}

TEST_F(OutlineTest, FilteringKeepsThePageOfAHiddenItemAndSelectsItAgainWhenShown) {
  auto outline = makeOutline();
  const String quotes = uuidOf(u"Fix Quotes");
  outline->select(quotes);
  // Forgets the calls made by opening and selecting, so what is recorded from here on comes from
  // the filter.
  actions.shown.clear();

  // The keys arrive one at a time, so the rows are filtered for "L", "LI" and so on, and none of
  // these steps may report an item as shown.
  QTest::keyClicks(outline->searchField(), QStringLiteral("LINE"));
  EXPECT_EQ(shownRows(*outline), 1);  // "Join Lines"
  EXPECT_TRUE(actions.shown.empty());
  // The selected row is gone from the view, but its id is kept. That id is what lets the selection
  // return when the filter is cleared.
  EXPECT_EQ(outline->currentID(), quotes);

  outline->searchField()->clear();
  EXPECT_EQ(shownRows(*outline), 11);
  // value(0) gives an invalid index when nothing is selected, so the check fails cleanly where an
  // element access could stop the program.
  EXPECT_EQ(outline->outlineView()->selectionModel()->selectedIndexes().value(0), outline->model().indexOf(quotes));
  EXPECT_EQ(actions.shown, std::vector<String>{quotes});  // the selection came back to the item shown
}

TEST_F(OutlineTest, KeepsTheSelectionByIdAcrossALibraryChange) {
  auto outline = makeOutline();
  const String markdown = uuidOf(u"Tidy Markdown");
  outline->select(markdown);
  library->addNewItem(LibraryItemType::cleaner, u"Another");
  // The outline is not told of the change directly; it learns of it from this notification and
  // reloads. One more cleaner turns the 11 rows into 12.
  platform::NotificationCenter::defaultCenter().post(String(GroupsChangedLocalNotification));
  EXPECT_EQ(shownRows(*outline), 12);
  // Both indexes are read after the reload, as one taken earlier could point at another row or be
  // no longer valid.
  EXPECT_EQ(outline->outlineView()->selectionModel()->selectedIndexes().value(0), outline->model().indexOf(markdown));
}

TEST_F(OutlineTest, Screenshots) {
  auto outline = makeOutline();
  outline->select(uuidOf(u"Join Lines"));
  EXPECT_TRUE(saveScreenshot(*outline, QStringLiteral("EditorNavListViewController"), QSize(240, 420)));
  // The selected "Join Lines" contains an e, so it passes the filter and the picture still has its
  // row.
  outline->searchField()->setText(QStringLiteral("e"));
  EXPECT_TRUE(saveScreenshot(*outline, QStringLiteral("EditorNavListViewController-filtered"), QSize(240, 420)));
}

}  // namespace
}  // namespace qv::library_window
