// The editor toolbar: its items, where their commands go, and the layout every window shares.
#include "editor/window/TextEditorToolbarHandler.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>

#include "support/Screenshot.h"
#include "ui_platform/BundledImage.h"
#include "ui_platform/ToolbarConfiguration.h"

namespace qv::editor {
namespace {

// These tests check which items the text editor toolbar shows, which responder gets each item's
// command, and how one shared layout drives several toolbars. Handlers are built on a router whose
// fallback responder records the commands it is given, so a test triggers an action and then reads
// the record. The layout lives in a configuration shared through the toolbar's identifier, and a
// change to it reaches toolbars that already exist as well as later ones. The last test covers the
// images looked up by name.
QStringList itemNames(const QToolBar& toolbar) {
  QStringList names;
  for (const QAction* action : toolbar.actions()) names << action->objectName();
  return names;
}

// Accepts every command except those in `refused` and logs what it is told to perform, in order.
// Performing does not consult `refused`, so a refused command that was sent anyway would still
// appear in the log.
class RecordingResponder : public ui::ActionResponder {
 public:
  bool validateCommand(const QString& command, State&) override { return !refused.contains(command); }
  void performCommand(const QString& command) override { performed << command; }
  QStringList performed;
  QStringList refused;
};

class Toolbar : public testing::Test {
 protected:
  // The configuration is shared and outlives a single test, so a layout changed in one test would
  // otherwise show up in the next.
  void TearDown() override { configuration().resetToDefault(); }
  static ui::ToolbarConfiguration& configuration() {
    return ui::ToolbarConfiguration::shared(TextEditorToolbarHandler::identifier,
                                            TextEditorToolbarHandler::toolbarDefaultItemIdentifiers());
  }
  RecordingResponder application;
  // Holds the address of `application`, so it must stay declared after it: members are built in
  // this order and destroyed in reverse.
  ui::ActionRouter router{&application};
};

TEST_F(Toolbar, ShowsTheDefaultItemsInOrderWithLabelsAndImages) {
  TextEditorToolbarHandler handler(router);
  EXPECT_EQ(handler.toolbar()->objectName(), "text.editor.toolbar");
  EXPECT_EQ(itemNames(*handler.toolbar()),
            (QStringList{"myScrubItem", "space", "copyItem", "pasteItem", "space", "copyAllItem", "pasteOverItem",
                         "space", "myLibraryItem"}));
  const QAction* copyAll = handler.toolbar()->actions().at(5);
  EXPECT_EQ(copyAll->text(), "Copy All");
  EXPECT_EQ(copyAll->toolTip(), "Copy All");
  EXPECT_FALSE(copyAll->icon().isNull());
}

TEST_F(Toolbar, EachItemSendsItsCommandToTheFirstResponder) {
  TextEditorToolbarHandler handler(router);
  // Nine actions are triggered but six commands arrive, because the three spaces send nothing.
  for (QAction* action : handler.toolbar()->actions()) action->trigger();
  EXPECT_EQ(application.performed,
            (QStringList{"myScrub", "onCopy", "paste", "copyAll", "pasteOver", "showMyLibrary"}));
}

TEST_F(Toolbar, AnItemIsEnabledOnlyWhileAResponderTakesItsCommand) {
  // Set before the handler is built, since the new toolbar already reflects it. Clearing the list
  // later changes the item only once validateVisibleItems() has asked again.
  application.refused = {"showMyLibrary"};
  TextEditorToolbarHandler handler(router);
  EXPECT_FALSE(handler.toolbar()->findChild<QAction*>("myLibraryItem")->isEnabled());
  EXPECT_TRUE(handler.toolbar()->findChild<QAction*>("copyItem")->isEnabled());
  application.refused.clear();
  handler.validateVisibleItems();
  EXPECT_TRUE(handler.toolbar()->findChild<QAction*>("myLibraryItem")->isEnabled());
}

// A text that takes Paste only.
class PastingText final : public QLineEdit, public ui::ActionResponder {
 public:
  bool validateCommand(const QString& command, State&) override { return command == "paste"; }
  void performCommand(const QString& command) override { performed << command; }
  QStringList performed;
};

TEST_F(Toolbar, AWindowsItemsActOnItsOwnTextWhileAnotherWindowIsActive) {
  // With the application refusing paste, only the text inside the window can enable the item or
  // receive the command.
  application.refused << "paste";
  QMainWindow window;
  TextEditorToolbarHandler handler(router);
  window.addToolBar(handler.toolbar());
  auto* text = new PastingText;
  window.setCentralWidget(text);
  text->setFocus();
  window.show();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  // The test proves nothing unless the other window really is active, so it stops here if
  // activation fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

  handler.validateVisibleItems();
  QAction* paste = handler.toolbar()->findChild<QAction*>("pasteItem");
  ASSERT_NE(paste, nullptr);
  EXPECT_TRUE(paste->isEnabled());
  paste->trigger();
  EXPECT_EQ(text->performed, QStringList{"paste"});
}

TEST_F(Toolbar, CustomisingOneToolbarChangesEveryWindowsAndLastsForNewOnes) {
  TextEditorToolbarHandler first(router);
  TextEditorToolbarHandler second(router);
  // All three identifiers are kept, including the unknown one, which ends up at index 2 and is
  // triggered there below.
  configuration().setItems({"pasteItem", "flexibleSpace", "unknownItem"});
  EXPECT_EQ(itemNames(*second.toolbar()), (QStringList{"pasteItem", "flexibleSpace", "unknownItem"}));
  TextEditorToolbarHandler later(router);
  EXPECT_EQ(itemNames(*later.toolbar()), itemNames(*first.toolbar()));

  // An identifier the toolbar does not know shows, by its name, and does nothing.
  later.toolbar()->actions().at(2)->trigger();
  EXPECT_TRUE(application.performed.isEmpty());

  configuration().resetToDefault();
  EXPECT_EQ(itemNames(*first.toolbar()), TextEditorToolbarHandler::toolbarDefaultItemIdentifiers());
}

TEST_F(Toolbar, TheCustomiseDialogEditsTheSharedLayout) {
  TextEditorToolbarHandler handler(router);
  ui::ToolbarCustomizeDialog dialog(configuration(), TextEditorToolbarHandler::allowedItemDescriptions());
  // Six command items come first, then the flexible space at row 6 and the plain space at row 7.
  // The addItem() calls below use these rows.
  ASSERT_EQ(dialog.allowedList().count(), 8);
  EXPECT_EQ(dialog.allowedList().item(6)->text(), "Flexible Space");

  dialog.removeItem(0);  // My Scrub
  dialog.moveItem(0, -1);  // already first: stays
  // With no current row, an added item goes to the end of the toolbar.
  dialog.toolbarList().setCurrentRow(-1);
  dialog.addItem(0);  // My Scrub again, at the end
  dialog.addItem(0);  // at most once
  dialog.addItem(7);  // spaces repeat
  QStringList expected = TextEditorToolbarHandler::toolbarDefaultItemIdentifiers();
  expected.removeFirst();
  expected << "myScrubItem" << "space";
  EXPECT_EQ(itemNames(*handler.toolbar()), expected);
  EXPECT_EQ(dialog.toolbarList().count(), expected.size());

  // Nine defaults less one, plus two, make ten entries, so this moves row 8, the scrub item, by
  // 100. The move stops at the last row and the trailing space slips in front of it.
  dialog.moveItem(static_cast<int>(expected.size()) - 2, 100);
  EXPECT_EQ(itemNames(*handler.toolbar()).last(), "myScrubItem");

  dialog.useDefaultSet();
  EXPECT_EQ(itemNames(*handler.toolbar()), TextEditorToolbarHandler::toolbarDefaultItemIdentifiers());
  EXPECT_EQ(dialog.toolbarList().item(0)->text(), "MyScrub");
  saveScreenshot(dialog, "ToolbarCustomizeDialog", QSize(560, 380));
}

TEST(BundledImage, AnImageThatIsNotBundledShowsTheQuestionMark) {
  EXPECT_TRUE(ui::hasBundledImage("my.paste.over"));
  EXPECT_FALSE(ui::hasBundledImage("no.such.image"));
  // A path that climbs out of the image folder does not count as a bundled name, even though it
  // ends in a plausible one.
  EXPECT_FALSE(ui::hasBundledImage("../images/copy"));
  // Icons have no equality operator, so both are rendered at the same size and compared as images.
  EXPECT_EQ(ui::bundledImage("no.such.image").pixmap(16).toImage(), ui::bundledImage("question").pixmap(16).toImage());
  // Two null images would also compare equal, so this shows that the fallback picture really
  // exists.
  EXPECT_FALSE(ui::bundledImage("question").pixmap(16).isNull());
}

}  // namespace
}  // namespace qv::editor
