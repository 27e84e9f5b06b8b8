/*
 * Edits a small cleaner through the editor's palette, list, row widgets and commands, and checks
 * that the stored atoms, the selection, the undo history and the preview popover agree. The
 * fixture builds the cleaner and loads it into the editor; the tests then change it and read the
 * result back from the cleaner itself. An undo puts the old state back into the same cleaner, so
 * after one the atoms are fetched again by position instead of through the fixture's pointers. The
 * placement test stands apart: it feeds plain rectangles to the geometry function and needs no
 * editor.
 */
#include "cleaner_editor/CleanerEditorController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <functional>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "cleaner_editor/ActionCommentPopover.h"
#include "cleaner_editor/ActionListController.h"
#include "cleaner_editor/QVObjcActionContainer.h"
#include "cleaner_editor/CleanerPreviewController.h"
#include "cleaner_editor/PreviewPopoverPlacement.h"
#include "editor/textview/QVCoreTextView.h"
#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "engine/QVCleanerActionManager.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "library/GroupItem.h"
#include "platform/Log.h"
#include "platform/ValueDescription.h"
#include "support/DesktopActionRows.h"
#include "support/FakeEditWindow.h"
#include "support/LongCleaner.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"

namespace qv::cleaner_editor {
namespace {

namespace Id = QV9Identifier;

// Handed to the editor as a function. Its two tokens appear in the palette beside the built-in
// actions, and the multi-row test picks "Upper Case" from here by name.
Group sampleLibrary() {
  return Group(u"Library", u"##Library",
               {makeTokenItem(u"#SCRUB", u"Scrub", u"Removes stray spaces and blank lines."),
                makeTokenItem(u"#UPPER", u"Upper Case", u"Makes every letter a capital.")});
}

// An editor of the cleaner "Tidy Quotes": [Find, Group{Wrap, Quote}, Note].
class CleanerEditorControllerTest : public ::testing::Test {
 protected:
  // The action tree is complete before loadCleaner, so the editor starts with an empty history.
  // The tests rely on the positions set here: 0 is the find action, 1 the group with its two
  // children, 2 the note.
  void SetUp() override {
    cleaner->setName(u"Tidy Quotes");
    // A single double-quote character, the value that the undo tests expect to get back.
    find->setParamValue(Value(u"\""), QV9ParamKey::find);
    group->setChildren({catalogueAtom(Id::textWrap), catalogueAtom(Id::textQuote)});
    ActionAtomPtr note = catalogueAtom(Id::runtimeUserNote);
    note->setParamValue(Value(u"Straight quotes become single quotes."), QV9ParamKey::text);
    ActionAtomPtr root = QVActionAtom::make(Id::cleanerActions);
    root->setChildren({find, group, note});
    cleaner->setCoreAction(root);
    editor.loadCleaner(cleaner);
    editor.resize(760, 460);
  }
  ActionListController& list() { return editor.actionListController(); }
  // Goes through the cleaner on every call, so it gives the current atoms even after an undo.
  // Don't keep the returned reference across an undo or a redo.
  const ActionAtomList& topLevel() { return cleaner->coreAction()->children(); }
  // The last top-level atom is the new one only when the add went to the end: with nothing
  // selected, or with the last row selected, as an earlier add leaves it.
  ActionAtomPtr added() { return topLevel().back(); }
  // Fails the test if the editor doesn't answer for the command, but still returns the state, so
  // the caller's own checks run too.
  ui::ActionResponder::State validated(const char* command) {
    ui::ActionResponder::State state;
    EXPECT_TRUE(editor.validateCommand(QString::fromLatin1(command), state));
    return state;
  }

  // Members are made in the order of declaration and destroyed in reverse, so the editor goes
  // first, while the rows, the atoms and the cleaner it works on still exist.
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  // Takes a new atom from the shared action manager, so a parameter that a test doesn't set has
  // the catalogue's default.
  static ActionAtomPtr catalogueAtom(StringView identifier) {
    return QVCleanerActionManager::shared().newActionAtom(identifier);
  }

