/*
 * Checks how a library window's coordinator moves between pages and keeps the outline, toolbar
 * title, preview item and stored selection in step with the page shown. Fake pages write their
 * starts, finishes and other calls to a shared log, which lets the tests compare the order of
 * events. Fake sheets and alerts answer at once, so adding, duplicating, renaming and deleting
 * items run to the end within one call. Each test starts on the start page because the stored
 * selection is reset before the coordinator is built.
 */
#include "library_window/MyLibraryEditorCoordinator.h"

#include <gtest/gtest.h>

#include <QToolBar>

#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "library_window/MyCleanerEditorCoordinator.h"
#include "library_window/MyLibraryStartCoordinator.h"
#include "library_window/TitleItemViewController.h"
#include "support/FakeAlertPresenter.h"
#include "support/FakeLibraryPages.h"
#include "support/SampleLibrary.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {
namespace {

using test::EventLog;

// Looks up an item by name, groups before cleaners, and returns the first match. An empty string
// means that no item has the name.
String uuidOf(const MyLibrary& library, const char16_t* name) {
  for (LibraryItemType type : {LibraryItemType::group, LibraryItemType::cleaner})
    for (const EditorNavItem& item : library.navItems(type))
      if (item.name == name) return item.uuid;
  return {};
}

// Reads the identifiers from the actions' object names, in toolbar order, so a comparison also
// checks the order.
QStringList toolbarIdentifiers(const MyLibraryEditorCoordinator& coordinator) {
  QStringList identifiers;
  for (const QAction* item : coordinator.toolbarHandler()->toolbar()->actions()) identifiers.push_back(item->objectName());
  return identifiers;
}

// A window's coordinator over a library of groups and cleaners, with fake pages, starting on the
// stored selection as the window does.
class CoordinatorTest : public ::testing::Test {
 protected:
  // A derived fixture can pass another library; the default has one group and two cleaners.
  explicit CoordinatorTest(std::shared_ptr<MyLibrary> library = test::sampleLibrary({u"G1"}, {u"Alpha", u"Beta"}))
      : library(std::move(library)) {}

  void SetUp() override {
    // Must come before the coordinator is set up, which opens the stored selection. Selecting a
    // page stores it again, so without this reset one test would start where another ended.
    QVPreferences::setString(u"#lib.start", QVPrefKey::CCEditorCurrentID);
    navigation = new ui::QVNavigationController(new QWidget);
    // Each fake sheet records the name it was offered and calls success before returning, so the
    // new item exists as soon as the request comes back.
    NewItemSheets sheets{.newCleaner =
                             [this](QWidget*, const String& startName, auto success) {
                               sheetStartNames.push_back(startName);
                               success(u"Fresh", u"a comment");
                             },
                         .newGroup =
                             [this](QWidget*, const String& startName, const std::vector<String>& templates, auto success) {
                               sheetStartNames.push_back(startName);
                               groupTemplates = templates;
                               success(u"New Set", std::nullopt);
                             }};
    coordinator = std::make_unique<MyLibraryEditorCoordinator>(
        *navigation, library, MyLibraryEditorCoordinator::Environment{test::fakePages(log), sheets, &alerts});
    coordinator->setupSplitView();
    coordinator->setupToolbar();
  }

  // Reads the text field in the toolbar, so the tests check what is displayed rather than what the
  // coordinator reports.
  String title() const { return ui::fromQString(coordinator->toolbarHandler()->titleViewController().titleTextField()->text()); }
  // Null while the real start page or no page is shown, so it may be dereferenced only after
  // selecting an item that has a fake page.
  test::FakePageCoordinator* fakeChild() const { return dynamic_cast<test::FakePageCoordinator*>(coordinator->currentChild()); }

