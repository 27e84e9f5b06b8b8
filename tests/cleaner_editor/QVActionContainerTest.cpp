// The row containers of the action list, made by the desktop factory as the list makes them and
// driven through their header actions, with a fake list as their delegate.
#include "cleaner_editor/QVActionContainer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "cleaner_editor/ActionCommentPopover.h"
#include "cleaner_editor/ActionTitleLabel.h"
#include "cleaner_editor/DesktopCleanerEditorUIFactory.h"
#include "cleaner_editor/QVCleanerAction.h"
#include "cleaner_editor/QVCompactContainer.h"
#include "cleaner_editor/ThemeValue.h"
#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "engine/QVCleanerActionManager.h"
#include "platform/Log.h"
#include "support/Screenshot.h"
#include "ui_platform/QVStackView.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

namespace Id = QV9Identifier;

// Records what the rows report, so tests can check which atom was reported, how often and in what
// order. The remaining calls return empty lists or do nothing. Atoms are kept as plain pointers,
// for comparison only; the tests own them.
class FakeList : public QVActionContainerDelegate {
 public:
  void noteShowBlockChangeForItem(QVActionAtom& atom) override { shownBlocks.push_back(&atom); }
  void noteHeightChangeForItem(QVActionAtom& atom, bool animate) override { heightReports.emplace_back(&atom, animate); }
  void groupNameDidChangeForItem(QVActionAtom& atom) override { renamedGroups.push_back(&atom); }
  std::vector<QVListInfoItem> macroArray() const override { return {}; }
  std::vector<QVActionListItem> userListArray() const override { return {}; }
  void updateUserListNameFrom(StringView, StringView) override {}
  void currentSheetEditor(QObject*) override {}

  std::vector<QVActionAtom*> shownBlocks;
  std::vector<std::pair<QVActionAtom*, bool>> heightReports;
  std::vector<QVActionAtom*> renamedGroups;
};

// Installs the desktop factory in the shared action manager for each test and keeps the rows made
// through it alive until the test ends.
class QVActionContainerTest : public ::testing::Test {
 protected:
  void SetUp() override { installDesktopCleanerEditorUIFactory(); }
  // The manager is shared by the whole process, so the factory is taken out again and later tests
  // start without one.
  void TearDown() override { QVCleanerActionManager::shared().setUIFactory(nullptr); }

  // The row of `atom` as the list makes it, its view built at a row's width.
  QVObjcActionContainer& rowOf(const ActionAtomPtr& atom) {
    // The manager returns the base type, while the tests need the desktop container's widgets,
    // hence the cast. Ownership is released from the first pointer before the second takes it, so
    // the row has a single owner throughout.
    std::unique_ptr<CleanerActionContainer> made = QVCleanerActionManager::shared().actionController(atom);
    auto* container = dynamic_cast<QVObjcActionContainer*>(made.get());
    EXPECT_NE(container, nullptr);
    static_cast<void>(made.release());
    rows.emplace_back(container);
    container->setDelegate(&list);
    // The width is fixed, but the height is the one the row asks for, as the tests compare the
    // view's height with it.
    container->containerView().resize(440, static_cast<int>(container->viewHeight()));
    container->containerView().show();
    return *container;
  }
  static ActionAtomPtr atomWith(StringView identifier, Value::Dictionary parameters = {}) {
    return QVActionAtom::make(identifier, std::move(parameters));
  }
  static QString title(const QVObjcActionContainer& row) { return row.titleView()->text(); }

  // Declared before the rows and so destroyed after them: the rows hold it as their delegate and
  // must not outlive it.
  FakeList list;
  // Holding the rows by pointer keeps the references from rowOf valid when a second row is added
  // and the vector grows.
  std::vector<std::unique_ptr<QVObjcActionContainer>> rows;
};

TEST_F(QVActionContainerTest, TheCatalogueDecidesWhichRowsAreCompact) {
  EXPECT_FALSE(rowOf(atomWith(Id::find)).isCompact());
  QVObjcActionContainer& wrap = rowOf(atomWith(Id::textWrap));
  EXPECT_TRUE(wrap.isCompact());
  EXPECT_NE(dynamic_cast<QVCompactContainer*>(&wrap), nullptr);
  // isHidden tells whether the button itself was hidden, whatever the state of its parents. A
  // compact row offers neither folding nor a details switch.
  EXPECT_TRUE(wrap.disclosureButton()->isHidden());
  EXPECT_TRUE(wrap.actionShowDetail()->isHidden());
}