  ActionAtomPtr find = catalogueAtom(Id::find);
  ActionAtomPtr group = catalogueAtom(Id::runtimeGroup);
  DesktopActionRows rows;  // real rows, made before the editor
  CleanerEditorController editor{nullptr, sampleLibrary};
};

// Runs each case on the same editor. Every add leaves its atom selected at the end of the list, so
// the next one follows it and added() finds it.
TEST_F(CleanerEditorControllerTest, NewFindActionsTakeTheSearchPreferencesOnlyWhenAsked) {
  struct Case {
    bool usePreferences, matchCase, matchLines;
    bool expectedMatchCase;
    const char16_t* expectedOptions;
  };
  // The last case expects "m", which is also the default, so it is the second case, with line
  // matching off and an empty option string, that proves the options come from the preference.
  const Case cases[] = {
      {false, true, false, false, u"m"},  // the catalogue's defaults
      {true, true, false, true, u""},
      {true, false, true, false, u"m"},
  };
  for (const Case& test : cases) {
    QVPreferences::setObject(Value(test.usePreferences), QVPrefKey::SearchUsePrefForFindAction);
    QVPreferences::setObject(Value(test.matchCase), QVPrefKey::SearchMatchCase);
    QVPreferences::setObject(Value(test.matchLines), QVPrefKey::SearchMatchLines);
    editor.addActions({ActionInfo::make(Id::findRegex)});  // made as a "find" atom
    EXPECT_EQ(added()->identifier(), Id::find);
    EXPECT_EQ(added()->boolParamWithKey(QV9ParamKey::matchCase), test.expectedMatchCase);
    EXPECT_EQ(added()->stringParamWithKey(QV9ParamKey::regexOptions), test.expectedOptions);
  }
  // The switch is on here, so a missing matchCase on the wrap atom comes from its kind and not
  // from the preference being off.
  QVPreferences::setObject(Value(true), QVPrefKey::SearchUsePrefForFindAction);
  editor.addActions({ActionInfo::make(Id::textWrap)});
  EXPECT_FALSE(added()->paramValueForKey(QV9ParamKey::matchCase));  // only find actions take them
}

TEST_F(CleanerEditorControllerTest, PaletteRowsAreAppendedInOrderWithCleanerRowsNamingTheirToken) {
  // A palette row that stands for a cleaner: its value names the action that applies cleaners, and
  // the token says which cleaner that is.
  ActionInfo scrub;
  scrub.type = ActionInfo::DataType::cleaner;
  scrub.value = String(Id::applyCleanerStatic);
  scrub.cleanerToken = u"#SCRUB";
  scrub.name = u"Scrub";
  editor.addActions({ActionInfo::make(Id::textWrap), scrub});
  // Three actions from the fixture plus two new ones. Nothing was selected, so the new ones land
  // at 3 and 4.
  ASSERT_EQ(topLevel().size(), 5u);
  EXPECT_EQ(topLevel()[3]->identifier(), Id::textWrap);
  EXPECT_EQ(added()->identifier(), Id::applyCleanerStatic);
  // The parameter holds the token "#SCRUB", not the display name "Scrub".
  EXPECT_EQ(added()->stringParamWithKey(QV9ParamKey::cleanerName), u"#SCRUB");
  // Of the two added rows only the last ends up selected.
  EXPECT_EQ(list().selectedAtoms(), std::vector<QVActionAtom*>{added().get()});
}

// Three palette rows chosen together and added with Return go after the selected row, in the
// palette's order, and the third is left selected.
TEST_F(CleanerEditorControllerTest, SeveralPaletteRowsAddedAtOnceFollowTheSelectedRow) {
  editor.show();
  // The clicks below aim at positions in the table, so the window must be laid out and on the
  // screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  // Selects position 0, so the three new actions belong at 1 to 3, ahead of the group and the
  // note.
  list().selectAtoms({find.get()});
  ActionSourceList& palette = editor.sourceListController();
  QTableView& table = *palette.table();
  for (StringView name : {u"Wrap Lines", u"Sort Lines", u"Upper Case"}) {
    // The index in the filtered list is also the table's row number, which is how a name leads to
    // a place to click.
    const auto& rows = palette.filteredList();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ActionInfo& info) { return info.name == name; });
    ASSERT_NE(row, rows.end());
    const QModelIndex index = table.model()->index(static_cast<int>(row - rows.begin()), 0);
    // A row outside the viewport has no point there to click, so it is scrolled into view before
    // its rectangle is asked for.
    table.scrollTo(index);
    // With Control held, a click adds to the selection; a plain click would leave only the last of
    // the three chosen.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier, table.visualRect(index).center());
  }
  table.setFocus();
  QTest::keyClick(&table, Qt::Key_Return);
  ASSERT_EQ(topLevel().size(), 6u);
  std::vector<String> identifiers;
  for (size_t i = 1; i <= 3; ++i) identifiers.push_back(topLevel()[i]->identifier());
  // "Upper Case" comes from the sample library, so it arrives as an action that applies a cleaner,
  // while the other two are actions in their own right.
  EXPECT_EQ(identifiers, (std::vector<String>{u"text.wrap", u"line.sort", u"applycleaner.static"}));
  EXPECT_EQ(list().selectedAtoms(), std::vector<QVActionAtom*>{topLevel()[3].get()});
}

