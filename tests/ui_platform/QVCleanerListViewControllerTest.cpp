// The cleaner list shows one group's rows, switches groups through its pop-up and applies the
// chosen row to its delegate, or to the front editor without one.
#include "ui_platform/QVCleanerListViewController.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "client/ClientTestSupport.h"
#include "library/FavoritesAndRecents.h"
#include "library/GroupItem.h"
#include "platform/UserDefaults.h"
#include "support/Screenshot.h"
#include "ui_platform/ColorConversion.h"
#include "ui_platform/HoverTableRowDelegate.h"
#include "ui_platform/QtString.h"

namespace qv::ui {
namespace {

// Keeps the tokens sent to the front editor in order, so a test can check what was applied and how
// often.
struct RecordingEditor : CleanerTextTarget {
  void applyCleaner(const String& token) override { applied.push_back(token); }
  std::vector<String> applied;
};

// Keeps token, name and description of each chosen row as one entry.
struct RecordingDelegate : QVCleanerListViewDelegate {
  void didChooseCleaner(const String& token, const String& name, const String& desc) override {
    chosen.push_back({token, name, desc});
  }
  std::vector<std::vector<String>> chosen;
};

// Takes the item by value and returns the tagged copy, so it can be used inside an initializer
// list.
GroupItem colored(GroupItem item, GroupItem::ItemColor tag) {
  item.colorTag = tag;
  return item;
}

// Gives each test its own client, favourites, editor and in-memory defaults. The standard defaults
// are shared by the whole process, so they are swapped before a list is made and put back at the
// end; otherwise a start group stored by one test would change the next.
class CleanerList : public ::testing::Test {
 protected:
  // The old defaults are taken in the initializer list, before the body replaces them.
  CleanerList() : previousDefaults_(platform::UserDefaults::standard()) {
    platform::UserDefaults::setStandard(platform::UserDefaults::inMemory());
    client_.update(test::sampleSharedData({colored(makeTokenItem(u"U-1", u"Tidy", u"tidies"), GroupItem::ItemColor::red),
                                           makeTokenItem(u"", u"#UPPERCASE", u"by name")}));
    client_.groups().setFavoritesAndRecents(favorites_);
  }
  ~CleanerList() override { platform::UserDefaults::setStandard(previousDefaults_); }

  // Builds a list wired to this fixture's editor and counter. The callbacks capture the fixture,
  // so a list must not outlive it. Lists read the start group when they are made, so calling this
  // again shows what the defaults now hold.
  std::unique_ptr<QVCleanerListViewController> make() {
    auto list = std::make_unique<QVCleanerListViewController>(client_);
    // The cast makes the lambda return a pointer to the interface instead of to RecordingEditor.
    list->setFrontEditor([this] { return static_cast<CleanerTextTarget*>(&editor_); });
    list->setOpenLibraryWindow([this] { ++libraryWindowOpened_; });
    list->resize(260, 400);
    return list;
  }
  // Keyboard focus needs an active window, and mouse positions need a laid-out one. A failed
  // ASSERT leaves only this helper, so the calling test still runs on.
  static void showAndWait(QWidget& widget) {
    widget.show();
    QApplication::setActiveWindow(&widget);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  }
  // Searches the items' stored names, not the shown text, so labels are found by their normal
  // spelling. The first match wins, and -1 means that the current group has no such row.
  static int rowOf(const QVCleanerListViewController& list, StringView name) {
    for (size_t row = 0; row < list.items().size(); ++row)
      if (list.items()[row].name == name) return static_cast<int>(row);
    return -1;
  }
  // The point is in the table viewport's coordinates, so clicks at it must be sent to the
  // viewport.
  static QPoint centerOf(const QVCleanerListViewController& list, int row) {
    return list.table().rowRect(row).center();
  }
  // A separator in a combo box has no text, so it is written as "-" to make its place visible in
  // comparisons.
  static QStringList popupTitles(const QVCleanerListViewController& list) {
    QStringList titles;
    const QComboBox& popup = list.groupPopup();
    for (int i = 0; i < popup.count(); ++i) titles << (popup.itemText(i).isEmpty() ? QStringLiteral("-") : popup.itemText(i));
    return titles;
  }
  // Chooses `title` in the open pop-up with the mouse, holding `modifiers`.
  static void choose(QVCleanerListViewController& list, const QString& title, Qt::KeyboardModifiers modifiers = {}) {
    QComboBox& popup = list.groupPopup();
    // The pop-up has to be open and exposed first, because the item's rectangle is read from its
    // view.
    popup.showPopup();
    QAbstractItemView& menu = *popup.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.window()));
    // findText gives -1 for an unknown title, so the title must match an entry exactly.
    const QModelIndex item = menu.model()->index(popup.findText(title), 0);
    QTest::mouseClick(menu.viewport(), Qt::LeftButton, modifiers, menu.visualRect(item).center());
  }

