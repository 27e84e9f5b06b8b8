/*
 * Drives the cleaner editor's action list much as a user would and checks that the atom tree, the
 * Qt model and view, and the clipboard agree. The fixture loads one small cleaner into a
 * controller; a test then selects atoms, runs a command on the controller and reads back either
 * the tree or the rows. The atoms the fixture holds are the very objects the controller edits, so
 * group or macro can be inspected directly after a command. Copy and paste go through the general
 * pasteboard, which is shared by the whole process and set anew for each fixture. Tests that
 * depend on painted rows show the list and let events run first, because rows are made on demand.
 */
#include "cleaner_editor/ActionListController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QTextEdit>
#include <map>
#include <QTest>
#include <cmath>

#include "cleaner_editor/ActionTitleLabel.h"
#include "cleaner_editor/QVCleanerAction.h"
#include "cleaner_editor/QVObjcActionContainer.h"
#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "engine/QVActionAtomPasteboard.h"
#include "engine/QVCleanerActionManager.h"
#include "support/DesktopActionRows.h"
#include "support/LongCleaner.h"
#include "support/Screenshot.h"
#include "ui_platform/ActionRouter.h"
#include "ui_platform/ClipboardPasteboard.h"
#include "ui_platform/QVStackView.h"

namespace qv::cleaner_editor {
namespace {

namespace Id = QV9Identifier;

// The dictionary is taken by value and moved into the atom, so a caller can write the parameters
// as a braced list in place; left out, the atom is made from its identifier and an empty
// dictionary.
ActionAtomPtr atomWith(StringView identifier, Value::Dictionary parameters = {}) {
  return QVActionAtom::make(identifier, std::move(parameters));
}

// A cleaner of [Find, Group{Wrap, Note}, Macro], shown in an action list that talks to the real
// clipboard.
class ActionListControllerTest : public ::testing::Test {
 protected:
  // Also called by hand between the cases of one test, so it has to give the same start when run
  // again: setChildren puts group back to wrap and note, and a new root drops whatever an earlier
  // case added at the top level.
  void SetUp() override {
    platform::Pasteboard::setGeneral(std::make_shared<ui::ClipboardPasteboard>());
    group->setChildren({wrap, note});
    ActionAtomPtr root = QVActionAtom::make(Id::cleanerActions);
    root->setChildren({find, group, macro});
    cleaner->setCoreAction(root);
    // Loaded only once the tree is complete, so the list starts from all five actions with nothing
    // selected.
    list.loadCleaner(cleaner);
    list.resize(480, 360);
  }
  // The pasteboard is global and would otherwise stay installed for tests that do not use this
  // fixture.
  void TearDown() override { platform::Pasteboard::setGeneral(nullptr); }

  // Asks the list's tree each time instead of keeping the atom made in SetUp, so the answer
  // follows the cleaner loaded last.
  const ActionAtomPtr& root() const { return list.tree().root(); }
  // Looked up afresh for each use, because a QModelIndex is not meant to be kept across changes of
  // the model.
  QModelIndex indexOf(const ActionAtomPtr& atom) { return list.model().indexOf(*atom); }
  // Covers the root's direct children only, in order: a row added to or removed from group does
  // not show up here.
  std::vector<String> topLevelIdentifiers() const {
    std::vector<String> identifiers;
    for (const ActionAtomPtr& child : root()->children()) identifiers.push_back(child->identifier());
    return identifiers;
  }