// The Develop menu's dump: a heading, then one line per top-level action with its stored form.
TEST_F(CleanerEditorControllerTest, DumpsTheTopLevelActionsToTheLog) {
  ui::ActionResponder::State state = validated("dumpToConsole");
  EXPECT_TRUE(state.enabled);
  // Capturing starts after the validation, so only what the command itself logs is counted: the
  // heading and three actions, four lines.
  platform::Log::Capture log;
  editor.performCommand(QStringLiteral("dumpToConsole"));
  const std::vector<std::string> lines = log.systemLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "cleaner dump:");
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i + 1], toUtf8(platform::describeValue(Value(topLevel()[i]->dictionary())))) << i;
  }
  EXPECT_NE(lines[2].find("text.wrap"), std::string::npos);  // a container's line holds its children
}

// Follows one deletion through undo and redo, checking after each move that the toolbar segments
// and the menu commands tell the same story.
TEST_F(CleanerEditorControllerTest, UndoAndRedoOfferOnlyTheSteps) {
  EXPECT_FALSE(editor.undoSegment().isEnabled());
  EXPECT_FALSE(editor.redoSegment().isEnabled());
  ui::ActionResponder::State undo = validated("undo");
  EXPECT_FALSE(undo.enabled);
  EXPECT_FALSE(undo.title);  // a disabled item keeps its title
  EXPECT_FALSE(validated("redo").enabled);
  ui::ActionResponder::State other;
  EXPECT_FALSE(editor.validateCommand(QStringLiteral("copy"), other));  // left to other responders

  list().selectAtoms({find.get()});
  list().deleteSelection();
  EXPECT_TRUE(editor.undoSegment().isEnabled());
  EXPECT_EQ(validated("undo").title, QStringLiteral("Undo Delete"));
  // Segment 0 is undo and segment 1 is redo. Any other index must leave the history as it is,
  // which the call with 2 checks.
  editor.historyButtonClicked(0);
  EXPECT_FALSE(editor.undoSegment().isEnabled());
  EXPECT_TRUE(editor.redoSegment().isEnabled());
  EXPECT_EQ(validated("redo").title, QStringLiteral("Redo Delete"));
  editor.historyButtonClicked(2);  // no such segment
  EXPECT_TRUE(editor.redoSegment().isEnabled());
  editor.historyButtonClicked(1);
  // The redo has deleted the find action again, so two of the three actions remain.
  EXPECT_EQ(topLevel().size(), 2u);
}