  std::shared_ptr<platform::UserDefaults> previousDefaults_;
  // Declared before client_, and therefore destroyed after it.
  FavoritesAndRecents favorites_;
  QVClient client_;
  RecordingEditor editor_;
  int libraryWindowOpened_ = 0;
};

TEST_F(CleanerList, ThePopupListsBuiltinThenUserGroupsAndCustomizeOpensTheLibraryWindow) {
  auto list = make();
  QStringList expected;
  // The built-in names come from the client, so the expectation follows its group list instead of
  // repeating it.
  for (const String& name : client_.grouplist(1)) expected << ui::toQString(name);
  expected << "-" << "Mine" << "-" << QString::fromUtf8("Customize…");
  EXPECT_EQ(popupTitles(*list), expected);
  EXPECT_EQ(list->groupPopup().currentText(), "Standard");

  showAndWait(*list);
  choose(*list, QString::fromUtf8("Customize…"));
  EXPECT_EQ(libraryWindowOpened_, 1);
  // Choosing "Customize…" is an action and not a group: the current group and the shown text both
  // stay at "Standard".
  EXPECT_EQ(list->currentGroupName(), u"Standard");
  EXPECT_EQ(list->groupPopup().currentText(), "Standard");

  list->setShowEditOption(false);
  list->rebuildGroupPopup();
  // Without the edit option the pop-up loses its last two entries, the separator and "Customize…",
  // and the rest stays the same.
  EXPECT_EQ(popupTitles(*list).mid(0, expected.size() - 2), expected.mid(0, expected.size() - 2));
  EXPECT_EQ(popupTitles(*list).size(), expected.size() - 2);
}

TEST_F(CleanerList, ACtrlClickInThePopupMakesTheGroupTheStartGroup) {
  auto list = make();
  showAndWait(*list);
  choose(*list, "Email");
  EXPECT_EQ(list->currentGroupName(), u"Email");
  // A plain choice switches this list only; nothing is stored until a choice is made with Ctrl
  // held.
  EXPECT_FALSE(platform::UserDefaults::standard()->exists(u"AppDefaultGroup"));
  choose(*list, "Mine", Qt::ControlModifier);
  EXPECT_EQ(list->currentGroupName(), u"Mine");
  EXPECT_EQ(platform::UserDefaults::standard()->string(u"AppDefaultGroup"), u"Mine");
  EXPECT_EQ(make()->currentGroupName(), u"Mine");

  // A stored name that matches no group, such as one since removed, makes a new list fall back to
  // "Standard".
  platform::UserDefaults::standard()->set(u"AppDefaultGroup", Value(String(u"Gone")));
  EXPECT_EQ(make()->currentGroupName(), u"Standard");
}

TEST_F(CleanerList, LabelsShowInUpperCaseAndCleanersInTheirTagsColour) {
  auto list = make();
  ASSERT_TRUE(list->selectGroup(u"##Library"));
  const QVCleanerListTableView& table = list->table();
  const int label = rowOf(*list, u"HTML Cleaners");
  EXPECT_EQ(table.item(label)->text(), "HTML CLEANERS");
  // The group runs label, cleaner, separator here, so the separator is two rows below the label.
  const int separator = label + 2;
  ASSERT_EQ(list->items()[size_t(separator)].type, GroupItem::ItemType::separator);
  EXPECT_EQ(table.rowHeight(separator), 3);
  EXPECT_EQ(table.rowHeight(label), 25);

  ASSERT_TRUE(list->selectGroup(u"My Cleaners"));
  EXPECT_EQ(list->table().item(rowOf(*list, u"Tidy"))->foreground().color(), ui::toQColor(colorOf(GroupItem::ItemColor::red)));
}

