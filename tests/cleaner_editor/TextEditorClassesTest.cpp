// The editors of the text and line actions and of the named and runtime actions, each made by the
// desktop factory from the catalogue's class and layout and driven through a fake row.
#include "cleaner_editor/TextEditorClasses.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "cleaner_editor/ActionListController.h"
#include "cleaner_editor/ActionTitleLabel.h"
#include "cleaner_editor/CleanerEditorUIFactory.h"
#include "cleaner_editor/DesktopCleanerEditorUIFactory.h"
#include "cleaner_editor/QVObjcActionContainer.h"
#include "cleaner_editor/QVApplyCleanerAction.h"
#include "cleaner_editor/QVApplyMacroAction.h"
#include "cleaner_editor/QVDefineListAction.h"
#include "cleaner_editor/QVLinesActionUI.h"
#include "cleaner_editor/QVNamedBaseAction.h"
#include "cleaner_editor/QVPerformServiceActionUI.h"
#include "cleaner_editor/QVRunWorkflowAction.h"
#include "cleaner_editor/QVSubstringAction.h"
#include "cleaner_editor/QVTagTextAction.h"
#include "cleaner_editor/WorkflowFolder.h"
#include "client/QVClient.h"
#include "engine/QVCleanerActionManager.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "support/FakeActionRow.h"
#include "support/Screenshot.h"
#include "support/ScopedServices.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

CleanerEditorUIFactory& factory() {
  // The function given here makes no containers, because these tests put each editor on a
  // FakeActionRow instead of in a real row. One factory serves all tests.
  static CleanerEditorUIFactory shared([](CleanerActionContainerKind) { return std::unique_ptr<CleanerActionContainer>(); });
  // The comma expression registers the classes and yields true. As the initializer of a static it
  // runs at the first call only, so later calls do not register again. The cast to void below
  // quiets the warning about an unused variable.
  static const bool registered = (addTextEditorClasses(shared), true);
  (void)registered;
  return shared;
}

// An atom of catalogue key `key` (optionally with `parameters` set over the defaults), its row, and
// its editor made as the desktop makes it.
template <class Editor = QVCleanerAction>
struct Edited {
  // The parameters are set before the layout is looked up and the editor made, so the editor
  // starts from the finished atom.
  explicit Edited(StringView key, const Value::Dictionary& parameters = {})
      : atom(QVCleanerActionManager::shared().newActionAtom(key)), row(atom) {
    for (const auto& [name, value] : parameters) atom->setParamValue(value, name);
    const CleanerActionEditorLayout layout = QVCleanerActionManager::shared().editorLayout(*atom);
    // The factory's pointer is released into `made`, which owns the editor from here on. `editor`
    // only looks at the same object as the class under test and is null when the factory made
    // another class; isMadeAs relies on that.
    made.reset(dynamic_cast<QVCleanerAction*>(factory().makeEditor(layout.editorClass, layout.nibName).release()));
    editor = dynamic_cast<Editor*>(made.get());
  }
  // Loads the view; the row's lists must be set first.
  Editor& loaded() {
    // The delegate comes before the view, since loading takes the lists and values from the row.
    // Tests that only need a title set the delegate themselves and skip loading.
    editor->setDelegate(&row);
    editor->loadView();
    return *editor;
  }
  template <class Control>
  Control* control(StringView key) const {
    // Each control has its parameter key as object name, so "start" finds the spin box for the
    // start position. The word template is needed because the type of `editor` depends on Editor.
    return editor->template findChild<Control*>(ui::toQString(key));
  }

  ActionAtomPtr atom;
  // The order of these members matters: the row is built from the atom, and the editor, declared
  // after both, is destroyed before the row it has as delegate.
  FakeActionRow row;
  std::unique_ptr<QVCleanerAction> made;
  Editor* editor = nullptr;
};

template <class Editor>
bool isMadeAs(StringView key) {
  Edited<Editor> edited(key);
  // The cast in Edited also accepts derived classes, so this asks whether the editor can serve as
  // Editor. The null check must stay in front, and the nib name must have come through from the
  // layout unchanged.
  return edited.editor != nullptr && edited.made->nibName() == QVCleanerActionManager::shared().editorLayout(*edited.atom).nibName;
}