TEST_F(QVActionContainerTest, ACustomTitleReplacesOrExtendsTheActionsTitle) {
  const ActionAtomPtr find = atomWith(Id::find);
  QVObjcActionContainer& row = rowOf(find);
  // Taken before a custom title is set, as the reference for the extended title below.
  const QString calculated = ui::toQString(row.actionController()->calculateTitle());
  EXPECT_EQ(title(row), calculated);

  // A leading plus sign appends the rest to the calculated title, after a colon; any other text,
  // such as Step 2, replaces it. Both forms are marked with an asterisk in front.
  find->setCustomTitle(u"+ Emails");
  row.updateHeaderView();
  EXPECT_EQ(title(row), "* " + calculated + " : Emails");
  EXPECT_EQ(ui::toQString(row.actionName()), title(row));
  find->setCustomTitle(u"Step 2");
  row.updateHeaderView();
  EXPECT_EQ(title(row), "* Step 2");
}

TEST_F(QVActionContainerTest, DisablingStrikesTheTitleDimsTheRowAndFoldsIt) {
  const ActionAtomPtr group = atomWith(u"if.match.text");
  // A child is added so that the group has something to fold besides its own parameters.
  group->addChild(atomWith(Id::find));
  QVObjcActionContainer& row = rowOf(group);
  ASSERT_TRUE(group->showChildren() && group->showDetails());

  row.setEnableState(false, true);
  EXPECT_FALSE(group->enabled());
  EXPECT_TRUE(row.titleView()->isStruckThrough());
  // The parts of the row dim by different amounts: the editor and the second header stack drop to
  // 0.3, while the first header stack stays readable at 0.8.
  EXPECT_DOUBLE_EQ(row.parametersOpacity(), 0.3);
  EXPECT_DOUBLE_EQ(row.headerStackOpacity(), 0.8);
  EXPECT_DOUBLE_EQ(row.headerStack2Opacity(), 0.3);
  EXPECT_FALSE(row.parametersView()->allowClicks());
  EXPECT_FALSE(group->showChildren());
  EXPECT_FALSE(group->showDetails());
  // Children and details are both folded, yet the list hears of the shown block just once.
  EXPECT_EQ(list.shownBlocks, std::vector<QVActionAtom*>{group.get()});
  // With the details folded, nothing but the header counts towards the row's height.
  EXPECT_EQ(row.viewHeight(), row.headerView()->height());
  EXPECT_FALSE(row.actionEnable()->isChecked());

  // Enabling is not an exact reversal: the details, the opacity and the clicks come back, but the
  // folded children are left for the user to open.
  row.setEnableState(true, true);
  EXPECT_TRUE(group->showDetails());
  EXPECT_FALSE(group->showChildren());  // the children stay folded
  EXPECT_FALSE(row.titleView()->isStruckThrough());
  EXPECT_DOUBLE_EQ(row.parametersOpacity(), 1.0);
  EXPECT_TRUE(row.parametersView()->allowClicks());
  EXPECT_GT(row.viewHeight(), row.headerView()->height());
}

TEST_F(QVActionContainerTest, TheEnableSwitchAndTheActionMenuToggleTheAction) {
  const ActionAtomPtr wrap = atomWith(Id::textWrap);
  QVObjcActionContainer& row = rowOf(wrap);
  QTest::mouseClick(row.actionEnable(), Qt::LeftButton);
  EXPECT_FALSE(wrap->enabled());

  QMenu& menu = *row.actionMenu();
  // The toggle is found by its position as the second entry, so this index must follow when
  // entries are added before it.
  QAction* toggle = menu.actions().at(1);
  // The entry's text is brought up to date when the menu is about to show. The signal is sent by
  // hand, which avoids opening the menu; the same step is needed again after the trigger before
  // Disable can be read.
  emit menu.aboutToShow();
  EXPECT_EQ(toggle->text(), "Enable");
  toggle->trigger();
  EXPECT_TRUE(wrap->enabled());
  emit menu.aboutToShow();
  EXPECT_EQ(toggle->text(), "Disable");
}

TEST_F(QVActionContainerTest, ARightClickOnTheHeaderOpensTheActionMenu) {
  QVObjcActionContainer& row = rowOf(atomWith(u"text.quote"));
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), row.headerView()->mapToGlobal(QPoint(5, 5)));
  // Qt passes a context menu event on to the parent while widgets ignore it. Sending it to the
  // title therefore also checks that the title lets it through to the header, and the accepted
  // flag shows that someone handled it.
  QApplication::sendEvent(row.titleView(), &click);  // over the title, as the user clicks
  EXPECT_TRUE(row.actionMenu()->isVisible());
  EXPECT_TRUE(click.isAccepted());
  // The menu is an open popup at this point and is closed so that it does not reach into the next
  // test.
  row.actionMenu()->hide();
}