// Rebuilding the rows after an undo sets values in many fields. If one of those were taken for an
// edit, it would become a new step and the redo would be lost, so the test uses a cleaner with
// many kinds of row.
TEST_F(CleanerEditorControllerTest, UndoKeepsTheStepForRedoWhileEveryKindOfRowIsRebuilt) {
  CleanerRecordPtr longCleaner = test::makeLongCleaner();
  editor.resize(760, 2400);  // every row made, as a user scrolling through the list makes them
  editor.show();
  editor.loadCleaner(longCleaner);
  QApplication::processEvents();
  // Looks the atom up at the time of the call. A pointer kept from an earlier case would be stale
  // after its undo.
  const auto row = [&](size_t index) { return longCleaner->coreAction()->children()[index].get(); };
  const auto disable = [&] { list().disableActions(); };
  const auto remove = [&] { list().deleteSelection(); };
  const struct {
    const char* step;
    std::function<void()> edit;
  } cases[] = {{"Disable", disable}, {"Delete", remove}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.step);
    // The serialized cleaner, taken before and after the edit, is what undo and redo must
    // reproduce exactly.
    const std::string before = longCleaner->data();
    list().selectAtoms({row(3)});
    test.edit();
    const std::string after = longCleaner->data();
    editor.undo();
    // Lets work that the undo left in the event queue run first, so a stray step recorded by it
    // would be seen by the checks below.
    QApplication::processEvents();
    // Compared inside EXPECT_TRUE, so a failure doesn't print two long serialized cleaners.
    EXPECT_TRUE(longCleaner->data() == before);
    EXPECT_FALSE(editor.undoStack().canUndo());
    EXPECT_EQ(validated("redo").title, QStringLiteral("Redo ") + QLatin1String(test.step));
    EXPECT_TRUE(editor.redoSegment().isEnabled());
    editor.redo();
    QApplication::processEvents();
    EXPECT_TRUE(longCleaner->data() == after);
    EXPECT_EQ(validated("undo").title, QStringLiteral("Undo ") + QLatin1String(test.step));
    // Returns to the starting state, so the next case also begins with nothing to undo.
    editor.undo();
    QApplication::processEvents();
  }
}

// Makes two steps with a rename between them. The first undo goes back to just before the
// deletion, with the find action disabled and the name "Renamed"; the second goes back to before
// the disabling, when the name was "Tidy Quotes".
TEST_F(CleanerEditorControllerTest, UndoPutsTheWholeCleanerBackIntoTheSameObject) {
  list().selectAtoms({find.get()});
  list().disableActions();
  cleaner->setName(u"Renamed");  // a rename elsewhere is part of the state a step keeps
  list().selectAtoms({group.get()});
  list().deleteSelection();
  QSignalSpy names(&editor, &CleanerEditorController::nameChanged);

  editor.undo();
  EXPECT_EQ(editor.editCleaner(), cleaner);  // the library's object, which it saves
  ASSERT_EQ(topLevel().size(), 3u);
  EXPECT_EQ(topLevel()[1]->identifier(), Id::runtimeGroup);
  EXPECT_EQ(topLevel()[1]->children().size(), 2u);
  EXPECT_EQ(list().tree().root(), cleaner->coreAction());
  // The selection comes back as well, and points to the restored group, not to the atom that was
  // deleted.
  EXPECT_EQ(list().selectedAtoms(), std::vector<QVActionAtom*>{topLevel()[1].get()});
  // The undo announces the name once, although it was "Renamed" both before and after.
  EXPECT_EQ(names.count(), 1);

  editor.undo();
  EXPECT_TRUE(topLevel()[0]->enabled());
  EXPECT_EQ(cleaner->name(), u"Tidy Quotes");
  EXPECT_EQ(editor.name(), QStringLiteral("Tidy Quotes"));
  // The redo brings back the state that the second undo left, so the rename returns with the
  // disabled action.
  editor.redo();
  EXPECT_FALSE(topLevel()[0]->enabled());
  EXPECT_EQ(cleaner->name(), u"Renamed");
}

TEST_F(CleanerEditorControllerTest, EditsOfOneParameterFieldAreOneStep) {
  // The announcement has to come before the value is set, because the step keeps the state from
  // before the change.
  list().parameterWillChangeForItem(*find, QV9ParamKey::find);
  find->setParamValue(Value(u"'"), QV9ParamKey::find);
  list().parameterWillChangeForItem(*find, QV9ParamKey::find);
  find->setParamValue(Value(u"''"), QV9ParamKey::find);
  list().parameterWillChangeForItem(*find, QV9ParamKey::replace);
  // Two changes of the find field in a row share one step, and the change of field to replace
  // begins a second, so three announcements give two steps.
  EXPECT_EQ(editor.undoStack().undoStack().size(), 2u);
  editor.undo();
  editor.undo();
  // The first undo leads back to two single quotes, the value when the second step began; the
  // second skips the single quote in between and restores the double quote.
  EXPECT_EQ(topLevel()[0]->stringParamWithKey(QV9ParamKey::find), u"\"");
}