// Several keys share an editor class, such as group and macro, or the two cleaner actions. Each
// key is still checked, since each has its own entry in the catalogue.
TEST(TextEditorClasses, TheFactoryMakesEachCatalogueEditorFromItsLayout) {
  EXPECT_TRUE(isMadeAs<QVLinesActionUI>(u"line.addto"));
  EXPECT_TRUE(isMadeAs<QVLinesActionUI>(u"line.removefrom"));
  EXPECT_TRUE(isMadeAs<QVSubstringAction>(u"text.substring"));
  EXPECT_TRUE(isMadeAs<QVTagTextAction>(u"text.tag"));
  EXPECT_TRUE(isMadeAs<QVNamedBaseAction>(u"runtime.group"));
  EXPECT_TRUE(isMadeAs<QVNamedBaseAction>(u"runtime.macro"));
  EXPECT_TRUE(isMadeAs<QVApplyMacroAction>(u"runtime.applymacro"));
  EXPECT_TRUE(isMadeAs<QVApplyCleanerAction>(u"applycleaner"));
  EXPECT_TRUE(isMadeAs<QVApplyCleanerAction>(u"applycleaner.static"));
  EXPECT_TRUE(isMadeAs<QVRunWorkflowAction>(u"runtime.workflow"));
  EXPECT_TRUE(isMadeAs<QVPerformServiceActionUI>(u"text.performservice"));
  EXPECT_TRUE(isMadeAs<QVDefineListAction>(u"runtime.definelist"));
}

TEST(QVLinesActionUI, TitleNamesTheSideOfTheLine) {
  // A missing option reads as 0, the prefix. An option outside 0 and 1 names no side and leaves
  // both blanks around it, hence the double space in "Add  to lines".
  const std::vector<std::pair<std::optional<int64_t>, StringView>> cases{
      {0, u"Add Prefix to lines"}, {1, u"Add Suffix to lines"}, {2, u"Add  to lines"}, {std::nullopt, u"Add Prefix to lines"}};
  for (const auto& [option, title] : cases) {
    Edited<QVLinesActionUI> lines(u"line.addto");
    // An empty optional removes the parameter, which is not the same as storing 0, though the
    // title must come out alike.
    lines.atom->setParamValue(option ? std::optional<Value>(Value(*option)) : std::nullopt, u"option");
    lines.editor->setDelegate(&lines.row);
    EXPECT_EQ(lines.editor->calculateTitle(), title) << option.value_or(-1);
  }
  Edited<QVLinesActionUI> remove(u"line.removefrom", {{u"option", Value(int64_t{1})}});
  remove.editor->setDelegate(&remove.row);
  EXPECT_EQ(remove.editor->calculateTitle(), u"Remove Suffix from lines");
}

TEST(QVLinesActionUI, ChoosingTheEndOfLinesStoresOptionOne) {
  Edited<QVLinesActionUI> lines(u"line.addto");
  QComboBox* side = lines.loaded().findChild<QComboBox*>("option");
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->currentIndex(), 0);
  // Emitting activated stands for a choice by the user. The signal carries the index, and that
  // index is what gets stored: item 1 gives option 1 and so "Suffix".
  emit side->activated(1);
  EXPECT_EQ(lines.atom->paramValueForKey(u"option")->integerValue(), 1);
  EXPECT_EQ(lines.editor->calculateTitle(), u"Add Suffix to lines");
}

TEST(QVSubstringAction, ShowsTheStartPositionOnlyForTheCommandThatUsesIt) {
  // Only the integer 2 shows the field. The text "2" does not count as that command, and a missing
  // command hides the field as well.
  const std::vector<std::pair<std::optional<Value>, bool>> cases{
      {Value(int64_t{2}), false}, {Value(int64_t{0}), true}, {Value(int64_t{1}), true}, {std::nullopt, true}, {Value(u"2"), true}};
  for (const auto& [command, hidden] : cases) {
    SCOPED_TRACE(command ? toUtf8(command->stringValue()) : "missing");
    Edited<QVSubstringAction> substring(u"text.substring");
    substring.atom->setParamValue(command, u"cmd");
    substring.loaded();
    EXPECT_EQ(substring.editor->hidePosition(), hidden);
    // The control is checked beside the property, so a view that does not follow the property is
    // noticed too.
    EXPECT_EQ(substring.control<QSpinBox>(u"start")->isHidden(), hidden);
  }
}