TEST_F(QVActionContainerTest, ACollapsedNoteShowsItsLinesInTheTitleAndHasNoEnableSwitch) {
  const ActionAtomPtr note = atomWith(Id::runtimeUserNote, {{String(QV9ParamKey::text), Value(u"l1\nl2")}});
  // Details are hidden before the row is made, so the header is built in its collapsed form from
  // the start.
  note->setShowDetails(false);
  note->setComment(u"C");
  QVObjcActionContainer& row = rowOf(note);
  // The line break in the note's text is shown as an ellipsis, so l1 and l2 fit on the one title
  // line.
  EXPECT_TRUE(title(row).endsWith(QString::fromUtf16(u" : l1\u2026l2")));
  EXPECT_TRUE(row.actionEnable()->isHidden());
  // The tooltip has the comment first, then a line with a dash, then the full text with its line
  // break kept.
  EXPECT_EQ(row.headerView()->toolTip(), QString::fromUtf16(u"C\n\u2013\nl1\nl2"));
  // In a light appearance the note's box takes the category colour, its title the label colour.
  EXPECT_EQ(row.containerView().backgroundColor(), ThemeValue::colorLookup(note.get(), ui::Appearance::Light, true));
  EXPECT_EQ(row.titleView()->textColor(), ui::systemColor(ui::SystemColor::Label, ui::Appearance::Light));

  note->setShowDetails(true);
  // With the editor open the text can be read there, so the title no longer repeats it.
  row.updateHeaderView();
  EXPECT_FALSE(title(row).contains(u'\u2026'));
}

TEST_F(QVActionContainerTest, TheDetailsButtonShowsAndHidesTheEditor) {
  const ActionAtomPtr quote = atomWith(u"text.quote");
  QVObjcActionContainer& row = rowOf(quote);
  // Kept to check that hiding and showing brings back exactly the same height.
  const double fullHeight = row.viewHeight();

  QTest::mouseClick(row.actionShowDetail(), Qt::LeftButton);
  EXPECT_FALSE(quote->showDetails());
  EXPECT_TRUE(row.actionController()->isHidden());
  EXPECT_EQ(row.viewHeight(), row.headerView()->height());
  EXPECT_TRUE(row.containerView().headerOnly());
  // One click must cause one report. The true in it asks the list to animate the change.
  ASSERT_EQ(list.heightReports.size(), 1u);
  EXPECT_EQ(list.heightReports[0], std::make_pair(quote.get(), true));

  QTest::mouseClick(row.actionShowDetail(), Qt::LeftButton);
  EXPECT_TRUE(quote->showDetails());
  EXPECT_FALSE(row.actionController()->isHidden());
  EXPECT_EQ(row.viewHeight(), fullHeight);
}

TEST_F(QVActionContainerTest, ACompactRowKeepsItsOwnHeightAndHasNoDetailsToHide) {
  const ActionAtomPtr wrap = atomWith(Id::textWrap);
  QVObjcActionContainer& row = rowOf(wrap);
  const double height = row.viewHeight();
  // The height is that of the row's own view, and the view counts as header only although the
  // atom's details are shown.
  EXPECT_EQ(height, row.containerView().height());
  EXPECT_TRUE(row.containerView().headerOnly());

  // An editor asking for 300 would make an ordinary row grow. The compact row passes the notice on
  // to the list but keeps its height.
  row.actionController()->setMinimumHeight(300);
  row.heightChangedNotification();
  EXPECT_EQ(row.viewHeight(), height);

  // The request to hide is ignored: the atom keeps its details flag, the editor stays visible, and
  // no second report reaches the list.
  row.showDetails(false, true);
  EXPECT_TRUE(wrap->showDetails());
  EXPECT_FALSE(row.actionController()->isHidden());
  EXPECT_EQ(list.heightReports.size(), 1u);  // only the editor's report, passed on
}