TEST_F(CleanerList, OnlyCleanerRowsShowTheHoverBox) {
  auto list = make();
  ASSERT_TRUE(list->selectGroup(u"##Library"));
  const QVCleanerListTableView& table = list->table();
  const int label = rowOf(*list, u"HTML Cleaners");
  // Asks the row delegate directly; the second half of the test checks the same rule on painted
  // pixels.
  const auto hovers = [&](int row) { return table.rowDelegate().canSelect(table.model()->index(row, 0)); };
  EXPECT_FALSE(hovers(label));
  EXPECT_FALSE(hovers(label + 2));  // the separator
  EXPECT_TRUE(hovers(label + 1));
  EXPECT_TRUE(hovers(rowOf(*list, u"Scrub")));

  // The mouse over a row: a box on the cleaner, nothing on the label.
  showAndWait(*list);
  QWidget& rows = *list->table().viewport();
  const QColor base = rows.palette().color(QPalette::Base);
  // Moves the mouse over the row, then compares one pixel with the table's base colour: 10 pixels
  // in from the right edge, at half height. A different colour there means that the box is drawn.
  const auto boxShownOver = [&](int row) {
    const QRect rect = list->table().rowRect(row);
    QTest::mouseMove(&rows, rect.center());
    return rows.grab().toImage().pixelColor(rect.right() - 10, rect.center().y()) != base;
  };
  EXPECT_TRUE(boxShownOver(label + 1));
  // Checked after the cleaner row, so it also shows that the earlier box does not move on to the
  // label.
  EXPECT_FALSE(boxShownOver(label));
  // Puts the mouse back on the cleaner, so the picture shows the hover box.
  QTest::mouseMove(&rows, list->table().rowRect(label + 1).center());
  EXPECT_TRUE(saveScreenshot(*list, "QVCleanerListViewControllerHover", QSize(260, 360)));
}

TEST_F(CleanerList, WithoutADelegateAClickedCleanerGoesToTheFrontEditorByTokenOrName) {
  auto list = make();
  ASSERT_TRUE(list->selectGroup(u"My Cleaners"));
  showAndWait(*list);
  QTest::mouseClick(list->table().viewport(), Qt::LeftButton, {}, centerOf(*list, rowOf(*list, u"Tidy")));
  // A double click on a cleaner's button applies it once: press, release, double click, release.
  const QPoint byName = centerOf(*list, rowOf(*list, u"#UPPERCASE"));
  QTest::mouseClick(list->table().viewport(), Qt::LeftButton, {}, byName);
  QTest::mouseDClick(list->table().viewport(), Qt::LeftButton, {}, byName);
  QTest::mouseRelease(list->table().viewport(), Qt::LeftButton, {}, byName);
  // "Tidy" is passed on by its token U-1 and the other row by its name. The extra press of the
  // double click adds no third entry.
  EXPECT_EQ(editor_.applied, (std::vector<String>{u"U-1", u"#UPPERCASE"}));
  EXPECT_EQ(list->selectedRow(), -1);  // a button click selects nothing

  ASSERT_TRUE(list->selectGroup(u"##Library"));
  // Called directly, without a mouse click, so that the label's row reaches the apply step.
  list->applyRow(rowOf(*list, u"HTML Cleaners"));  // a label passes its marker, which names no cleaner
  EXPECT_EQ(editor_.applied.back(), u"#LABEL:");
}

// The application installs where lists send cleaners and "Customize…"; a list takes what is
// installed when it is made, and does nothing where nothing is.
TEST_F(CleanerList, ListsTakeTheDestinationsInstalledWhenTheyAreMade) {
  // Made before anything is installed, so applying a row and choosing "Customize…" must both pass
  // without effect.
  QVCleanerListViewController bare(client_);
  ASSERT_TRUE(bare.selectGroup(u"My Cleaners"));
  bare.applyRow(rowOf(bare, u"Tidy"));
  // "Customize…" is the last entry of the pop-up.
  bare.chooseGroup(bare.groupPopup().count() - 1);

  QVCleanerListViewController::setDefaultDestinations(
      {.frontEditor = [this] { return static_cast<CleanerTextTarget*>(&editor_); },
       .openLibraryWindow = [this] { ++libraryWindowOpened_; }});
  QVCleanerListViewController installed(client_);
  // Clearing the defaults proves that `installed` works from what it took when it was made. It
  // also keeps callbacks that capture this fixture from staying behind in shared state after the
  // test.
  QVCleanerListViewController::setDefaultDestinations({});
  ASSERT_TRUE(installed.selectGroup(u"My Cleaners"));
  installed.applyRow(rowOf(installed, u"Tidy"));
  installed.chooseGroup(installed.groupPopup().count() - 1);
  // `bare` existed before the installation, so it still sends nothing.
  bare.applyRow(rowOf(bare, u"Tidy"));

  // One entry and one opened window in total: both come from `installed`.
  EXPECT_EQ(editor_.applied, (std::vector<String>{u"U-1"}));
  EXPECT_EQ(libraryWindowOpened_, 1);
}