TEST(QVSubstringAction, SwitchingTheCommandShowsAndHidesTheStartPosition) {
  Edited<QVSubstringAction> substring(u"text.substring");
  substring.loaded();
  QSignalSpy spy(substring.editor, &QVSubstringAction::hidePositionChanged);
  QComboBox* command = substring.control<QComboBox>(u"cmd");
  emit command->activated(2);
  EXPECT_FALSE(substring.editor->hidePosition());
  EXPECT_FALSE(substring.control<QSpinBox>(u"start")->isHidden());
  // This write does not come from the combo box, yet the editor must notice it, because it listens
  // to the parameter and not to the control.
  substring.row.parameters().setValue(Value(int64_t{1}), u"cmd");  // e.g. an undo
  EXPECT_TRUE(substring.editor->hidePosition());
  // The property changed twice, to shown and back to hidden, and each change was announced once.
  EXPECT_EQ(spy.count(), 2);
}

struct NamedRowTest : testing::Test {
  // The preference is kept in a store that all tests share. Removing it in the destructor also
  // covers a test that an ASSERT ended early.
  ~NamedRowTest() override { QVPreferences::removeObjectForKey(QVPrefKey::CCEditorShowIDs); }
};

TEST_F(NamedRowTest, NewMacroTitleEndsInABlankOrShowsItsIdWhenAsked) {
  Edited<QVNamedBaseAction> macro(u"runtime.macro");
  macro.loaded();
  const String uuid = macro.atom->stringParamWithKey(u"uuid");
  // The expected title below is built from this uuid, so the atom must have an id of its own and
  // not the bare "##".
  ASSERT_NE(uuid, u"##");
  EXPECT_EQ(macro.editor->calculateTitle(), u"Macro: Macro Name ");
  QVPreferences::setBool(true, QVPrefKey::CCEditorShowIDs);
  // The preference is read whenever the title is worked out, so switching it needs no reload of
  // the editor.
  EXPECT_EQ(macro.editor->calculateTitle(), u"Macro: Macro Name - (" + uuid + u")");
}

TEST_F(NamedRowTest, EditRenamesThroughTheNameFieldAndDoneEndsIt) {
  Edited<QVNamedBaseAction> group(u"runtime.group");
  group.loaded();
  QLineEdit* name = group.editor->nameField();
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(name->isHidden());
  // No title of its own means that the row keeps its usual one; the editor only replaces it with
  // "Done" while the name is being edited.
  EXPECT_EQ(group.editor->editButtonTitle(), std::nullopt);

  group.editor->editAction();
  EXPECT_FALSE(name->isHidden());
  EXPECT_FALSE(name->isReadOnly());
  EXPECT_EQ(group.editor->editButtonTitle(), std::optional<String>(u"Done"));
  // During editing the name stands in the field, so the title keeps just the part before it and
  // the name is not shown twice.
  EXPECT_EQ(group.editor->calculateTitle(), u"Group: ");
  EXPECT_EQ(group.row.titleChanges, 1);

  name->clear();
  QTest::keyClicks(name, "Headings");
  // The name is stored while it is typed. Done merely hides the field and brings back the full
  // title.
  EXPECT_EQ(group.atom->stringParamWithKey(u"name"), u"Headings");
  group.editor->editAction();
  EXPECT_TRUE(name->isHidden());
  EXPECT_EQ(group.editor->editButtonTitle(), std::nullopt);
  EXPECT_EQ(group.editor->calculateTitle(), u"Group: Headings ");
  // The count went up by one for starting and by one for ending. Typing eight letters in between
  // did not ask for a new title.
  EXPECT_EQ(group.row.titleChanges, 2);
}

TEST(QVApplyMacroAction, PopupListsTheMacrosByNameAndStoresTheChosenUuid) {
  Edited<QVApplyMacroAction> apply(u"runtime.applymacro", {{u"uuid", Value(u"u2")}});
  // The fake row plays the part of the list that knows the macros. It must be filled before
  // loaded(), which is when the popup reads it.
  apply.row.macros = {{u"Clean quotes", u"u1"}, {u"Fix dashes", u"u2"}};
  QComboBox* popup = apply.loaded().popupButton();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->count(), 2);
  EXPECT_EQ(popup->itemData(0).toString(), "u1");
  // The atom holds "u2", so the second macro is selected: the popup shows names but matches by the
  // uuid kept as item data.
  EXPECT_EQ(popup->currentText(), "Fix dashes");

  emit popup->activated(0);
  EXPECT_EQ(apply.atom->stringParamWithKey(u"uuid"), u"u1");

  // A macro renamed in the list shows its new name at once, still chosen.
  apply.row.macros[0].name = u"Straighten quotes";
  // The row does not report the change by itself, so the editor has to be told. The uuid is still
  // "u1", which is why the renamed macro stays chosen.
  apply.editor->updatedMacroArray();
  EXPECT_EQ(popup->currentText(), "Straighten quotes");
}

