// The group editor's page: opening a group edits the library's own object, leaving writes it back
// when it changed, and the title click renames it.
#include "library_window/MyGroupEditorCoordinator.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include "client/ClientTestSupport.h"
#include "library/GroupItem.h"
#include "library_window/CleanerSourceList.h"
#include "library_window/GroupEditorController.h"
#include "library_window/GroupItemsListController.h"
#include "library_window/GroupItemsTableModel.h"
#include "library_window/GroupRenameController.h"
#include "library_window/HistoryControl.h"
#include "library_window/HoverButton.h"
#include "platform/NotificationCenter.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"
#include "ui_platform/QVNavigationController.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {
namespace {

// Holds a library with the cleaner "Home" and the group "Work" of four entries, saved once and
// then removed from disk. From then on the file's existence tells whether the page saved. The
// constructor does not call start(), so a test can choose another group first.
class GroupEditorPage : public ::testing::Test {
 protected:
  GroupEditorPage() {
    client->update(test::sampleSharedData());
    // Gives the rename test a name that is taken by an item of another kind.
    library->addNewItem(LibraryItemType::cleaner, u"Home");
    groupID = library->addNewItem(LibraryItemType::group, u"Work");
    // The entries take rows 0 to 3: Text, #SCRUB, the separator and #UPPERCASE. The tests address
    // them by these numbers.
    library->group(groupID)->setItems({makeLabelItem(u"Text"), makeTokenItem(u"#SCRUB", u"Scrub", u"scrubs"),
                                       makeSeparatorItem(), makeTokenItem(u"#UPPERCASE", u"Uppercase", u"up")});
    library->group(groupID)->mutableItems()[3].colorTag = GroupItem::ItemColor::blue;
    // Saving here also clears the changes made while seeding, so a later finish() sees only what
    // the page did.
    EXPECT_TRUE(library->save());
    std::filesystem::remove(file);  // so that a later save shows as the file coming back
    coordinator.setBeep([this] { ++beeps; });
    coordinator.setGroupID(groupID);
  }

  // The groups of the library file as a new library reads them.
  MyGroupPtr savedGroup() const {
    // Goes through a separate library, so the result comes from disk. It is null if the file does
    // not hold the group.
    MyLibrary reread(file);
    reread.load();
    return reread.group(groupID);
  }

  // Valid only after start(), which creates the controller.
  GroupEditorController& page() { return *coordinator.mainController(); }
  // Must not be used once the group has been removed, because the lookup then gives null.
  MyGroup& group() { return *library->group(groupID); }

  test::TemporaryFolder folder;
  // The members below depend on declaration order: the file needs the folder, the library needs
  // the file, and the coordinator needs navigation, library and client.
  std::filesystem::path file = folder / "main0090.quorvane9Lib";
  std::shared_ptr<MyLibrary> library = std::make_shared<MyLibrary>(file);
  std::shared_ptr<QVClient> client = std::make_shared<QVClient>();
  ui::QVNavigationController navigation{new QWidget};
  MyGroupEditorCoordinator coordinator{navigation, library, client};
  String groupID;
  int beeps = 0;
};

TEST_F(GroupEditorPage, ShowsTheLibrarysOwnGroup) {
  coordinator.start();
  ASSERT_NE(coordinator.mainController(), nullptr);
  EXPECT_EQ(navigation.topViewController(), coordinator.mainController());
  // Compares pointers, not contents: the page and its list both edit the library's object, with no
  // copy between them.
  EXPECT_EQ(page().editGroup(), library->group(groupID));
  EXPECT_EQ(page().itemsListController().editGroup(), library->group(groupID));
  EXPECT_EQ(page().itemsListController().model().rowCount(), 4);
  EXPECT_EQ(coordinator.title(), u"Work");
  // Entries on the left, the source list on the right.
  EXPECT_EQ(page().editorSplitView().widget(0), &page().itemsListController());
  EXPECT_EQ(page().editorSplitView().widget(1), &page().sourceListController());
}

TEST_F(GroupEditorPage, LeavingWithoutChangesWritesNothingAndAReorderIsSavedOnce) {
  coordinator.start();
  coordinator.finish();
  EXPECT_FALSE(std::filesystem::exists(file));

  // The target is counted before the row is taken out, so 4 means after the last of the four
  // entries. Text, #SCRUB, separator, #UPPERCASE becomes #SCRUB, separator, #UPPERCASE, Text.
  page().itemsListController().moveItems({0}, 4);
  coordinator.finish();
  ASSERT_TRUE(std::filesystem::exists(file));
  const MyGroupPtr saved = savedGroup();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->items().back().name, u"Text");
  EXPECT_FALSE(library->contentsChanged());
}

