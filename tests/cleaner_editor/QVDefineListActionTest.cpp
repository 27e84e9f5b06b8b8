// The define-list editor: which sheet Edit opens, and what a closing sheet does to the cleaner's
// actions that use the list, through a row that hands renames to the cleaner's tree as the action
// list does.
#include "cleaner_editor/QVDefineListAction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "cleaner_editor/ActionListController.h"
#include "cleaner_editor/CleanerEditorController.h"
#include "cleaner_editor/DataListTableModel.h"
#include "cleaner_editor/QVObjcActionContainer.h"
#include "engine/ActionInfo.h"
#include "engine/ActionTreeEditor.h"
#include "engine/QVCleanerActionManager.h"
#include "library/MyLibrary.h"
#include "library_window/EditorContainerWindowController.h"
#include "library_window/LibraryPages.h"
#include "library_window/MyCleanerEditorCoordinator.h"
#include "library_window/MyLibraryEditorCoordinator.h"
#include "support/DesktopActionRows.h"
#include "support/FakeActionRow.h"
#include "support/FakeAlertPresenter.h"
#include "support/FakeLibraryPages.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"

namespace qv::cleaner_editor {
namespace {

// The define-list row of a cleaner whose other actions use lists by name.
class ListRow : public FakeActionRow {
 public:
  // Only a reference to the tree is kept, so the tree must outlive the row.
  explicit ListRow(ActionAtomPtr atom, ActionTreeEditor& tree) : FakeActionRow(std::move(atom)), tree_(tree) {}
  void updateUserListNameFrom(StringView oldName, StringView newName) override {
    // The base class goes first, so the fake row still does its own part; then the tree renames
    // the list in the other actions. The tree is given strings of its own instead of the views.
    FakeActionRow::updateUserListNameFrom(oldName, newName);
    tree_.updateUserListNameFrom(String(oldName), String(newName));
  }

 private:
  ActionTreeEditor& tree_;
};

// Makes an action with nothing but a "list_name", which is all that a rename looks at here.
ActionAtomPtr listUser(StringView identifier, StringView listName) {
  return QVActionAtom::make(identifier, {{u"list_name", Value(listName)}});
}

struct DefineListTest : testing::Test {
  // The argument names the definition only. The users below keep their fixed names, so a derived
  // fixture can start with a definition that none of the three "L" users refers to.
  explicit DefineListTest(StringView listName = u"L")
      : define(QVCleanerActionManager::shared().newActionAtom(u"runtime.definelist")), row(define, tree), editor(u"action-basic") {
    define->setParamValue(Value(listName), u"list_name");
    tree.root()->addChild(define);
    // Three users of "L" that must follow a rename, then one of "Other" and one without a list
    // that must not.
    for (StringView identifier : {u"find", u"if.match.text", u"runtime.processlist"}) tree.root()->addChild(listUser(identifier, u"L"));
    tree.root()->addChild(listUser(u"find", u"Other"));
    tree.root()->addChild(listUser(u"find", u""));
    // Done after the last child is added, so that the index covers the whole tree.
    tree.reindex();
    // The row is in place before the view is loaded, so the editor can already reach its
    // parameters while it fills its controls.
    editor.setDelegate(&row);
    editor.loadView();
  }
  // The "list_name" of every action of the cleaner but the definition, in order.
  std::vector<String> usedNames() const {
    std::vector<String> names;
    for (const ActionAtomPtr& atom : tree.root()->children()) {
      // The definition is left out by identity, not by name, because it may share its name with
      // the users.
      if (atom != define) names.push_back(atom->stringParamWithKey(u"list_name"));
    }
    return names;
  }