// With the built-in library, so that the client knows cleaners.
struct LibraryTest : testing::Test {
  LibraryTest() { services.startBuiltinEngine(); }
  // The body runs before the members are destroyed, so the shared client is let go while the
  // services still exist.
  ~LibraryTest() override { QVClient::setShared(nullptr); }
  test::ScopedServices services;
};

TEST_F(LibraryTest, ApplyCleanerPopupChoosesAmongTheLibrarysCleanersAndKeepsAnUnknownToken) {
  Edited<QVApplyCleanerAction> apply(u"applycleaner");
  QComboBox* popup = apply.loaded().cleanerPopup();
  ASSERT_NE(popup, nullptr);
  const std::vector<CleanerChoice> cleaners = QVCleanerAction::cleanerArray();
  // The test goes on to choose item 1, so it needs at least two cleaners.
  ASSERT_GE(cleaners.size(), 2u);
  EXPECT_EQ(popup->count(), int(cleaners.size()));
  // Item data holds the token that is stored, while the text is the cleaner's name. A new action
  // starts out with "#SCRUB".
  EXPECT_EQ(popup->currentData().toString(), "#SCRUB");
  emit popup->activated(1);
  EXPECT_EQ(apply.atom->stringParamWithKey(u"cleaner_name"), cleaners[1].token);
  EXPECT_EQ(apply.editor->calculateTitle(), u"Apply " + cleaners[1].name);

  // This token belongs to no cleaner in the library. The popup gets one extra item for it and the
  // title shows the token itself, so opening the editor does not quietly switch the action to
  // another cleaner.
  Edited<QVApplyCleanerAction> gone(u"applycleaner.static", {{u"cleaner_name", Value(u"#NO_LONGER_THERE")}});
  gone.loaded();
  EXPECT_EQ(gone.editor->calculateTitle(), u"Apply #NO_LONGER_THERE");
  EXPECT_EQ(gone.editor->cleanerPopup()->currentText(), "#NO_LONGER_THERE");
  EXPECT_EQ(gone.editor->cleanerPopup()->count(), int(cleaners.size()) + 1);
}

struct WorkflowTest : testing::Test {
  WorkflowTest() : folder(WorkflowFolder::applicationFolder()->folder()) {
    // The stream is a temporary and closes at the end of the statement, so the file is on disk
    // before the next line. The content does not matter, only that the file exists.
    std::ofstream(folder / "Clean.workflow") << "x";
    // A second folder beside the workflows folder holds a workflow that does exist, so a test can
    // try to reach it by a relative path.
    std::filesystem::create_directories(folder.parent_path() / "Elsewhere");
    std::ofstream(folder.parent_path() / "Elsewhere" / "x.workflow") << "x";
  }
  // What Edit opens for a workflow name (none: no "workflow_name" parameter).
  QString opened(std::optional<Value> name) {
    Edited<QVRunWorkflowAction> workflow(u"runtime.workflow");
    workflow.atom->setParamValue(std::move(name), u"workflow_name");
    QString url;
    // The opener given here records the path in place of starting a program. It refers to the
    // local `url`, which works because editAction calls it before this function returns; an empty
    // result means nothing was opened.
    workflow.editor->setUrlOpener([&url](const QUrl& given) { url = given.toLocalFile(); });
    workflow.loaded().editAction();
    return url;
  }
  QString path(const std::filesystem::path& file) const { return QString::fromStdString(file.string()); }
  std::filesystem::path folder;
};

TEST_F(WorkflowTest, EditOpensTheNamedWorkflowAndOtherwiseTheWorkflowsFolder) {
  const QString clean = path(folder / "Clean.workflow");
  EXPECT_EQ(opened(Value(u"Clean")), clean);
  // The extension may be given or left out; both names lead to the same file.
  EXPECT_EQ(opened(Value(u"Clean.workflow")), clean);
  // None of these names a workflow in the folder: an empty text, a path that leaves the folder and
  // a number. "../Elsewhere/x" would find a real file if it were simply joined to the folder, so
  // falling back shows that such names are turned down and not just missing.
  for (const Value& name : {Value(u""), Value(u"../Elsewhere/x"), Value(int64_t{3})}) {
    EXPECT_EQ(opened(name), path(folder)) << toUtf8(name.stringValue());
  }
  EXPECT_EQ(opened(std::nullopt), path(folder));
}