  CleanerRecordPtr cleaner = QV9Cleaner::make();
  // This "a" is the text that the clipboard test of the row's text field expects to copy.
  ActionAtomPtr find = atomWith(Id::find, {{String(QV9ParamKey::find), Value(u"a")}});
  ActionAtomPtr group = atomWith(Id::runtimeGroup);
  ActionAtomPtr wrap = atomWith(Id::textWrap);
  ActionAtomPtr note = atomWith(Id::runtimeUserNote);
  // The fixed uuid lets a test tell a macro that kept its id from one that was given a new one.
  ActionAtomPtr macro = atomWith(Id::runtimeMacro, {{String(QV9ParamKey::name), Value(u"M")},
                                                     {String(QV9ParamKey::uuid), Value(u"U1")}});
  // Declared before list, so it is in place when the controller is built and is destroyed after
  // it.
  DesktopActionRows rows;
  ActionListController list;
};

TEST_F(ActionListControllerTest, ShowsTheRootAsAThinTitleRowThatCannotBeSelected) {
  // Row 0 at the top of the model is the root atom itself; the actions are rows below it, not
  // beside it.
  const QModelIndex rootRow = list.model().index(0, 0);
  // As high as the line of its heading, in the desktop's font.
  EXPECT_GE(list.outlineView().sizeHintForIndex(rootRow).height(), list.outlineView().fontMetrics().height());
  EXPECT_EQ(rootRow.data().toString(), "Actions");
  EXPECT_FALSE(list.model().flags(rootRow).testFlag(Qt::ItemIsSelectable));
  EXPECT_TRUE(list.model().flags(indexOf(wrap)).testFlag(Qt::ItemIsSelectable));
  EXPECT_TRUE(list.outlineView().isExpanded(rootRow));
  EXPECT_TRUE(list.outlineView().isExpanded(indexOf(group)));

  // Null is accepted as "no cleaner" and has to leave no action rows behind.
  list.loadCleaner(nullptr);
  EXPECT_EQ(list.model().rowCount(list.model().index(0, 0)), 0);
}

// The expanded state of a row belongs to the atom, not to the view, which is why it comes back
// when the same cleaner is loaded again. The root row is the exception: it can be collapsed in the
// view, but that is not written to its atom, so loading opens it again.
TEST_F(ActionListControllerTest, CollapsingARowIsStoredInItsAtomAndKeptOnReload) {
  list.outlineView().collapse(indexOf(group));
  EXPECT_FALSE(group->showChildren());
  list.outlineView().collapse(list.model().index(0, 0));
  EXPECT_TRUE(root()->showChildren());  // the root's own flag is never touched

  list.loadCleaner(cleaner);
  EXPECT_FALSE(list.outlineView().isExpanded(indexOf(group)));
  EXPECT_TRUE(list.outlineView().isExpanded(list.model().index(0, 0)));
}

TEST_F(ActionListControllerTest, NewActionsAreSelectedWhereTheyLand) {
  // With nothing selected, a new action goes to the end of the root and becomes the selection.
  const ActionAtomPtr atEnd = atomWith(u"text.quote");
  list.appendWithAtom(atEnd);
  EXPECT_EQ(root()->children().back(), atEnd);
  EXPECT_EQ(list.selectedAtoms(), (std::vector<QVActionAtom*>{atEnd.get()}));

  // The target is closed on purpose. Actions added to a selected container go inside it, and the
  // container has to open, or the newly selected row would be hidden.
  list.outlineView().collapse(indexOf(group));
  list.selectAtoms({group.get()});
  const ActionAtomList three{atomWith(u"text.quote"), atomWith(u"text.wrap"), atomWith(u"line.sort")};
  list.appendWithList(three);
  // The group already held wrap and note at 0 and 1, so the added actions are compared from
  // position 2 on.
  EXPECT_EQ((ActionAtomList(group->children().begin() + 2, group->children().end())), three);
  EXPECT_TRUE(list.outlineView().isExpanded(indexOf(group)));
  // Of several actions added together only the last ends up selected.
  EXPECT_EQ(list.selectedAtoms(), (std::vector<QVActionAtom*>{three[2].get()}));
}

// Each added action follows the one added before it, so several keep their order after the row
// selected, in whichever container it is.
TEST_F(ActionListControllerTest, ActionsAddedTogetherKeepTheirOrderAfterTheSelectedRow) {
  const struct {
    const char* name;
    ActionAtomPtr selected;
    // Null stands for the root, which SetUp makes anew for each case and which therefore cannot be
    // named in this table.
    ActionAtomPtr parent;
    size_t firstAdded;  // where the first added action lands among the parent's children
  } cases[] = {
      {"after a top-level row", find, nullptr, 1},
      {"after a row inside a group", wrap, group, 1},
      {"after the last row of a group", note, group, 2},
  };
  for (const auto& [name, selected, parent, firstAdded] : cases) {
    SCOPED_TRACE(name);
    // Undoes the previous case; without it the second case would start with the first one's
    // additions still in the tree.
    SetUp();
    const ActionAtomList two{atomWith(u"text.quote"), atomWith(u"line.sort")};
    list.selectAtoms({selected.get()});
    list.appendWithList(two);
    const ActionAtomList& children = (parent ? parent : root())->children();
    // Guards the iterator sums below, which would run past the end if the additions were missing.
    // For the last case firstAdded is 2, so group needs four children: wrap, note and the two new
    // ones.
    ASSERT_GE(children.size(), firstAdded + 2);
    // The smallest firstAdded in the table is 1, so the subtraction cannot wrap around.
    EXPECT_EQ(children[firstAdded - 1], selected);
    EXPECT_EQ((ActionAtomList(children.begin() + static_cast<std::ptrdiff_t>(firstAdded),
                              children.begin() + static_cast<std::ptrdiff_t>(firstAdded) + 2)),
              two);
    EXPECT_EQ(list.selectedAtoms(), (std::vector<QVActionAtom*>{two[1].get()}));
  }
}

TEST_F(ActionListControllerTest, CopiesTheSelectedRowsAsOneItemOfAtomDictionaries) {
  // Selected in the opposite order to the tree. The copy has to list find before macro, so the
  // order comes from the tree and not from the selection.
  list.selectAtoms({macro.get(), find.get()});
  list.copy();
  // Looks at Qt's own clipboard for the MIME type first, then reads the same content through the
  // pasteboard wrapper, so both sides of the translation are checked.
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->hasFormat("application/x-com.ostrevan.private.actionatom8"));
  const std::optional<Value> propertyList = platform::Pasteboard::general().propertyList(ActionAtomPasteboardType);
  ASSERT_TRUE(propertyList && propertyList->isArray());
  EXPECT_EQ(*propertyList->array(), (Value::Array{Value(find->dictionary()), Value(macro->dictionary())}));