TEST_F(GroupEditorPage, AGroupDeletedWhileItsPageIsOpenIsNotBroughtBack) {
  coordinator.start();
  // Makes a change first, so that finish() would have something to write if the group were still
  // there.
  page().itemsListController().deleteRow(0);
  library->removeItem(groupID);
  coordinator.finish();
  EXPECT_EQ(library->group(groupID), nullptr);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(GroupEditorPage, AnUnknownGroupKeepsThePlaceholderAndOffersNothing) {
  // Replaces the fixture's uuid before start() looks the group up.
  coordinator.setGroupID(u"NO-SUCH-GROUP");
  coordinator.start();
  ASSERT_NE(coordinator.mainController(), nullptr);
  EXPECT_EQ(page().editGroup()->name(), u"PlaceholderGroup");
  EXPECT_TRUE(page().editGroup()->isBlankUUID());
  EXPECT_EQ(coordinator.title(), u"??");
  coordinator.titleClicked(&navigation);
  EXPECT_EQ(coordinator.renamer(), nullptr);
  // The placeholder accepts edits, but it belongs to no library item, so finish() writes nothing.
  page().itemsListController().addCleaners({makeSeparatorItem()});
  coordinator.finish();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(GroupEditorPage, ARenameToATakenNameBeepsTwiceAndChangesNothing) {
  coordinator.start();
  coordinator.rename(u"Home");  // a cleaner's name
  coordinator.rename(u"Work");  // its own
  // Two refused names at two beeps each make 4. The group's own name counts as taken too, and a
  // refusal leaves no undo step.
  EXPECT_EQ(beeps, 4);
  EXPECT_EQ(group().name(), u"Work");
  EXPECT_FALSE(page().undoStack().canUndo());
}

TEST_F(GroupEditorPage, ARenameIsAGroupStepThatUndoTakesBack) {
  coordinator.start();
  int titleChanges = 0;
  // Declared after titleChanges, which the handler captures by reference, so the counter outlives
  // the observation.
  const platform::NotificationCenter::Observation observation = platform::NotificationCenter::defaultCenter().addObserver(
      String(MyLibraryTitleChangedNotification), [&](const platform::Notification& notice) {
        EXPECT_EQ(notice.object, nullptr);
        ++titleChanges;
      });
  coordinator.rename(u"Play");
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(group().name(), u"Play");
  EXPECT_EQ(coordinator.title(), u"Play");
  EXPECT_EQ(titleChanges, 1);
  ui::ActionResponder::State undo;
  // Fills in the state that a menu would show; the title joins "Undo" with the name of the step.
  ASSERT_TRUE(page().validateCommand(QStringLiteral("undo"), undo));
  EXPECT_EQ(undo.title, QStringLiteral("Undo Rename Group"));
  EXPECT_TRUE(page().historyControl().isSegmentEnabled(HistoryControl::UndoSegment));

  page().undo();
  EXPECT_EQ(group().name(), u"Work");
  // Undoing the rename leaves the entries alone.
  EXPECT_EQ(page().itemsListController().model().rowCount(), 4);
}

TEST_F(GroupEditorPage, EntryEditsGoToTheEntriesHistoryOnly) {
  coordinator.start();
  page().sourceListController().separatorButton().click();
  page().sourceListController().separatorButton().click();
  // Two separators added to four entries make 6, with one step for each in the list's own stack.
  // The page's stack holds group steps such as a rename and stays empty.
  EXPECT_EQ(group().items().size(), 6u);
  EXPECT_EQ(page().itemsListController().undoStack().undoStack().size(), 2u);
  EXPECT_FALSE(page().undoStack().canUndo());
}

TEST_F(GroupEditorPage, TheTitlePopUpRenamesWhenItClosesWithANewName) {
  coordinator.start();
  navigation.resize(800, 500);
  navigation.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigation));
  coordinator.titleClicked(&navigation);
  // Fetched again after later title clicks, as a click may bring up a different controller.
  GroupRenameController* renamer = coordinator.renamer();
  ASSERT_NE(renamer, nullptr);
  ASSERT_TRUE(renamer->isVisible());
  EXPECT_EQ(renamer->nameField().text(), QStringLiteral("Work"));
  ASSERT_TRUE(saveScreenshot(*renamer, QStringLiteral("GroupRenameController"), renamer->sizeHint()));

  renamer->hide();  // unchanged
  coordinator.titleClicked(&navigation);
  coordinator.renamer()->nameField().clear();
  coordinator.renamer()->hide();  // emptied
  EXPECT_EQ(group().name(), u"Work");

  coordinator.titleClicked(&navigation);
  coordinator.renamer()->nameField().setText(QStringLiteral("Play"));
  // Escape also closes the pop-up but discards the typed name, unlike hide(), which applies a
  // changed one.
  QTest::keyClick(&coordinator.renamer()->nameField(), Qt::Key_Escape);
  EXPECT_EQ(group().name(), u"Work");

  coordinator.titleClicked(&navigation);
  coordinator.renamer()->nameField().setText(QStringLiteral("Play"));
  QTest::keyClick(&coordinator.renamer()->nameField(), Qt::Key_Return);
  EXPECT_FALSE(coordinator.renamer()->isVisible());
  EXPECT_EQ(group().name(), u"Play");
  // Closing with an unchanged or empty name is silent, whereas rename() called with the group's
  // own name beeps.
  EXPECT_EQ(beeps, 0);
}

TEST_F(GroupEditorPage, LooksLikeAnEntriesListBesideTheCleaners) {
  coordinator.start();
  // Gives the picture a selected entry; the test asserts only that the screenshot is saved.
  page().itemsListController().selectRows({1});
  ASSERT_TRUE(saveScreenshot(navigation, QStringLiteral("GroupEditorController"), QSize(760, 460)));
}

}  // namespace
}  // namespace qv::library_window