  test::GroupsChangedRelay relay;
  std::shared_ptr<MyLibrary> library;
  EventLog log;
  FakeAlertPresenter alerts;
  std::vector<String> sheetStartNames;
  std::vector<String> groupTemplates;
  ui::QVNavigationController* navigation = nullptr;  // the split view's
  // Declared last and therefore destroyed first, while the alerts it points to still exist.
  std::unique_ptr<MyLibraryEditorCoordinator> coordinator;
};

TEST_F(CoordinatorTest, StartsOnTheStartPageAndFinishesEachPageBeforeTheNextStarts) {
  ASSERT_NE(dynamic_cast<MyLibraryStartCoordinator*>(coordinator->currentChild()), nullptr);
  EXPECT_EQ(title(), u"Start");

  const String alpha = uuidOf(*library, u"Alpha");
  const String beta = uuidOf(*library, u"Beta");
  coordinator->selectItem(alpha);
  fakeChild()->edited = true;  // its finish changes the library, which rebuilds the outline
  coordinator->selectItem(beta);
  coordinator->selectItem(beta);  // the page shown: neither finished nor restarted
  // Alpha is finished and its page is gone before Beta starts. Selecting Beta a second time adds
  // no entry.
  EXPECT_EQ(log, (EventLog{u"start " + alpha, u"finish " + alpha, u"page gone " + alpha, u"start " + beta}));
  EXPECT_EQ(coordinator->currentUUID(), beta);
  // The root widget and one page: Beta's page replaced Alpha's instead of being stacked on it.
  EXPECT_EQ(navigation->viewControllers().size(), 2);
  EXPECT_EQ(title(), u"Page " + beta);
  // The selection is stored at once, for the next window to start on.
  EXPECT_EQ(QVPreferences::stringForKey(QVPrefKey::CCEditorCurrentID), beta);
}

TEST_F(CoordinatorTest, AddsThePreviewItemOnlyWhileACleanerPageIsShown) {
  const QStringList fixed{"ToggleSidebar", "NSToolbarFlexibleSpaceItem", "TrackingSplitItem", "TitleItem",
                          "NSToolbarFlexibleSpaceItem"};
  EXPECT_EQ(toolbarIdentifiers(*coordinator), fixed);

  coordinator->selectItem(uuidOf(*library, u"Alpha"));
  EXPECT_EQ(toolbarIdentifiers(*coordinator), fixed + QStringList{"PreviewItem"});
  // The request is passed on to the page on top of the navigation stack.
  coordinator->preview(nullptr);
  EXPECT_EQ(dynamic_cast<test::FakePreviewPage*>(navigation->topViewController())->previews, 1);

  // Leaving the cleaner page takes the preview item out again and leaves the five fixed ones in
  // their order.
  coordinator->selectItem(String(u"#lib.start"));
  EXPECT_EQ(toolbarIdentifiers(*coordinator), fixed);
}

TEST_F(CoordinatorTest, TitlesTheToolbarAfterThePageAndAsksOnlyClickablePagesOnATitleClick) {
  coordinator->titleClicked(nullptr);  // the start page is not clickable
  EXPECT_FALSE(coordinator->isTitleClickable());
  const String group = uuidOf(*library, u"G1");
  coordinator->selectItem(group);
  EXPECT_TRUE(coordinator->toolbarHandler()->titleViewController().isTitleClickable());
  // Calls the handler directly, as a click on the toolbar title would.
  coordinator->toolbarHandler()->titleViewController().onTitleClick();
  EXPECT_EQ(log.back(), u"title clicked " + group);

  // With no page: "???" from a rebuild, the window's own title from the notice.
  coordinator->selectItem(String(u"#lib.nothing"));
  // The outline is set to the same id before showItem(), so that list and coordinator agree on an
  // item for which there is no page.
  coordinator->navlistController()->setCurrentID(u"#lib.nothing");
  coordinator->showItem(EditorNavNode(EditorNavType::library, u"Nothing", u"#lib.nothing"));
  EXPECT_EQ(coordinator->currentChild(), nullptr);
  EXPECT_EQ(title(), u"???");
  platform::NotificationCenter::defaultCenter().post(String(MyLibraryTitleChangedNotification));
  EXPECT_EQ(title(), u"MyLibrary");
}

TEST_F(CoordinatorTest, DeletingTheEditedItemDropsItsEditorWithoutWritingItBack) {
  const String beta = uuidOf(*library, u"Beta");
  coordinator->selectItem(beta);
  // Would make the page change the library if it were finished, so a wrong finish during the
  // deletion would show.
  fakeChild()->edited = true;

  coordinator->navlistController()->removeItem();
  ASSERT_EQ(alerts.presented().size(), 1u);
  EXPECT_EQ(alerts.presented()[0].messageText, "Delete Custom Cleaner");
  EXPECT_EQ(alerts.presented()[0].informativeText, "Are you sure you want to delete \"Beta\"?");
  EXPECT_EQ(alerts.presented()[0].buttons, (QStringList{"Delete", "Cancel"}));

  EXPECT_FALSE(library->containsItem(beta));  // not written back by the editor's finish
  // Writing the deleted cleaner back would bring it to life again, so its page has to be dropped
  // without a finish.
  EXPECT_EQ(std::count(log.begin(), log.end(), u"finish " + beta), 0);
  EXPECT_EQ(coordinator->currentUUID(), uuidOf(*library, u"Alpha"));  // the item before it
}

TEST_F(CoordinatorTest, CancellingTheDeletionKeepsTheItem) {
  const String alpha = uuidOf(*library, u"Alpha");
  coordinator->selectItem(alpha);
  // The second button, Cancel.
  alerts.answerNext({.button = ui::AlertAnswer::FirstButtonReturn + 1});
  coordinator->navlistController()->removeItem();
  EXPECT_TRUE(library->containsItem(alpha));
  EXPECT_EQ(coordinator->currentUUID(), alpha);

  coordinator->selectItem(String(u"#lib.import"));
  coordinator->navlistController()->removeItem();  // a tool is never deleted, nor asked about
  // Still the one alert from the cancelled deletion, so the tool raised none.
  EXPECT_EQ(alerts.presented().size(), 1u);
}

class CoordinatorWithOneCleanerTest : public CoordinatorTest {
 protected:
  // No groups and a single cleaner, so deleting it leaves no neighbour to select.
  CoordinatorWithOneCleanerTest() : CoordinatorTest(test::sampleLibrary({}, {u"Only"})) {}
};

TEST_F(CoordinatorWithOneCleanerTest, DeletingTheOnlyCleanerShowsTheRemovePage) {
  coordinator->selectItem(uuidOf(*library, u"Only"));
  coordinator->navlistController()->removeItem();
  EXPECT_EQ(coordinator->currentUUID(), u"#lib.remove");
  EXPECT_EQ(log.back(), u"start #lib.remove");
  // The outline has to follow the fallback page, or it would point at a deleted item.
  EXPECT_EQ(coordinator->navlistController()->currentID(), u"#lib.remove");
}

TEST_F(CoordinatorTest, AddsItemsThroughTheSheetsAndOpensThem) {
  // Starts from the page's own action, which covers the route from the start page through the
  // coordinator to the sheet.
  dynamic_cast<MyLibraryStartCoordinator*>(coordinator->currentChild())->mainController()->newCleanerAction();
  const String fresh = uuidOf(*library, u"Fresh");
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(library->cleaner(fresh)->comment(), u"a comment");
  EXPECT_EQ(coordinator->currentUUID(), fresh);
  EXPECT_EQ(log.back(), u"start " + fresh);

  coordinator->addNewGroup();
  EXPECT_EQ(coordinator->currentUUID(), uuidOf(*library, u"New Set"));
  // Both sheets are offered "Untitled", since the first item was stored as "Fresh" and left that
  // name free.
  EXPECT_EQ(sheetStartNames, (std::vector<String>{u"Untitled", u"Untitled"}));
  // The names of existing groups are offered as templates for a new one.
  EXPECT_NE(std::find(groupTemplates.begin(), groupTemplates.end(), u"G1"), groupTemplates.end());
}

TEST_F(CoordinatorTest, DuplicatesAnItemAndOpensTheCopy) {
  const String alpha = uuidOf(*library, u"Alpha");
  coordinator->selectItem(alpha);
  // An unknown uuid has nothing to copy, so the current page stays.
  coordinator->duplicateItem(EditorNavNode(EditorNavType::cleaner, u"Ghost", u"no-such-uuid"));
  EXPECT_EQ(coordinator->currentUUID(), alpha);

  coordinator->navlistController()->duplicateItem();
  EXPECT_NE(coordinator->currentUUID(), alpha);
  EXPECT_TRUE(library->containsItem(coordinator->currentUUID()));
}

// A rename from the outline opens the item's page and lets its coordinator rename it; a name that
// is empty or taken (by a cleaner or a group) is refused.
TEST_F(CoordinatorTest, RenamesAnItemThroughItsPage) {
  const String alpha = uuidOf(*library, u"Alpha");
  const EditorNavNode item(EditorNavType::cleaner, u"Alpha", alpha);
  // The item's own name is refused as well. The start page is still shown afterwards, which means
  // that a refused name does not even open the item's page.
  for (const char16_t* refused : {u"", u"Beta", u"G1", u"Alpha"}) coordinator->renameItem(item, refused);
  EXPECT_EQ(coordinator->currentUUID(), u"#lib.start");
  coordinator->renameItem(item, u"Gamma");
  EXPECT_EQ(coordinator->currentUUID(), alpha);
  EXPECT_EQ(log.back(), u"rename " + alpha + u" Gamma");
}

TEST_F(CoordinatorTest, HandsFilesToTheImportPage) {
  coordinator->importFiles({"/tmp/a.quorvane9cleaner"});
  EXPECT_EQ(coordinator->currentUUID(), u"#lib.import");
  coordinator->importFiles({"/tmp/b.quorvane9Lib"});  // the same page takes them
  // The second batch goes to the open import page, so only one start is logged.
  EXPECT_EQ(std::count(log.begin(), log.end(), String(u"start #lib.import")), 1);
  EXPECT_EQ(log.back(), u"import /tmp/b.quorvane9Lib");
}

TEST_F(CoordinatorTest, DoesNothingWithItemsOnceTheLibraryIsGone) {
  const String alpha = uuidOf(*library, u"Alpha");
  coordinator->selectItem(alpha);
  std::weak_ptr<MyLibrary> watched = library;
  // Moves the fixture's reference out and drops it. The expired weak pointer proves that the
  // coordinator does not keep the library alive; library is null from here on.
  std::shared_ptr<MyLibrary> kept = std::move(library);
  kept.reset();
  ASSERT_TRUE(watched.expired());
  coordinator->addNewCleaner();
  coordinator->duplicateItem(EditorNavNode(EditorNavType::cleaner, u"Alpha", alpha));
  coordinator->deleteItem(EditorNavNode(EditorNavType::cleaner, u"Alpha", alpha));
  coordinator->finish();
  // With no library, addNewCleaner() gives up before opening a sheet, and the other calls leave
  // the current uuid as it was.
  EXPECT_TRUE(sheetStartNames.empty());
  EXPECT_EQ(coordinator->currentUUID(), alpha);
}

}  // namespace
}  // namespace qv::library_window