TEST_F(CleanerEditorControllerTest, TypingIntoARowsFieldIsOneStepThatUndoRevertsWhole) {
  editor.show();
  QTextEdit* noteField = nullptr;
  // The list holds several text fields, so the note's is recognized by its contents.
  for (QTextEdit* field : list().findChildren<QTextEdit*>()) {
    if (field->toPlainText() == QStringLiteral("Straight quotes become single quotes.")) noteField = field;
  }
  ASSERT_NE(noteField, nullptr);
  noteField->setFocus();
  // Typing goes in at the cursor, which must be at the end for the new words to follow the old
  // ones.
  noteField->moveCursor(QTextCursor::End);
  QTest::keyClicks(noteField, " Always.");
  EXPECT_EQ(topLevel()[2]->stringParamWithKey(QV9ParamKey::text), u"Straight quotes become single quotes. Always.");
  // Eight keystrokes, one step: they all change the same parameter of the same atom.
  EXPECT_EQ(editor.undoStack().undoStack().size(), 1u);
  editor.undo();
  EXPECT_EQ(topLevel()[2]->stringParamWithKey(QV9ParamKey::text), u"Straight quotes become single quotes.");
}

TEST_F(CleanerEditorControllerTest, ARowsEnableSwitchIsAStep) {
  QWidget* row = list().outlineView().indexWidget(list().model().indexOf(*find));
  ASSERT_NE(row, nullptr);
  QCheckBox* enableSwitch = nullptr;
  for (QCheckBox* box : row->findChildren<QCheckBox*>()) {
    if (box->text().isEmpty()) enableSwitch = box;  // the parameters' check boxes have titles
  }
  ASSERT_NE(enableSwitch, nullptr);
  enableSwitch->click();
  // Until something is undone, the fixture's pointer is still the atom in the list. After the undo
  // below, the state is read by position.
  EXPECT_FALSE(find->enabled());
  EXPECT_EQ(validated("undo").title, QStringLiteral("Undo Disable"));
  editor.undo();
  EXPECT_TRUE(topLevel()[0]->enabled());
}

TEST_F(CleanerEditorControllerTest, AChangedCommentIsAStep) {
  editor.show();
  QVObjcActionContainer* row = list().containerForAtom(*find);
  ASSERT_NE(row, nullptr);
  // The popover exists only once a comment has been edited, so it can't be fetched before this
  // call.
  row->editComment();
  ASSERT_NE(row->actionPopover(), nullptr);
  ActionCommentPopover& popover = *row->actionPopover();
  // Hiding is what commits the popover's fields.
  popover.hide();  // unchanged: no step
  EXPECT_FALSE(editor.undoStack().canUndo());
  row->editComment();
  // The reference from the first opening is used again, so this relies on the row keeping one
  // popover.
  popover.customTitleField().setText(QStringLiteral("Quotes"));
  popover.hide();
  EXPECT_EQ(find->customTitle(), u"Quotes");
  EXPECT_EQ(validated("undo").title, QStringLiteral("Undo Change Comment"));
  editor.undo();
  EXPECT_EQ(topLevel()[0]->customTitle(), u"");
}

TEST_F(CleanerEditorControllerTest, LoadingACleanerEmptiesTheHistoryAndAnnouncesTheName) {
  list().selectAtoms({find.get()});
  list().deleteSelection();
  QSignalSpy names(&editor, &CleanerEditorController::nameChanged);
  // A null cleaner is ignored: the current one stays loaded, its history is kept and no name is
  // announced.
  editor.loadCleaner(nullptr);
  EXPECT_EQ(editor.editCleaner(), cleaner);
  EXPECT_TRUE(editor.undoStack().canUndo());
  EXPECT_EQ(names.count(), 0);

  CleanerRecordPtr other = QV9Cleaner::make();
  other->setName(u"Other");
  editor.loadCleaner(other);
  EXPECT_EQ(editor.name(), QStringLiteral("Other"));
  EXPECT_FALSE(editor.undoStack().canUndo());
  EXPECT_FALSE(editor.undoSegment().isEnabled());
  EXPECT_EQ(list().tree().root(), other->coreAction());
  other->setName(u"Renamed");
  editor.nameDidChange();
  // One signal from loading and one from nameDidChange. Setting the name on the cleaner sends none
  // by itself, so whoever renames it must call nameDidChange.
  EXPECT_EQ(names.count(), 2);
  EXPECT_EQ(editor.nameButton().text(), QStringLiteral("Renamed"));
}