TEST_F(WorkflowTest, PopupListsTheWorkflowsAndStoresTheChosenName) {
  Edited<QVRunWorkflowAction> workflow(u"runtime.workflow");
  auto* popup = workflow.loaded().findChild<QComboBox*>("workflow_name");
  ASSERT_NE(popup, nullptr);
  // The popup lists the file without its extension, and the same short name is stored. findText
  // gives -1 for no match, which the next check catches.
  const int clean = popup->findText("Clean");
  ASSERT_GE(clean, 0);
  emit popup->activated(clean);
  EXPECT_EQ(workflow.atom->stringParamWithKey(u"workflow_name"), u"Clean");
}

TEST(QVPerformServiceActionUI, TitleAddsTheServiceNameWhenTheAtomHasOne) {
  Edited<QVPerformServiceActionUI> service(u"text.performservice");
  service.loaded();
  // A name that is present but empty still brings the colon. Only removing the parameter, as
  // further down, leaves the bare title.
  EXPECT_EQ(service.editor->calculateTitle(), u"Run Service : ");
  QTest::keyClicks(service.control<QLineEdit>(u"name"), "Make Sentence");
  EXPECT_EQ(service.editor->calculateTitle(), u"Run Service : Make Sentence");
  service.atom->setParamValue(std::nullopt, u"name");
  EXPECT_EQ(service.editor->calculateTitle(), u"Run Service");
}

// A cleaner of [Define List "Names", Find in "Names", Macro, Apply Macro, Add to Lines] in an action
// list whose rows are the desktop's, with these editors in them.
struct InTheActionList : testing::Test {
  // Builds a small cleaner whose actions refer to each other, so that a change in one row can be
  // seen in another. The editors are installed first, then the atoms are linked, and the list is
  // loaded last because that is when the rows and their editors are made.
  InTheActionList() {
    auto desktop = makeDesktopCleanerEditorUIFactory();
    addTextEditorClasses(*desktop);
    // The manager is shared by the whole program, so the destructor puts null back to keep this
    // factory from reaching other tests.
    QVCleanerActionManager::shared().setUIFactory(desktop);
    const QVCleanerActionManager& actions = QVCleanerActionManager::shared();
    define = actions.newActionAtom(u"runtime.definelist");
    define->setParamValue(Value(u"Names"), u"list_name");
    find = actions.newActionAtom(u"find");
    // The Find action uses the same list name as the definition above, which is the only link
    // between the two. The rename test depends on it.
    find->setParamValue(Value(u"Names"), u"list_name");
    macro = actions.newActionAtom(u"runtime.macro");
    applyMacro = actions.newActionAtom(u"runtime.applymacro");
    // A new macro already has its uuid, and the Apply Macro action points at it by that value, so
    // the popup starts on this macro.
    applyMacro->setParamValue(Value(macro->stringParamWithKey(u"uuid")), u"uuid");
    ActionAtomPtr root = QVActionAtom::make(u"cleaner.actions");
    lines = actions.newActionAtom(u"line.addto");
    root->setChildren({define, find, macro, applyMacro, lines});
    cleaner->setCoreAction(root);
    list.loadCleaner(cleaner);
    list.resize(520, 420);
  }
  ~InTheActionList() override { QVCleanerActionManager::shared().setUIFactory(nullptr); }
  // Only for atoms that the list has loaded: the container is looked up and used without a null
  // check.
  QVObjcActionContainer& row(const ActionAtomPtr& atom) { return *list.containerForAtom(*atom); }
  QString title(const ActionAtomPtr& atom) { return row(atom).titleView()->text(); }

  CleanerRecordPtr cleaner = QV9Cleaner::make();
  ActionAtomPtr define, find, macro, applyMacro, lines;
  ActionListController list;
};

TEST_F(InTheActionList, ChoosingTheLineEndRetitlesTheRow) {
  EXPECT_EQ(title(lines), "Add Prefix to lines");
  // Nothing is reloaded after the choice. The title can only change if the stored option is passed
  // on from the editor to its row.
  emit row(lines).actionController()->findChild<QComboBox*>("option")->activated(1);
  EXPECT_EQ(title(lines), "Add Suffix to lines");
}