TEST_F(QVActionContainerTest, TheCommentPopoverStoresTheCommentAndCustomTitleWhenItCloses) {
  const ActionAtomPtr wrap = atomWith(Id::textWrap);
  QVObjcActionContainer& row = rowOf(wrap);
  EXPECT_FALSE(row.hasComment());
  // The image name tells the button's two states apart: Off without a comment, and On once the
  // popover has stored one.
  EXPECT_EQ(row.commentButton()->property("imageName").toString(), "ActionNoteOff");

  row.editComment();
  ActionCommentPopover& popover = *row.actionPopover();
  ASSERT_TRUE(popover.isVisible());
  QTest::keyClicks(&popover.commentField(), "one");
  // Return and Tab go into the comment as characters instead of closing the popover or moving the
  // focus, which is why the stored comment is one, a line break, a tab and two. Tab does the same
  // in the title field.
  QTest::keyClick(&popover.commentField(), Qt::Key_Return);
  QTest::keyClick(&popover.commentField(), Qt::Key_Tab);
  QTest::keyClicks(&popover.commentField(), "two");
  QTest::keyClicks(&popover.customTitleField(), "Step");
  QTest::keyClick(&popover.customTitleField(), Qt::Key_Tab);
  EXPECT_TRUE(popover.isVisible());  // Return and Tab are text here
  // The same call that opened the popover closes it when it is open, and closing is what writes
  // both fields to the atom.
  row.editComment();

  EXPECT_FALSE(popover.isVisible());
  EXPECT_EQ(wrap->comment(), u"one\n\ttwo");
  EXPECT_EQ(wrap->customTitle(), u"Step\t");
  EXPECT_EQ(row.commentButton()->property("imageName").toString(), "ActionNoteOn");
  EXPECT_EQ(row.headerView()->toolTip(), "one\n\ttwo");
  // The header is refreshed by the closing as well. Step has no leading plus, so it replaces the
  // calculated title, tab included.
  EXPECT_EQ(title(row), "* Step\t");
}

TEST_F(QVActionContainerTest, CommentPopoverScreenshot) {
  const ActionAtomPtr find = atomWith(Id::find);
  find->setComment(u"Addresses from the sign-up form");
  find->setCustomTitle(u"+ Emails");
  QVObjcActionContainer& row = rowOf(find);
  row.editComment();
  ActionCommentPopover& popover = *row.actionPopover();
  // The field shows the stored text with its plus sign, not the title that is put together from
  // it.
  EXPECT_EQ(popover.customTitleField().text(), "+ Emails");
  EXPECT_TRUE(saveScreenshot(popover, "ActionCommentPopover", popover.sizeHint()));
  popover.hide();
}

TEST_F(QVActionContainerTest, RenamingAMacroTellsTheListAndOtherTextsOnlyRetitle) {
  const ActionAtomPtr macro = atomWith(Id::runtimeMacro, {{String(QV9ParamKey::name), Value(u"M")}});
  QVObjcActionContainer& row = rowOf(macro);
  // The name is set through the row's parameters, so the row learns of the change and can tell the
  // list.
  row.parameters().setValue(Value(u"N"), QV9ParamKey::name);
  EXPECT_EQ(list.renamedGroups, std::vector<QVActionAtom*>{macro.get()});

  const ActionAtomPtr group = atomWith(Id::runtimeGroup, {{String(QV9ParamKey::name), Value(u"G")}});
  rowOf(group).parameters().setValue(Value(u"H"), QV9ParamKey::name);
  // The count still includes the macro's report from above. The group uses the same name key but
  // adds none, so the action's kind decides, not the key alone.
  EXPECT_EQ(list.renamedGroups.size(), 1u);
}

TEST_F(QVActionContainerTest, ARowWhoseEditorHasNoViewShowsItsHeaderAndSaysSo) {
  // Overrides nothing, so the row gets an editor that has no view to offer.
  class ViewlessEditor : public CleanerActionEditor {};
  // Put together by hand instead of through rowOf, because the factory would supply a real editor.
  // No delegate is set either, so the row has to manage without one.
  QVActionContainer row;
  const ActionAtomPtr find = atomWith(Id::find);
  row.setActionAtom(find);
  row.connectActionController(std::make_unique<ViewlessEditor>());
  // Builds the view before the capture starts, so the log holds only what showDetails writes.
  row.containerView();
  platform::Log::Capture log;
  row.showDetails(false, true);
  EXPECT_EQ(log.systemLines(), std::vector<std::string>{"Invalid actionControllerView"});
  // The message does not stop the change: the details flag is still cleared and the row comes down
  // to its header.
  EXPECT_FALSE(find->showDetails());
  EXPECT_EQ(row.viewHeight(), row.headerView()->height());
}

TEST_F(QVActionContainerTest, RowsNeverWriteTheStoredHeight) {
  const ActionAtomPtr quote = atomWith(u"text.quote");
  // 123.5 has an exact float value, so the comparisons below need no tolerance.
  quote->setHeight(123.5F);  // as a cleaner made elsewhere stores it
  QVObjcActionContainer& row = rowOf(quote);
  // Hiding the details and a height notice both change or recheck the row's height. Neither may
  // reach the atom, whose stored value would otherwise change just by being displayed.
  row.showDetails(false, true);
  row.heightChangedNotification();
  EXPECT_EQ(quote->height(), 123.5F);
  // The stored height is not read for layout either: the row works out its own.
  EXPECT_NE(row.viewHeight(), 123.5);
}

}  // namespace
}  // namespace qv::cleaner_editor