  // Members are built in this order whatever the initializer list says: the row takes the atom and
  // the tree, so both stand before it. They are destroyed in reverse, the editor before the row
  // that is its delegate.
  ActionTreeEditor tree;
  ActionAtomPtr define;
  ListRow row;
  QVDefineListAction editor;
};

TEST(QVDefineListAction, AltOrShiftChoosesTheTextSheet) {
  using Sheet = QVDefineListAction::ListSheet;
  // Control alone does not count, and it does not cancel Alt either: the two together still choose
  // the text sheet.
  const std::vector<std::pair<Qt::KeyboardModifiers, Sheet>> cases{{Qt::NoModifier, Sheet::table},
                                                                    {Qt::ControlModifier, Sheet::table},
                                                                    {Qt::AltModifier, Sheet::text},
                                                                    {Qt::ShiftModifier, Sheet::text},
                                                                    {Qt::AltModifier | Qt::ControlModifier, Sheet::text}};
  for (const auto& [modifiers, sheet] : cases) EXPECT_EQ(QVDefineListAction::sheetFor(modifiers), sheet) << modifiers.toInt();
}

TEST_F(DefineListTest, EditOpensTheTableSheetOnceAndTellsTheRow) {
  EXPECT_EQ(editor.calculateTitle(), u"Define List: L");
  editor.editAction();
  DataListEditorViewController* sheet = editor.editorController();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(editor.textController(), nullptr);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  EXPECT_EQ(sheet->startListName(), u"L");
  // The row is told of each change of sheet, so this list is a history: one entry after opening,
  // and a null entry at the end once the sheet has closed.
  EXPECT_EQ(row.sheets, std::vector<QObject*>{sheet});

  editor.editAction();  // a second Edit while open opens nothing more
  // The open table sheet blocks the text sheet as well, so an editor has one sheet at a time, of
  // either kind.
  editor.editAsText();
  EXPECT_EQ(editor.editorController(), sheet);
  EXPECT_EQ(editor.textController(), nullptr);
}

TEST_F(DefineListTest, EditWithAltHeldOpensTheTextSheet) {
  // editAction() takes no argument and goes by the keys held at that moment. The key must
  // therefore be down before the call, and it is released afterwards so that later tests do not
  // find Alt still held.
  QTest::keyPress(&editor, Qt::Key_Alt, Qt::AltModifier);
  editor.editAction();
  QTest::keyRelease(&editor, Qt::Key_Alt);
  ASSERT_NE(editor.textController(), nullptr);
  EXPECT_EQ(editor.textController()->startListName(), u"L");
  EXPECT_EQ(editor.editorController(), nullptr);
}

TEST_F(DefineListTest, ReturnInTheTableSheetsNameFieldIsDoneAndKeepsTheList) {
  editor.show();
  editor.editAction();
  // A QPointer turns null when its object is deleted, which fits a sheet that goes away during the
  // test.
  QPointer<DataListEditorViewController> sheet = editor.editorController();
  ASSERT_NE(sheet, nullptr);
  sheet->add();
  sheet->model().setData(sheet->model().index(0, 1), QStringLiteral("Paris"), Qt::EditRole);
  auto* name = sheet->findChild<QLineEdit*>(QStringLiteral("listNameField"));
  ASSERT_NE(name, nullptr);
  name->setFocus();
  // The field holds the old name, so it is selected for the typed letters to replace it; otherwise
  // they would be added to "L".
  name->selectAll();
  QTest::keyClicks(name, "Cities");
  QTest::keyClick(name, Qt::Key_Return);  // as a user confirms a sheet
  EXPECT_EQ(editor.editorController(), nullptr);
  EXPECT_EQ(define->stringParamWithKey(u"list_name"), u"Cities");
  // The row added before the name was typed must survive: Return has to store the contents
  // together with the new name.
  EXPECT_EQ(storedCCBatchList(*define).count(), 1);
  EXPECT_EQ(usedNames(), (std::vector<String>{u"Cities", u"Cities", u"Cities", u"Other", u""}));
}

TEST_F(DefineListTest, RenamingInTheTableSheetMovesEveryUserOfTheListAndTheTitle) {
  editor.editAction();
  DataListEditorViewController* sheet = editor.editorController();
  // Changes the sheet only. The parameters and the other actions follow in finishEditing(), as the
  // cancelling test shows from the other side.
  sheet->setListName(u"M");
  sheet->finishEditing();

  EXPECT_EQ(editor.editorController(), nullptr);
  // The three "L" entries become "M", while "Other" and the empty name stay as they were.
  EXPECT_EQ(usedNames(), (std::vector<String>{u"M", u"M", u"M", u"Other", u""}));
  EXPECT_EQ(editor.calculateTitle(), u"Define List: M");
  EXPECT_EQ(row.sheets.back(), nullptr);
  // At least one, because the number of redraws is not part of what is promised.
  EXPECT_GE(row.displayUpdates, 1);
}

TEST_F(DefineListTest, CancellingTheTableSheetChangesNothing) {
  editor.editAction();
  editor.editorController()->setListName(u"M");
  editor.editorController()->cancelEditing();
  EXPECT_EQ(define->stringParamWithKey(u"list_name"), u"L");
  EXPECT_EQ(usedNames(), (std::vector<String>{u"L", u"L", u"L", u"Other", u""}));
  // The row hears of the closing after a cancel too, or it would go on holding a sheet that is
  // gone.
  EXPECT_EQ(row.sheets.back(), nullptr);
}

TEST_F(DefineListTest, TheVisibleEditAsTextButtonOpensTheTextSheet) {
  ASSERT_NE(editor.editAsTextButton(), nullptr);
  QTest::mouseClick(editor.editAsTextButton(), Qt::LeftButton);
  TextListEditorViewController* sheet = editor.textController();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(editor.editorController(), nullptr);
  // Done with the same name goes through the storing path, yet must leave the users' names alone.
  sheet->finishEditing();  // name unchanged
  EXPECT_EQ(editor.textController(), nullptr);
  EXPECT_EQ(usedNames(), (std::vector<String>{u"L", u"L", u"L", u"Other", u""}));
  EXPECT_EQ(row.sheets.back(), nullptr);
}

struct UnnamedListTest : DefineListTest {
  // The definition starts without a name, while the fixture's last user also has an empty one, so
  // the two match as plain strings.
  UnnamedListTest() : DefineListTest(u"") {}
};

TEST_F(UnnamedListTest, NamingAListThatHadNoNameRetargetsNoAction) {
  // An empty "list_name" means "no list" in the other actions, not this list.
  editor.editAsText();
  editor.textController()->setListName(u"Fresh");
  editor.textController()->finishEditing();
  EXPECT_EQ(define->stringParamWithKey(u"list_name"), u"Fresh");
  // A rename from "" to "Fresh" by simple comparison would turn the last entry into "Fresh"; it
  // has to stay empty.
  EXPECT_EQ(usedNames(), (std::vector<String>{u"L", u"L", u"L", u"Other", u""}));
}

TEST(QVDefineListAction, OpensAndClosesTheSheetsWithoutARow) {
  // No delegate is set, so opening and closing must work with no row to tell and no parameters to
  // read from one.
  QVDefineListAction editor(u"action-basic");
  editor.loadView();
  editor.editAsText();
  ASSERT_NE(editor.textController(), nullptr);
  editor.textController()->cancelEditing();
  EXPECT_EQ(editor.textController(), nullptr);
}

TEST_F(DefineListTest, SheetScreenshots) {
  CCBatchList list;
  list.name = u"Abbreviations";
  for (const auto& [shortForm, longForm] : std::vector<std::pair<String, String>>{
           {u"e.g.", u"for example"}, {u"i.e.", u"that is"}, {u"etc.", u"and so on"}, {u"approx.", u"approximately"}}) {
    CCListItem item;
    item.columnA = shortForm;
    item.columnB = longForm;
    list.list.push_back(item);
  }
  // Stored before either sheet is opened, because a sheet takes its contents from the parameters
  // when it opens.
  define->setParamValue(Value(list.dictionary()), u"batchlist");
  define->setParamValue(Value(u"Abbreviations"), u"list_name");

  QWidget window;
  // Gives the editor a window of known size for the sheets to belong to.
  editor.setParent(&window);
  window.resize(720, 520);
  editor.editAction();
  EXPECT_TRUE(saveScreenshot(*editor.editorController(), "QVDefineListAction-TableSheet", QSize(700, 500)));
  // The table sheet has to go first, since an open one keeps the text sheet from opening.
  editor.editorController()->cancelEditing();
  editor.editAsText();
  EXPECT_TRUE(saveScreenshot(*editor.textController(), "QVDefineListAction-TextSheet", QSize(700, 500)));
  editor.textController()->cancelEditing();
  // A parent deletes its children, and `window` ends with this test while the editor is a member
  // of the fixture. Without this line the editor would be deleted once by the window and once more
  // by the fixture.
  editor.setParent(nullptr);
}

// The whole way a user takes: the library window shows the cleaner, the list is filled in its
// table sheet, Done, and the page is left for another one.
TEST(DefineListSaving, AListEditedInItsSheetReachesTheLibraryFileWhenThePageIsLeft) {
  test::TemporaryFolder folder;
  test::GroupsChangedRelay relay;
  const std::filesystem::path file = folder.path() / "main0090.quorvane9Lib";
  auto library = std::make_shared<MyLibrary>(file);
  library->addNewItem(LibraryItemType::cleaner, u"Cities");
  const String uuid = library->navItems(LibraryItemType::cleaner).at(0).uuid;
  // Puts the still empty cleaner on disk first, so the later check is about the edits and not
  // about creating the file.
  ASSERT_TRUE(library->save());
  DesktopActionRows rows;
  FakeAlertPresenter alerts;
  const auto makeEditor = [] { return new CleanerEditorController(nullptr, [] { return Group(u"Library", u"##Library", {}); }); };
  library_window::EditorContainerWindowController window(
      library, {.makePage = library_window::libraryPages(makeEditor, nullptr), .sheets = {}, .alerts = &alerts});
  window.show(uuid);
  auto* page = dynamic_cast<library_window::MyCleanerEditorCoordinator*>(window.coordinator()->currentChild());
  ASSERT_NE(page, nullptr);
  auto* editor = dynamic_cast<CleanerEditorController*>(page->mainController());
  ASSERT_NE(editor, nullptr);
  editor->addActions({ActionInfo::make(u"runtime.definelist")});
  // Lets queued events run before the list is asked for the row of the new action.
  QApplication::processEvents();
  ActionListController& list = editor->actionListController();
  QVObjcActionContainer* row = list.containerForAtom(*list.tree().root()->children().at(0));
  ASSERT_NE(row, nullptr);
  auto* define = dynamic_cast<QVDefineListAction*>(row->actionController());
  ASSERT_NE(define, nullptr);

  window.show(String(library_window::LibraryStartID));  // saved with the empty list, then back
  // Coming back may build the page anew, so the page, editor, row and action editor are looked up
  // again below and the earlier pointers are not used any more.
  window.show(uuid);
  page = dynamic_cast<library_window::MyCleanerEditorCoordinator*>(window.coordinator()->currentChild());
  ASSERT_NE(page, nullptr);
  editor = dynamic_cast<CleanerEditorController*>(page->mainController());
  ASSERT_NE(editor, nullptr);
  QApplication::processEvents();
  ActionListController& shown = editor->actionListController();
  row = shown.containerForAtom(*shown.tree().root()->children().at(0));
  ASSERT_NE(row, nullptr);
  define = dynamic_cast<QVDefineListAction*>(row->actionController());
  ASSERT_NE(define, nullptr);

  // Names the sheet directly instead of going through editAction(), so keys held at the time play
  // no part.
  define->openSheet(QVDefineListAction::ListSheet::table);
  // Ending the window's own editing while the sheet is open must leave the sheet open, which the
  // check for null below relies on.
  window.finishEditing();  // the sheet takes the focus from the window
  QApplication::processEvents();
  DataListEditorViewController* sheet = define->editorController();
  ASSERT_NE(sheet, nullptr);
  // The sheet says what a row is to the actions that use the list.
  const auto* hint = sheet->findChild<QLabel*>(QStringLiteral("formatHint"));
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->text().contains(QStringLiteral("$v{A}")));
  sheet->setListName(u"Cities");
  sheet->add();
  sheet->model().setData(sheet->model().index(0, 1), QStringLiteral("Paris"), Qt::EditRole);
  sheet->finishEditing();
  QApplication::processEvents();

  // The test makes no save call after the sheet closes, so leaving the page is what has to write
  // the list.
  window.show(String(library_window::LibraryStartID));  // the user leaves the page
  // A second library object reads the file afresh; the first one would show the edit from memory
  // even if it had not been written.
  MyLibrary stored(file);
  stored.load();
  const CleanerRecordPtr cleaner = stored.cleaner(uuid);
  ASSERT_NE(cleaner, nullptr);
  // Checked as an assertion because front() on an empty list is undefined.
  ASSERT_EQ(cleaner->coreAction()->children().size(), 1u);
  const QVActionAtom& saved = *cleaner->coreAction()->children().front();
  EXPECT_EQ(saved.stringParamWithKey(u"list_name"), u"Cities");
  const Value* batch = saved.paramValueForKey(u"batchlist");
  // The pointer is tested first, so a missing value fails the assertion and is not dereferenced.
  ASSERT_TRUE(batch && batch->isDictionary());
  EXPECT_EQ(CCBatchList(*batch->dictionary()).count(), 1);
}

}  // namespace
}  // namespace qv::cleaner_editor