TEST_F(InTheActionList, RenamingAMacroFromItsRowRetitlesItAndUpdatesTheApplyMacroPopup) {
  QPushButton* edit = row(macro).editButton();
  EXPECT_EQ(edit->text(), "Edit");
  edit->click();
  EXPECT_EQ(edit->text(), "Done");
  auto* editor = dynamic_cast<QVNamedBaseAction*>(row(macro).actionController());
  ASSERT_NE(editor, nullptr);
  editor->nameField()->clear();
  QTest::keyClicks(editor->nameField(), "Fix dashes");
  // The popup in the other row already has the new name while the field is still open, so the
  // update goes out with the typing and does not wait for Done.
  EXPECT_EQ(row(applyMacro).actionController()->popupButton()->currentText(), "Fix dashes");
  edit->click();
  EXPECT_EQ(edit->text(), "Edit");
  // What follows the name depends on the preference for showing ids, a blank or the id, so only
  // the beginning is compared.
  EXPECT_TRUE(title(macro).startsWith("Macro: Fix dashes")) << title(macro).toStdString();
}

TEST_F(InTheActionList, RenamingTheListInItsSheetMovesTheFindAndTheRowTitle) {
  row(define).editButton()->click();
  auto* editor = dynamic_cast<QVDefineListAction*>(row(define).actionController());
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->editorController(), nullptr);
  // The sheet belongs to the whole list and not to the row: the editor makes the controller and
  // the list shows it.
  EXPECT_EQ(list.activeSheetEditor(), editor->editorController());
  editor->editorController()->setListName(u"People");
  // Ends the sheet and carries the new name through: the definition gets it, and so does the Find
  // action that used "Names", which would otherwise refer to a list that is gone.
  editor->editorController()->finishEditing();
  EXPECT_EQ(list.activeSheetEditor(), nullptr);
  EXPECT_EQ(find->stringParamWithKey(u"list_name"), u"People");
  EXPECT_EQ(title(define), "Define List: People");
}

TEST_F(InTheActionList, Screenshot) {
  list.show();
  // Lets the pending layout and paint events run, so the rows have their final places before the
  // picture is taken.
  QCoreApplication::processEvents();
  EXPECT_TRUE(saveScreenshot(list, "TextEditorClasses-ActionList", QSize(520, 420)));
}

TEST_F(LibraryTest, EditorScreenshots) {
  const std::vector<std::tuple<StringView, Value::Dictionary, QString>> samples{
      {u"line.addto", {{u"text", Value(u"> ")}}, "QVLinesActionUI"},
      {u"text.substring", {{u"cmd", Value(int64_t{2})}, {u"count", Value(int64_t{12})}, {u"start", Value(int64_t{4})}}, "QVSubstringAction"},
      {u"text.tag", {{u"open_tag", Value(u"<em>")}, {u"close_tag", Value(u"</em>")}}, "QVTagTextAction"},
      {u"runtime.macro", {{u"name", Value(u"Fix dashes")}}, "QVNamedBaseAction"},
      {u"runtime.applymacro", {{u"uuid", Value(u"u2")}}, "QVApplyMacroAction"},
      {u"applycleaner", {}, "QVApplyCleanerAction"},
      {u"runtime.workflow", {{u"workflow_name", Value(u"Tidy Markdown")}}, "QVRunWorkflowAction"},
      {u"text.performservice", {{u"name", Value(u"Make Sentence")}}, "QVPerformServiceActionUI"},
      {u"runtime.definelist", {{u"list_name", Value(u"Abbreviations")}}, "QVDefineListAction"}};
  // The file has to exist before the workflow editor loads, as its popup lists what is in the
  // folder.
  std::ofstream(WorkflowFolder::applicationFolder()->folder() / "Tidy Markdown.workflow") << "x";
  for (const auto& [key, parameters, name] : samples) {
    // With the default class the cast succeeds for every sample, so one loop can handle editors of
    // different classes.
    Edited<> edited(key, parameters);
    edited.row.macros = {{u"Clean quotes", u"u1"}, {u"Fix dashes", u"u2"}};
    QVCleanerAction& editor = edited.loaded();
    if (auto* named = dynamic_cast<QVNamedBaseAction*>(&editor)) named->editAction();  // show the name field
    // A child-like widget may leave its background to its parent. Shown alone it has none, so it
    // is told to paint its own.
    editor.setAutoFillBackground(true);
    // The height follows the editor but is at least 36, so a one-line editor does not give a
    // cramped picture.
    EXPECT_TRUE(saveScreenshot(editor, name, QSize(420, std::max(36, editor.sizeHint().height()))));
  }
}

}  // namespace
}  // namespace qv::cleaner_editor