// Calling preview shows the popover when it is hidden and hides it when it shows, so the calls
// below come in pairs, and the last showing is ended by hiding the editor.
TEST_F(CleanerEditorControllerTest, ThePreviewShowsBesideTheListAndFollowsTheEdits) {
  test::ScopedServices services;
  test::FakeEditWindow notes("Notes", "say \"hi\"");
  notes.show();
  EXPECT_EQ(editor.toolbarItemIdentifiers(), std::vector<String>{u"PreviewItem"});
  // The page in the library window at its default size, and at its least.
  for (const QSize page : {QSize(740, 540), QSize(500, 360)}) {
    SCOPED_TRACE(page.width());
    editor.resize(page);
    editor.show();
    editor.preview(nullptr);
    EXPECT_TRUE(editor.previewPopover().isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // the rows stay clickable
    // The rows stay in view from end to end: collapse arrows, Edit buttons and all.
    const QWidget& listView = list();
    // The popover is a window of its own, so the list's rectangle is moved to screen coordinates
    // before the two are compared.
    EXPECT_FALSE(editor.previewPopover().frameGeometry().intersects(QRect(listView.mapToGlobal(QPoint(0, 0)), listView.size())));
    editor.preview(nullptr);
  }
  editor.preview(nullptr);
  EXPECT_EQ(editor.previewController().testCleaner(), cleaner);
  const auto results = [&] { return editor.previewController().resultsTextView().toPlainText(); };
  // The text appears only after a delay, so the test waits for it instead of reading at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !results().isEmpty(); }));
  // The find action has no single quote as its replacement yet. This makes sure that the match
  // after the edit is due to the edit.
  EXPECT_FALSE(results().contains(QStringLiteral("'hi'")));

  // An edit of a row reruns the preview while it shows.
  QVObjcActionContainer* row = list().containerForAtom(*find);
  ASSERT_NE(row, nullptr);
  // Sets the value through the row's parameters, as a field does. That route tells the editor
  // about the change and so reruns the preview.
  row->parameters().setValue(Value(u"'"), QV9ParamKey::replace);
  EXPECT_TRUE(QTest::qWaitFor([&] { return results().contains(QStringLiteral("say 'hi'")); }));

  editor.preview(nullptr);
  EXPECT_FALSE(editor.previewPopover().isVisible());
  editor.preview(nullptr);
  editor.hide();  // the page is left
  EXPECT_FALSE(editor.previewPopover().isVisible());
}

TEST(PreviewPopoverPlacement, GoesBesideTheListAndNeverOverIt) {
  const QRect wideScreen(0, 0, 1920, 1080);
  // The rectangles are x, y, width, height. In the second case the window ends at 100 + 960 =
  // 1060, where the popover starts, and 370 is half of the editor area's 740. In the third, half
  // of 700 would be 350, but 360 is expected. In the last the list fills the screen, so the
  // popover starts at 800, past the screen's edge, rather than cover the list.
  const struct {
    const char* name;
    QRect screen, window, editorArea, list;
    QRect expected;
  } cases[] = {
      {"a wide palette: over it", wideScreen, {100, 100, 1300, 700}, {100, 150, 1300, 600}, {100, 150, 900, 600},
       {1000, 150, 400, 600}},
      {"a narrow palette: beside the window on the right", wideScreen, {100, 100, 960, 600}, {320, 150, 740, 520},
       {320, 150, 520, 520}, {1060, 150, 370, 520}},
      {"at the screen's right edge: beside the window on the left", wideScreen, {1000, 100, 920, 600},
       {1220, 150, 700, 520}, {1220, 150, 480, 520}, {640, 150, 360, 520}},
      {"a screen the window nearly fills: over the palette and past the window", {0, 0, 1280, 800},
       {100, 50, 960, 600}, {320, 100, 740, 520}, {320, 100, 520, 520}, {840, 100, 370, 520}},
      {"no room on the right: over the outline left of the list", {0, 0, 1280, 800}, {320, 50, 960, 600},
       {700, 100, 580, 520}, {700, 100, 360, 520}, {340, 100, 360, 520}},
      {"no room anywhere: the wider side, narrower", {0, 0, 800, 600}, {0, 0, 760, 600}, {220, 40, 540, 520},
       {220, 40, 320, 520}, {540, 40, 260, 520}},
      {"a list as wide as the screen: the palette", {0, 0, 800, 600}, {-220, 0, 1240, 600}, {0, 40, 1020, 520},
       {0, 40, 800, 520}, {800, 40, 220, 520}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const QRect placed = previewPopoverGeometry(test.window, test.editorArea, test.list, test.screen);
    EXPECT_EQ(placed, test.expected);
    // Holds in every case, whatever the room. Rectangles that only touch don't intersect: a list
    // from 100 with width 900 ends at pixel 999, and the popover may start at 1000.
    EXPECT_FALSE(placed.intersects(test.list));
  }
}

TEST_F(CleanerEditorControllerTest, ScreenshotsOfALongCleanerAndOfItsPreviewBesideTheList) {
  test::ScopedServices services;
  // Must come before the long cleaner is loaded and shown, since one of its actions looks up a
  // built-in cleaner.
  services.startBuiltinEngine();  // the cleaner applies a built-in one
  editor.loadCleaner(test::makeLongCleaner());
  editor.resize(760, 700);
  editor.show();
  QApplication::processEvents();
  EXPECT_TRUE(saveScreenshot(editor, "CleanerEditorController-LongCleaner", QSize(760, 700)));

  // The fixture's cleaner: the preview shows what it does to the front window's quotes.
  find->setParamValue(Value(u"'"), QV9ParamKey::replace);
  // Loaded again after its replacement was set, so the rows and the preview both start from the
  // new value.
  editor.loadCleaner(cleaner);
  test::FakeEditWindow notes("notes.txt", "She said \"hello\" and left.\n\"Quotes\" everywhere.");
  notes.show();
  editor.resize(740, 540);  // the page in the library window at its default size
  editor.show();
  QApplication::processEvents();
  editor.togglePreview();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.previewController().resultsTextView().toPlainText().isEmpty(); }));
  // The popover is a window of its own: both are painted where they show on the screen.
  const QRect page(editor.mapToGlobal(QPoint(0, 0)), editor.size());
  const QRect popover = editor.previewPopover().frameGeometry();
  // The popover may lie on either side of the page, so the picture covers both, and its top-left
  // corner is subtracted from each position when painting.
  const QRect both = page.united(popover);
  QPixmap shot(both.size());
  // The union can include areas that neither window covers; without a fill their pixels would be
  // undefined.
  shot.fill(Qt::darkGray);
  QPainter painter(&shot);
  painter.drawPixmap(page.topLeft() - both.topLeft(), editor.grab());
  painter.drawPixmap(popover.topLeft() - both.topLeft(), editor.previewPopover().grab());
  // The painter must let go of the pixmap before it is saved.
  painter.end();
  EXPECT_TRUE(shot.save(QDir(QStringLiteral(QV_SCREENSHOT_DIR)).filePath("CleanerEditorController-PreviewBesideList.png")));
  editor.togglePreview();
}

TEST_F(CleanerEditorControllerTest, Screenshot) {
  // Taken before the replacement is set and the preview opened, so it shows the editor alone.
  EXPECT_TRUE(saveScreenshot(editor, "CleanerEditorController", QSize(760, 460)));

  test::ScopedServices services;
  find->setParamValue(Value(u"'"), QV9ParamKey::replace);
  // The last argument makes this the workspace window. It is the only window open, so the preview
  // takes its text.
  test::FakeEditWindow notes("Clipboard", "She said \"hello\" and left.\n\"Quotes\" everywhere.", true);
  notes.show();
  editor.show();
  editor.togglePreview();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.previewController().resultsTextView().toPlainText().isEmpty(); }));
  EXPECT_TRUE(saveScreenshot(editor.previewPopover(), "CleanerEditorControllerPreview",
                             editor.previewPopover().size()));
  editor.togglePreview();
}

}  // namespace
}  // namespace qv::cleaner_editor
