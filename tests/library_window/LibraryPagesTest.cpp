#include "library_window/LibraryPages.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "library_window/AddNewCleanerController.h"
#include "library_window/MyCleanerEditorCoordinator.h"
#include "library_window/GroupEditorController.h"  // the coordinator's page accessor needs it whole
#include "library_window/MyGroupEditorCoordinator.h"
#include "library_window/MyLibraryExportCoordinator.h"
#include "library_window/MyLibraryImportCoordinator.h"
#include "library_window/MyLibraryRemoveCoordinator.h"
#include "support/SampleLibrary.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {
namespace {

class BlankCleanerPage : public QLabel, public CleanerEditorPage {
 public:
  QWidget* view() override { return this; }
  void loadCleaner(const CleanerRecordPtr& cleaner) override { loaded = cleaner; }
  void nameDidChange() override {}
  CleanerRecordPtr loaded;
};

TEST(LibraryPages, OpensCustomCleanersInTheCleanerEditor) {
  auto library = test::sampleLibrary({u"G"}, {u"Alpha"});
  const String alpha = library->navItems(LibraryItemType::cleaner).at(0).uuid;
  ui::QVNavigationController navigation(new QWidget);
  BlankCleanerPage* page = nullptr;
  const PageCoordinatorFactory pages = libraryPages([&page] { return page = new BlankCleanerPage; }, nullptr);
  const PageContext context{navigation, library, nullptr};

  std::unique_ptr<Coordinator> cleaner = pages(EditorNavType::cleaner, alpha, context);
  ASSERT_NE(dynamic_cast<MyCleanerEditorCoordinator*>(cleaner.get()), nullptr);
  cleaner->start();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->loaded, library->cleaner(alpha));
  EXPECT_EQ(cleaner->title(), u"Alpha");

  EXPECT_EQ(libraryPages({}, nullptr)(EditorNavType::cleaner, alpha, context), nullptr);
}

TEST(LibraryPages, MakesTheGroupEditorAndTheToolPages) {
  auto library = test::sampleLibrary({u"G"}, {});
  ui::QVNavigationController navigation(new QWidget);
  const PageContext context{navigation, library, nullptr};
  const PageCoordinatorFactory pages = libraryPages({}, nullptr);
  const String group = library->navItems(LibraryItemType::group).at(0).uuid;
  const std::unique_ptr<Coordinator> editor = pages(EditorNavType::groups, group, context);
  ASSERT_NE(dynamic_cast<MyGroupEditorCoordinator*>(editor.get()), nullptr);
  EXPECT_EQ(dynamic_cast<MyGroupEditorCoordinator*>(editor.get())->groupID(), group);
  EXPECT_NE(dynamic_cast<MyLibraryImportCoordinator*>(pages(EditorNavType::library, u"#lib.import", context).get()), nullptr);
  EXPECT_NE(dynamic_cast<MyLibraryExportCoordinator*>(pages(EditorNavType::library, u"#lib.export", context).get()), nullptr);
  EXPECT_NE(dynamic_cast<MyLibraryRemoveCoordinator*>(pages(EditorNavType::library, u"#lib.remove", context).get()), nullptr);
  EXPECT_EQ(pages(EditorNavType::library, u"#lib.start", context), nullptr);  // the window makes it
}

TEST(LibraryPages, AsksForANewCleanerInASheetOnTheWindow) {
  QWidget window;
  std::vector<String> confirmed;
  standardNewItemSheets().newCleaner(&window, u"Untitled 2",
                                     [&confirmed](const String& name, const String&) { confirmed.push_back(name); });
  auto* sheet = window.findChild<AddNewCleanerController*>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->nameField().text(), "Untitled 2");
  sheet->addNewCleaner();
  EXPECT_EQ(confirmed, std::vector<String>{u"Untitled 2"});
}

}  // namespace
}  // namespace qv::library_window
