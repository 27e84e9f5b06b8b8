/*
 * Checks the two things the library window is given from outside: the factory that makes a page
 * coordinator from an item's kind and ID, and the sheets for new cleaners and groups. The factory
 * gets its surroundings through a PageContext and returns null where there is no page to show. The
 * coordinators are only made here, not started. The sheets report through a callback and delete
 * themselves afterwards.
 */
#include "library_window/LibraryPages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include "library_window/AddGroupViewController.h"
#include "library_window/AddNewCleanerController.h"
#include "library_window/GroupEditorController.h"  // completes the group coordinator's page pointer
#include "library_window/MyCleanerEditorCoordinator.h"
#include "library_window/MyGroupEditorCoordinator.h"
#include "library_window/MyLibraryExportCoordinator.h"
#include "library_window/MyLibraryImportCoordinator.h"
#include "library_window/MyLibraryRemoveCoordinator.h"
#include "support/SampleLibrary.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {
namespace {

// Does nothing when called. The test needs only its address, to see that the group coordinator is
// given the parent from the context.
class NoParent : public LibraryEditorParent {
 public:
  void addNewCleaner() override {}
  void addNewGroup() override {}
  void selectItem(const std::optional<String>&) override {}
  void reloadNavigationList() override {}
};

TEST(LibraryPages, MakeTheCoordinatorOfEachItemKind) {
  test::SampleLibrary sample;
  ui::QVNavigationController navigation{new QWidget};
  NoParent parent;
  const PageContext context{navigation, sample.library(), &parent};
  // The cleaner editor may be null here because no coordinator is started. Passing a function at
  // all is what makes the cleaner page available, as the last check shows.
  const PageCoordinatorFactory makePage = libraryPages([] { return nullptr; });

  auto cleaner = makePage(EditorNavType::cleaner, sample.tidyQuotes, context);
  // Fatal, because the static_cast on the next line is valid only if the type is right.
  ASSERT_NE(dynamic_cast<MyCleanerEditorCoordinator*>(cleaner.get()), nullptr);
  EXPECT_EQ(static_cast<MyCleanerEditorCoordinator&>(*cleaner).cleanerID(), sample.tidyQuotes);
  auto group = makePage(EditorNavType::groups, sample.groupWeb, context);
  ASSERT_NE(dynamic_cast<MyGroupEditorCoordinator*>(group.get()), nullptr);
  EXPECT_EQ(static_cast<MyGroupEditorCoordinator&>(*group).groupID(), sample.groupWeb);
  EXPECT_EQ(static_cast<MyGroupEditorCoordinator&>(*group).parentCoordinator(), &parent);

  auto import = makePage(EditorNavType::library, String(LibraryImportID), context);
  EXPECT_NE(dynamic_cast<LibraryImportTarget*>(import.get()), nullptr);  // the window hands it files
  // The coordinator is a temporary that lives until the end of the statement, long enough for the
  // cast to look at it.
  EXPECT_NE(dynamic_cast<MyLibraryExportCoordinator*>(makePage(EditorNavType::library, String(LibraryExportID), context).get()), nullptr);
  EXPECT_NE(dynamic_cast<MyLibraryRemoveCoordinator*>(makePage(EditorNavType::library, String(LibraryRemoveID), context).get()), nullptr);
  // An ID with no page of its own, an unknown ID and a kind without pages all give null and no
  // error.
  EXPECT_EQ(makePage(EditorNavType::library, String(LibraryStartID), context), nullptr);
  EXPECT_EQ(makePage(EditorNavType::library, u"#lib.other", context), nullptr);
  EXPECT_EQ(makePage(EditorNavType::workspace, u"#workspace", context), nullptr);
  // The cleaner editor is the application's to give: without it a cleaner has no page.
  EXPECT_EQ(libraryPages()(EditorNavType::cleaner, sample.tidyQuotes, context), nullptr);
}

TEST(LibraryPages, TheSheetsAreWindowModalAndGoAwayWhenDone) {
  QWidget window;
  window.show();
  const NewItemSheets sheets = libraryItemSheets();
  String named;
  sheets.newCleaner(&window, u"Untitled 2", [&named](const String& name, const String&) { named = name; });
  // The sheet is found as a child of the window, so it must have been given that parent. The
  // QPointer turns null when the sheet is deleted, where a plain pointer would dangle.
  QPointer<AddNewCleanerController> cleanerSheet = window.findChild<AddNewCleanerController*>();
  ASSERT_TRUE(cleanerSheet);
  EXPECT_TRUE(cleanerSheet->isVisible());
  EXPECT_EQ(cleanerSheet->windowModality(), Qt::WindowModal);
  EXPECT_EQ(cleanerSheet->nameField().text(), QStringLiteral("Untitled 2"));
  // Confirms without typing, so the name that reaches the callback is the suggested one.
  cleanerSheet->addNewCleaner();
  EXPECT_EQ(named, u"Untitled 2");

  // Starts with a text that no template has. An empty optional would not do, since the callback
  // may pass one itself and a call could not be told from no call.
  std::optional<String> chosenTemplate = u"unset";
  sheets.newGroup(&window, u"Group", {u"Writing"},
                  [&chosenTemplate](const String&, const std::optional<String>& templateName) { chosenTemplate = templateName; });
  QPointer<AddGroupViewController> groupSheet = window.findChild<AddGroupViewController*>();
  ASSERT_TRUE(groupSheet);
  groupSheet->reject();
  EXPECT_EQ(chosenTemplate, String(u"unset"));

  // No event loop runs in this test, so the deferred deletions have to be delivered by hand. Until
  // then both sheets still exist.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(cleanerSheet);
  EXPECT_FALSE(groupSheet);
}

}  // namespace
}  // namespace qv::library_window