TEST_F(CleanerList, WithADelegateTheRowGoesToTheDelegateOnly) {
  auto list = make();
  RecordingDelegate delegate;
  list->setDelegate(&delegate);
  list->enableDoubleAction();
  ASSERT_TRUE(list->selectGroup(u"##Library"));
  showAndWait(*list);
  QTest::mouseClick(list->table().viewport(), Qt::LeftButton, {}, centerOf(*list, rowOf(*list, u"Scrub")));
  const QPoint label = centerOf(*list, rowOf(*list, u"Deprecated"));
  // The label gets a click and then a double click, yet it appears once in the delegate's record.
  QTest::mouseClick(list->table().viewport(), Qt::LeftButton, {}, label);
  QTest::mouseDClick(list->table().viewport(), Qt::LeftButton, {}, label);
  EXPECT_EQ(delegate.chosen, (std::vector<std::vector<String>>{{u"#SCRUB", u"Scrub", u"scrubs"}, {u"#LABEL:", u"Deprecated", u""}}));
  // The front editor is set as well, but with a delegate in place it receives nothing.
  EXPECT_TRUE(editor_.applied.empty());
}

TEST_F(CleanerList, StarsAddAndRemoveFavouritesUntilTheGroupChanges) {
  auto list = make();
  list->setShowStars(true);
  // The rows are rebuilt after the flag is set; the star is then the row's icon.
  list->reloadItems();
  showAndWait(*list);
  const int scrub = rowOf(*list, u"Scrub");
  ASSERT_FALSE(list->table().item(scrub)->icon().isNull());
  // A point 8 pixels right and 12 down from the content's corner lands on the star, where the
  // row's centre would hit the cleaner's button.
  const QPoint star = ui::HoverTableRowDelegate::contentRect(list->table().rowRect(scrub)).topLeft() + QPoint(8, 12);
  QTest::mouseClick(list->table().viewport(), Qt::LeftButton, {}, star);
  ASSERT_EQ(favorites_.favoritesGroup.items().size(), 1u);
  EXPECT_EQ(favorites_.favoritesGroup.items()[0].value, u"#SCRUB");
  EXPECT_TRUE(editor_.applied.empty());  // the star is not the cleaner's button
  // The same click works as a toggle, so the second one takes the favourite out again.
  QTest::mouseClick(list->table().viewport(), Qt::LeftButton, {}, star);
  EXPECT_TRUE(favorites_.favoritesGroup.items().empty());

  ASSERT_TRUE(list->selectGroup(u"Email"));
  // Changing the group switches the stars off, so a caller that wants them must set the flag
  // again.
  EXPECT_FALSE(list->showStars());
  EXPECT_TRUE(list->table().item(0)->icon().isNull());
}