  // This second controller never had a cleaner loaded, yet paste must find a root to add to. The
  // pasted macro keeps the uuid "U1" here, unlike a duplicate made in the list that holds the
  // original.
  ActionListController other;
  other.paste();
  ASSERT_EQ(other.tree().root()->children().size(), 2u);
  EXPECT_EQ(other.tree().root()->children()[0]->dictionary(), find->dictionary());
  EXPECT_EQ(other.tree().root()->children()[1]->stringParamWithKey(QV9ParamKey::uuid), u"U1");
}

TEST_F(ActionListControllerTest, TheEditMenuCutsCopiesPastesAndDuplicatesTheSelectedRows) {
  // The Edit menu as the application makes it: commands named by the actions, routed by focus.
  ui::ActionRouter router(nullptr);
  QMenu edit;
  router.attach(edit);
  std::map<QString, QAction*> items;
  for (const char* command : {"cut", "copy", "paste", "duplicate", "delete"}) {
    QAction* item = edit.addAction(QString::fromLatin1(command));
    item->setObjectName(QString::fromLatin1(command));
    // Each command starts out disabled, so if run finds it enabled, it was validate that enabled
    // it for the current focus and selection.
    item->setEnabled(false);
    items[QString::fromLatin1(command)] = item;
  }
  // Validates before triggering, as the enabled state depends on what is selected at that moment.
  // A disabled QAction ignores trigger, so without validate the commands would do nothing.
  const auto run = [&](const char* command) {
    QAction& item = *items[QString::fromLatin1(command)];
    router.validate(item);
    EXPECT_TRUE(item.isEnabled()) << command;
    item.trigger();
  };
  list.show();
  list.activateWindow();
  // Commands are routed by focus, and a widget has the keyboard focus only while its window is
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  QApplication::processEvents();
  // A click on a row's title selects it and gives the list the focus.
  QVObjcActionContainer* row = list.containerForAtom(*find);
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row->titleView(), Qt::LeftButton);
  ASSERT_EQ(list.selectedAtoms(), std::vector<QVActionAtom*>{find.get()});

  // Copy leaves find selected, so the paste lands right behind it: find, find, group, macro.
  run("copy");
  run("paste");  // after the selected row
  EXPECT_EQ(topLevelIdentifiers(), (std::vector<String>{String(Id::find), String(Id::find), String(Id::runtimeGroup), String(Id::runtimeMacro)}));
  // The cut macro stays on the clipboard and is what the next paste puts into group.
  list.selectAtoms({macro.get()});
  run("cut");
  EXPECT_EQ(topLevelIdentifiers(), (std::vector<String>{String(Id::find), String(Id::find), String(Id::runtimeGroup)}));
  list.selectAtoms({group.get()});
  run("paste");  // into the selected container, at its end
  EXPECT_EQ(group->children().back()->identifier(), Id::runtimeMacro);
  // This is the first of the two find rows; its duplicate makes three of them, ahead of group.
  list.selectAtoms({find.get()});
  run("duplicate");
  EXPECT_EQ(topLevelIdentifiers(), (std::vector<String>{String(Id::find), String(Id::find), String(Id::find), String(Id::runtimeGroup)}));
  // One row goes, from four to three, so duplicate left a single row selected.
  run("delete");
  EXPECT_EQ(root()->children().size(), 3u);
}