TEST_F(CleanerList, DownAndTabLeaveTheSearchFieldAndEscapeAndUpFromTheTopReturnToIt) {
  auto list = make();
  ASSERT_TRUE(list->selectGroup(u"##Library"));
  showAndWait(*list);
  // Each round ends with the focus in the search field and no row selected, so both keys start
  // from the same state.
  for (Qt::Key leave : {Qt::Key_Down, Qt::Key_Tab}) {
    list->searchField().setFocus();
    QTest::keyClick(&list->searchField(), leave);
    EXPECT_TRUE(list->table().hasFocus()) << leave;
    EXPECT_EQ(list->selectedRow(), 0) << leave;
    QTest::keyClick(&list->table(), Qt::Key_Up);  // from the first row back to the field
    EXPECT_TRUE(list->searchField().hasFocus()) << leave;
    EXPECT_EQ(list->selectedRow(), -1) << leave;
  }
  QTest::keyClick(&list->searchField(), Qt::Key_Down);
  QTest::keyClick(&list->table(), Qt::Key_Down);
  EXPECT_EQ(list->selectedRow(), 1);
  QTest::keyClick(&list->table(), Qt::Key_Up);  // not the first row: the table moves up
  EXPECT_EQ(list->selectedRow(), 0);
  // A label is passed over with no row selected, so that Return there applies nothing.
  const int label = rowOf(*list, u"HTML Cleaners");
  // Starts directly above the label, so one Down lands on it.
  list->table().setCurrentRow(label - 1);
  QTest::keyClick(&list->table(), Qt::Key_Down);
  EXPECT_EQ(list->selectedRow(), -1);
  QTest::keyClick(&list->table(), Qt::Key_Return);
  EXPECT_TRUE(editor_.applied.empty());
  QTest::keyClick(&list->table(), Qt::Key_Down);
  // Although no row was selected on the label, the table kept its place there, and Down goes on to
  // the row below.
  EXPECT_EQ(list->selectedRow(), label + 1);
  QTest::keyClick(&list->table(), Qt::Key_Escape);
  EXPECT_TRUE(list->searchField().hasFocus());
  EXPECT_EQ(list->selectedRow(), -1);
}

TEST_F(CleanerList, ReturnAppliesTheSelectedRowUnlessTheListIgnoresIt) {
  auto list = make();
  showAndWait(*list);
  // Sets the row in code, so the key press is the only input under test.
  list->table().setCurrentRow(rowOf(*list, u"Uppercase"));
  QTest::keyClick(&list->table(), Qt::Key_Return);
  EXPECT_EQ(editor_.applied, std::vector<String>{u"#UPPERCASE"});
  // Applying clears the selection, so a second Return would have no row to apply.
  EXPECT_EQ(list->selectedRow(), -1);

  list->setIgnoreReturnKey(true);
  list->table().setCurrentRow(rowOf(*list, u"Scrub"));
  QTest::keyClick(&list->table(), Qt::Key_Return);
  // The count is still 1 from the first Return: the ignored key added nothing, although a cleaner
  // row was current.
  EXPECT_EQ(editor_.applied.size(), 1u);
}

TEST_F(CleanerList, TheFlagsFocusTheSearchAndHideThePopupWhenShown) {
  auto list = make();
  // Both flags are set before the list is shown, and their effect is checked once it is visible.
  list->setAutoFocusOnSearch(true);
  list->setShowGroupPopup(false);
  showAndWait(*list);
  EXPECT_TRUE(list->searchField().hasFocus());
  EXPECT_FALSE(list->groupPopup().isVisible());
}

TEST_F(CleanerList, FollowsARenamedGroupByItsId) {
  auto list = make();
  ASSERT_TRUE(list->selectGroup(u"Mine"));
  SharedQuorvaneData2 renamed = test::sampleSharedData();
  // The new group has another name and other items but the id G-1, and the list finds its group
  // again by that id.
  renamed.user.groups = {Group(u"Ours", u"G-1", {makeTokenItem(u"U-2", u"Wipe", u"wipes")})};
  client_.update(std::move(renamed));
  EXPECT_EQ(list->currentGroupName(), u"Ours");
  EXPECT_EQ(list->groupPopup().currentText(), "Ours");
  // The row list is refreshed along with the name: "Wipe" is now the first row.
  EXPECT_EQ(rowOf(*list, u"Wipe"), 0);
}

TEST_F(CleanerList, Screenshot) {
  auto list = make();
  list->setShowStars(true);
  ASSERT_TRUE(list->selectGroup(u"##Library"));
  // selectGroup has just switched the stars off, so they are turned on again for the picture.
  list->setShowStars(true);
  // Makes one cleaner a favourite, so that the picture shows a filled star beside the empty ones.
  list->toggleStar(rowOf(*list, u"Uppercase"));
  list->table().setCurrentRow(rowOf(*list, u"Scrub"));
  EXPECT_TRUE(saveScreenshot(*list, "QVCleanerListViewController", QSize(260, 360)));

  showAndWait(*list);
  list->groupPopup().showPopup();
  // The open pop-up is a window of its own and would not appear in a picture of the list, so it is
  // saved separately at its own size.
  QWidget& menu = *list->groupPopup().view()->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  EXPECT_TRUE(saveScreenshot(menu, "QVCleanerListViewControllerGroupPopup", menu.size()));
  list->groupPopup().hidePopup();
}

}  // namespace
}  // namespace qv::ui