// The same command name means something else when a text field has the focus: copy then takes the
// field's selected text, "a", and leaves the list's rows alone. The router has no menu attached
// here; it is asked and told directly by command name.
TEST_F(ActionListControllerTest, InARowsTextFieldTheClipboardCommandsEditTheText) {
  ui::ActionRouter router(nullptr);
  list.show();
  list.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  QApplication::processEvents();
  QVObjcActionContainer* row = list.containerForAtom(*find);
  ASSERT_NE(row, nullptr);
  // Found by object name, so the row's editor has to name this field "find".
  auto* field = row->containerView().findChild<QTextEdit*>(QStringLiteral("find"));
  ASSERT_NE(field, nullptr);
  field->setFocus();
  field->selectAll();
  ui::ActionResponder::State state;
  // The call returns the object that would handle the command and reports through state whether it
  // can do so now; both are needed before perform has an effect.
  EXPECT_NE(router.responderFor(QStringLiteral("copy"), state), nullptr);
  EXPECT_TRUE(state.enabled);
  router.perform(QStringLiteral("copy"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a"));
  EXPECT_EQ(root()->children().size(), 3u);  // no row was copied or pasted
}

TEST_F(ActionListControllerTest, CopyWithNothingSelectedKeepsTheClipboard) {
  // Plain text serves as a marker. Copy and cut have to stop before they write when the selection
  // is empty, or they would replace it with an empty item.
  QApplication::clipboard()->setText("kept");
  list.copy();
  list.cut();
  EXPECT_EQ(QApplication::clipboard()->text(), "kept");
  EXPECT_EQ(root()->children().size(), 3u);
  list.paste();  // no actions on the clipboard
  EXPECT_EQ(root()->children().size(), 3u);
}

// Two macros with one uuid could not be told apart by it, so a duplicate within the same list gets
// another. Duplicate also differs from adding an action in that the selection stays on the
// original.
TEST_F(ActionListControllerTest, DuplicatingAMacroGivesTheCopyANewIdAndKeepsTheSelection) {
  list.selectAtoms({macro.get()});
  list.duplicate();
  // A macro is a container: the copy goes to its end.
  ASSERT_EQ(macro->children().size(), 1u);
  EXPECT_EQ(macro->children()[0]->identifier(), Id::runtimeMacro);
  EXPECT_NE(macro->children()[0]->stringParamWithKey(QV9ParamKey::uuid), u"U1");
  EXPECT_EQ(list.selectedAtoms(), (std::vector<QVActionAtom*>{macro.get()}));
}

TEST_F(ActionListControllerTest, TheDeleteKeyDeletesTheSelectionOnlyWhenThereIsOne) {
  // With no selection the key has to pass without effect, rather than fall back to some current
  // row.
  QKeyEvent unselected(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(&list.outlineView(), &unselected);
  EXPECT_EQ(root()->children().size(), 3u);

  // The selection spans two levels: wrap lies inside group, macro at the top. One key press takes
  // a child from each parent and leaves nothing selected.
  list.selectAtoms({wrap.get(), macro.get()});
  QTest::keyClick(&list.outlineView(), Qt::Key_Delete);
  EXPECT_EQ(topLevelIdentifiers(), (std::vector<String>{String(Id::find), String(Id::runtimeGroup)}));
  EXPECT_EQ(group->children(), (ActionAtomList{note}));
  EXPECT_TRUE(list.selectedAtoms().empty());
}

// Both a parent and its own child are selected. Removing group already takes note out of the tree,
// so the command must cope with a selected atom whose container goes in the same step.
TEST_F(ActionListControllerTest, DeletingAContainerWithItsSelectedChildRemovesBoth) {
  list.selectAtoms({group.get(), note.get()});
  list.deleteSelection();
  EXPECT_EQ(topLevelIdentifiers(), (std::vector<String>{String(Id::find), String(Id::runtimeMacro)}));
  EXPECT_FALSE(list.tree().contains(*note));
}

// Disabling sets the state and does not toggle it; if it toggled, the second call would enable
// both actions again.
TEST_F(ActionListControllerTest, DisablingIsIdempotentAndEnablingUndoesIt) {
  list.selectAtoms({find.get(), wrap.get()});
  list.disableActions();
  list.disableActions();
  EXPECT_FALSE(find->enabled());
  EXPECT_FALSE(wrap->enabled());
  list.enableActions();
  EXPECT_TRUE(find->enabled());
}

TEST_F(ActionListControllerTest, AnnouncesEachEditOnceBeforeItChangesTheTree) {
  QStringList steps;
  std::vector<Value::Array> treesWhenAnnounced;
  // Takes a snapshot of the tree at the moment of the signal. The first snapshot equals the
  // untouched tree only if the signal comes before the change, which is what a listener needs in
  // order to keep the earlier state.
  QObject::connect(&list, &ActionListController::willEdit, [&](const QString& step) {
    steps.push_back(step);
    treesWhenAnnounced.push_back(root()->flattenAction());
  });
  const Value::Array before = root()->flattenAction();
  // Eight commands follow but only five are announced. The copy changes nothing, the delete has no
  // selection left after the cut, and the last paste finds no actions on the clipboard, so these
  // three stay silent.
  list.selectAtoms({wrap.get()});
  list.disableActions();
  list.duplicate();
  list.copy();
  list.paste();
  list.cut();
  list.deleteSelection();  // nothing selected after the cut
  list.appendWithAtom(atomWith(u"text.quote"));
  QApplication::clipboard()->setText("no actions");
  list.paste();
  EXPECT_EQ(steps, (QStringList{"Disable", "Duplicate", "Paste", "Cut", "Add Action"}));
  EXPECT_EQ(treesWhenAnnounced.front(), before);

  // Parameter edits: one step per field until something else comes between.
  steps.clear();
  // Two changes to the same field of the same atom count as one step. Another field of find, and
  // then the same key on wrap, each start a new one. The "Enable" in between makes the last call a
  // step of its own although it repeats the atom and key of the call before it, so five calls give
  // four parameter steps.
  list.parameterWillChangeForItem(*find, QV9ParamKey::find);
  list.parameterWillChangeForItem(*find, QV9ParamKey::find);
  list.parameterWillChangeForItem(*find, QV9ParamKey::replace);
  list.parameterWillChangeForItem(*wrap, QV9ParamKey::replace);
  list.selectAtoms({find.get()});
  list.enableActions();
  list.parameterWillChangeForItem(*wrap, QV9ParamKey::replace);
  EXPECT_EQ(steps, (QStringList{"Change Parameter", "Change Parameter", "Change Parameter", "Enable",
                                "Change Parameter"}));
}

TEST_F(ActionListControllerTest, ListsAndRenamesGoThroughTheWholeCleaner) {
  // Both atoms name the list "L", yet the array checked below holds just one entry besides "None".
  list.appendWithList({atomWith(Id::runtimeDefineList, {{String(QV9ParamKey::listName), Value(u"L")}}),
                       atomWith(Id::runtimeProcessList, {{String(QV9ParamKey::listName), Value(u"L")}})});
  ASSERT_EQ(list.userListArray().size(), 2u);
  EXPECT_EQ(list.userListArray()[0].name, u"None");
  list.updateUserListNameFrom(u"L", u"M");
  // The last child is the action that processes the list, not the one that defines it, so the new
  // name has reached an action that merely refers to the list.
  EXPECT_EQ(root()->children().back()->stringParamWithKey(QV9ParamKey::listName), u"M");
  ASSERT_EQ(list.macroArray().size(), 1u);
  EXPECT_EQ(list.macroArray()[0].uuid, u"U1");
}

TEST_F(ActionListControllerTest, EachActionRowIsItsContainersViewAtTheHeightItWants) {
  for (const ActionAtomPtr& atom : {find, group, wrap, note, macro}) {
    QVObjcActionContainer* container = list.containerForAtom(*atom);
    ASSERT_NE(container, nullptr);
    // Compares addresses: the widget the view shows in the row has to be the container's own view,
    // not a copy or a wrapper.
    EXPECT_EQ(list.outlineView().indexWidget(indexOf(atom)), &container->containerView());
    // A container may ask for a fractional height while rows have whole pixels, so the height is
    // rounded up; rounding down would cut off the bottom of the view.
    EXPECT_EQ(list.outlineView().sizeHintForIndex(indexOf(atom)).height(), std::ceil(container->viewHeight()));
  }
  // This atom has an identifier made up for the test and is not in the tree either; the result
  // still must not be null.
  const ActionAtomPtr unknown = atomWith(u"no.such");
  EXPECT_NE(list.containerForAtom(*unknown), nullptr);  // the fallback editor still makes a row
}

TEST_F(ActionListControllerTest, ShowingACleanerLaysRowsOutFromLiveSizesAndChangesNothingStored) {
  // A stored height far above what the note needs. The row has to come out below 150, so it is
  // measured from the live view and not taken from this value.
  note->setHeight(400);  // as a cleaner made elsewhere may carry it
  // Taken after setHeight, so it contains the 400. Loading, painting, selecting and resetting the
  // heights must leave that number as it is.
  const Value::Dictionary stored = cleaner->dictionary();
  list.loadCleaner(cleaner);
  list.show();
  // Grabbing renders the list at once, so the rows go through layout and painting before the
  // heights are checked.
  list.grab();
  list.selectAtoms({note.get()});
  list.resetHeights();
  EXPECT_LT(list.outlineView().sizeHintForIndex(indexOf(note)).height(), 150);
  EXPECT_EQ(cleaner->dictionary(), stored);
}

TEST(ActionListLayout, RowsTakeTheColumnsWidthAndShowTheirWholeTitles) {
  DesktopActionRows rows;
  ActionListController list;
  list.loadCleaner(test::makeLongCleaner());
  list.resize(460, 3000);  // a column as wide as a library window gives it, every row in view
  list.show();
  QApplication::processEvents();
  // Forces the layout now instead of when the view gets round to it; the events run before and
  // after let resizes and queued work settle, so the geometry read below is final.
  list.outlineView().doItemsLayout();
  QApplication::processEvents();
  const QWidget* viewport = list.outlineView().viewport();
  // Without this count the test would pass on an empty list, since the loop would then check
  // nothing.
  int checked = 0;
  for (const ActionAtomPtr& atom : list.tree().root()->children()) {
    QVObjcActionContainer* row = list.containerForAtom(*atom);
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(row->titleView()->text().toStdString());
    const QRect shown = row->containerView().geometry();
    // Up to 8 pixels of margin are allowed at the left. At the right, QRect::right() is the last
    // pixel inside: with a viewport 460 wide it must be 452 or more, where 459 would be flush.
    EXPECT_LE(shown.left(), 8);
    EXPECT_GE(shown.right(), viewport->width() - 8);
    EXPECT_GE(row->titleView()->width(), row->titleView()->sizeHint().width());  // not elided
    ++checked;
  }
  EXPECT_EQ(checked, 18);
}

// Follows the pop-up from the cleaner's data lists to the stored parameter and back. Its entries
// are "None" and the names of the defined lists; the link action itself stores only a name.
TEST(ActionListLists, TheLinkActionsListPopUpOffersTheCleanersDataLists) {
  DesktopActionRows rows;
  ActionAtomPtr cities = QVCleanerActionManager::shared().newActionAtom(Id::runtimeDefineList);
  cities->setParamValue(Value(u"Cities"), u"list_name");
  ActionAtomPtr links = QVCleanerActionManager::shared().newActionAtom(Id::findAssignLinks);
  ActionAtomPtr root = QVActionAtom::make(Id::cleanerActions);
  root->setChildren({cities, links});
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  cleaner->setCoreAction(root);
  ActionListController list;
  list.loadCleaner(cleaner);
  list.resize(480, 900);
  list.show();
  QApplication::processEvents();
  // Position 1 is the link action, behind the action that defines "Cities".
  QVObjcActionContainer* row = list.containerForAtom(*list.tree().root()->children().at(1));
  ASSERT_NE(row, nullptr);
  auto* popup = row->containerView().findChild<QComboBox*>(QStringLiteral("list_name"));
  ASSERT_NE(popup, nullptr);
  QStringList items;
  for (int index = 0; index < popup->count(); ++index) items << popup->itemText(index);
  EXPECT_EQ(items, (QStringList{"None", "Cities"}));
  // No list chosen yet shows "None"; a choice stores the list's name, "None" no name.
  EXPECT_EQ(popup->currentText(), QStringLiteral("None"));
  popup->setCurrentIndex(1);
  // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the test sends
  // it by hand; the index alone would store nothing.
  emit popup->activated(1);
  EXPECT_EQ(links->stringParamWithKey(u"list_name"), u"Cities");
  popup->setCurrentIndex(0);
  emit popup->activated(0);
  EXPECT_EQ(links->stringParamWithKey(u"list_name"), u"");

  // A list defined after the link action, and renamed in its sheet, is offered when the pop-up opens.
  list.selectAtoms({});
  ActionAtomPtr towns = QVCleanerActionManager::shared().newActionAtom(Id::runtimeDefineList);
  list.appendWithAtom(towns);
  towns->setParamValue(Value(u"Towns"), u"list_name");
  // Renames from "List Name", the name in use before the parameter was set to "Towns" on the atom
  // in the line above.
  list.updateUserListNameFrom(u"List Name", u"Towns");
  QApplication::processEvents();
  // The row and its pop-up are looked up again, since pointers from before the edits need not be
  // valid any more.
  row = list.containerForAtom(*links);
  popup = row->containerView().findChild<QComboBox*>(QStringLiteral("list_name"));
  ASSERT_NE(popup, nullptr);
  // Pressing the mouse opens the pop-up, the moment at which its entries have to be up to date. It
  // is closed straight away so that no open pop-up takes the input that follows.
  QTest::mousePress(popup, Qt::LeftButton);
  popup->hidePopup();
  items.clear();
  for (int index = 0; index < popup->count(); ++index) items << popup->itemText(index);
  EXPECT_EQ(items, (QStringList{"None", "Cities", "Towns"}));
}

TEST_F(ActionListControllerTest, RowsSurviveEditsOfOtherRowsAndGoWithTheirOwn) {
  list.show();
  // A QPointer turns null when its widget is destroyed, so it can tell a row that was kept from
  // one that was deleted.
  QPointer<QWidget> findRow = list.outlineView().indexWidget(indexOf(find));
  QPointer<QWidget> wrapRow = list.outlineView().indexWidget(indexOf(wrap));
  list.selectAtoms({wrap.get()});
  list.deleteSelection();
  list.appendWithAtom(atomWith(u"text.quote"));
  // Widgets released with deleteLater go only when this event is delivered; sending it here makes
  // the deletion visible to the checks below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(findRow, nullptr);
  // The same widget, not an equal new one: editing other rows must not rebuild this row, which
  // would lose focus and any text being typed.
  EXPECT_EQ(list.outlineView().indexWidget(indexOf(find)), findRow);
  EXPECT_TRUE(findRow->isVisible());
  EXPECT_EQ(wrapRow, nullptr);
}

TEST_F(ActionListControllerTest, RowsAreMadeAsTheyComeIntoView) {
  ActionAtomList many;
  // Far more rows than fit into the height of 360, so the last one is certain to start out of
  // view.
  for (int i = 0; i < 200; ++i) many.push_back(atomWith(Id::textWrap));
  root()->setChildren(many);
  // The children were set on the atom directly, behind the controller's back; loading again brings
  // the model in line.
  list.loadCleaner(cleaner);
  list.show();
  QCoreApplication::processEvents();
  EXPECT_NE(list.outlineView().indexWidget(indexOf(many.front())), nullptr);
  EXPECT_EQ(list.outlineView().indexWidget(indexOf(many.back())), nullptr);

  list.outlineView().scrollToBottom();
  QCoreApplication::processEvents();  // the paint of the new rows asks for them
  QCoreApplication::processEvents();
  QWidget* last = list.outlineView().indexWidget(indexOf(many.back()));
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->isVisible());
  // A widget may exist and still be placed elsewhere, so its position is checked against the
  // visible area too.
  EXPECT_TRUE(list.outlineView().viewport()->rect().intersects(last->geometry()));
}

TEST_F(ActionListControllerTest, ClickingARowsTitleSelectsTheRow) {
  list.show();
  QVObjcActionContainer* row = list.containerForAtom(*note);
  // The click lands on a widget inside the row, not on the view itself, and still has to select
  // the row.
  QTest::mouseClick(row->titleView(), Qt::LeftButton);
  EXPECT_EQ(list.selectedAtoms(), (std::vector<QVActionAtom*>{note.get()}));
}

// Checks that one command keeps three places in step: the row's title is struck through, the atom
// records its children as hidden, and the view collapses the group.
TEST_F(ActionListControllerTest, DisablingThroughTheListFoldsTheRows) {
  list.selectAtoms({wrap.get(), note.get(), group.get()});
  list.disableActions();
  EXPECT_TRUE(list.containerForAtom(*wrap)->titleView()->isStruckThrough());
  EXPECT_FALSE(group->showChildren());
  EXPECT_FALSE(list.outlineView().isExpanded(indexOf(group)));
}

TEST_F(ActionListControllerTest, RenamingAMacroRefreshesEveryApplyMacroRow) {
  const ActionAtomPtr apply = atomWith(Id::runtimeApplyMacro);
  list.appendWithAtom(apply);
  // This pointer is used again after the rename, so the refresh has to refill the existing pop-up.
  // One macro in the cleaner means one entry.
  const QComboBox* macros = list.containerForAtom(*apply)->actionController()->popupButton();
  ASSERT_NE(macros, nullptr);
  ASSERT_EQ(macros->count(), 1);
  // Set through the macro row's own parameters, with no reload. The count has to stay at 1: the
  // entry is replaced, not added.
  list.containerForAtom(*macro)->parameters().setValue(Value(u"N"), QV9ParamKey::name);
  ASSERT_EQ(macros->count(), 1);
  EXPECT_EQ(macros->itemText(0), "N");
}

TEST_F(ActionListControllerTest, AChangeOfAppearanceRebuildsEveryRow) {
  QPointer<QWidget> before = list.outlineView().indexWidget(indexOf(find));
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::WindowText, Qt::white);
  // Changing the palette notifies the list, which has to drop the old row and provide a new one.
  // The old widget is gone only after the deferred deletion below.
  list.setPalette(dark);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(before, nullptr);
  EXPECT_NE(list.outlineView().indexWidget(indexOf(find)), nullptr);
}

// An empty cleaner says how to add actions, below its title row; the hint goes with the first action.
TEST_F(ActionListControllerTest, AnEmptyCleanerSaysHowToAddActions) {
  // The fixture's cleaner has actions, so there must be no hint before the empty cleaner is
  // loaded.
  EXPECT_TRUE(list.outlineView().emptyHint().isEmpty());
  CleanerRecordPtr empty = QV9Cleaner::make();
  empty->setCoreAction(QVActionAtom::make(Id::cleanerActions));
  list.loadCleaner(empty);
  list.resize(480, 300);
  list.show();
  QCoreApplication::processEvents();
  const QString hint = list.outlineView().emptyHint();
  EXPECT_TRUE(hint.contains("Double-click")) << hint.toStdString();
  EXPECT_TRUE(hint.contains("drag")) << hint.toStdString();
  // It is drawn: the empty area below the title row is no longer blank.
  const QImage image = list.outlineView().viewport()->grab().toImage();
  const QRect rootRow = list.outlineView().visualRect(list.model().index(0, 0));
  // A pixel near the bottom right corner serves as the background colour. The scan starts below
  // the title row, so the heading's own text cannot count, and it stops at the first pixel that
  // differs.
  const QColor blank = image.pixelColor(image.width() - 2, image.height() - 2);
  bool drawn = false;
  for (int y = rootRow.bottom() + 1; y < image.height() && !drawn; ++y) {
    for (int x = 0; x < image.width() && !drawn; ++x) drawn = image.pixelColor(x, y) != blank;
  }
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(saveScreenshot(list, "ActionListController-empty", QSize(480, 300)));
  list.appendWithAtom(atomWith(Id::textWrap));
  EXPECT_TRUE(list.outlineView().emptyHint().isEmpty());
}

TEST_F(ActionListControllerTest, Screenshot) {
  // Enabled and disabled rows, one-line rows, a container with children, a note and a comment.
  ActionAtomPtr repeat = atomWith(Id::runtimeRepeat, {{String(QV9ParamKey::count), Value(int64_t{3})}});
  repeat->setChildren({atomWith(u"text.quote"), atomWith(Id::textWrap)});
  ActionAtomPtr condition = atomWith(u"if.match.text", {{String(QV9ParamKey::find), Value(u"Dear")}});
  condition->setChildren({atomWith(u"line.sort")});
  // Disabled, with children and details both hidden, this action gives the picture its one-line
  // row.
  condition->setEnabled(false);
  condition->setShowChildren(false);
  condition->setShowDetails(false);
  ActionAtomPtr letterNote = atomWith(Id::runtimeUserNote, {{String(QV9ParamKey::text), Value(u"Tidy the letter before it goes out")}});
  wrap->setComment(u"Keep lines short for the mail client");
  // The leading "+" adds this text to the calculated title instead of replacing it.
  wrap->setCustomTitle(u"+ mail width");
  ActionAtomPtr root = QVActionAtom::make(Id::cleanerActions);
  root->setChildren({letterNote, group, repeat, condition, atomWith(u"text.copytoclip")});
  cleaner->setCoreAction(root);
  list.loadCleaner(cleaner);
  list.selectAtoms({repeat.get()});
  // Selecting a row may scroll the view, so it is put back to the top to keep the picture the same
  // each time.
  list.outlineView().scrollToTop();
  list.resize(520, 640);
  list.show();
  QCoreApplication::processEvents();  // the first paint asks for the rows in view
  QCoreApplication::processEvents();
  EXPECT_TRUE(saveScreenshot(list, "ActionListController", QSize(520, 640)));
}

}  // namespace
}  // namespace qv::cleaner_editor
