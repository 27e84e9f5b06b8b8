// The define-list editor: which sheet Edit opens, and what a closing sheet does to the cleaner's
// actions that use the list, through a row that hands renames to the cleaner's tree as the action
// list does.
#include "cleaner_editor/QVDefineListAction.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "engine/ActionTreeEditor.h"
#include "engine/QVCleanerActionManager.h"
#include "support/FakeActionRow.h"
#include "support/Screenshot.h"

namespace qv::cleaner_editor {
namespace {

using library_window::DataListEditorViewController;
using library_window::TextListEditorViewController;

// The define-list row of a cleaner whose other actions use lists by name.
class ListRow : public FakeActionRow {
 public:
  explicit ListRow(ActionAtomPtr atom, ActionTreeEditor& tree) : FakeActionRow(std::move(atom)), tree_(tree) {}
  void updateUserListNameFrom(StringView oldName, StringView newName) override {
    FakeActionRow::updateUserListNameFrom(oldName, newName);
    tree_.updateUserListNameFrom(String(oldName), String(newName));
  }

 private:
  ActionTreeEditor& tree_;
};

ActionAtomPtr listUser(StringView identifier, StringView listName) {
  return QVActionAtom::make(identifier, {{u"list_name", Value(listName)}});
}

struct DefineListTest : testing::Test {
  explicit DefineListTest(StringView listName = u"L")
      : define(QVCleanerActionManager::shared().newActionAtom(u"runtime.definelist")), row(define, tree), editor(u"action-basic") {
    define->setParamValue(Value(listName), u"list_name");
    tree.root()->addChild(define);
    for (StringView identifier : {u"find", u"if.match.text", u"runtime.processlist"}) tree.root()->addChild(listUser(identifier, u"L"));
    tree.root()->addChild(listUser(u"find", u"Other"));
    tree.root()->addChild(listUser(u"find", u""));
    tree.reindex();
    editor.setDelegate(&row);
    editor.loadView();
  }
  // The "list_name" of every action of the cleaner but the definition, in order.
  std::vector<String> usedNames() const {
    std::vector<String> names;
    for (const ActionAtomPtr& atom : tree.root()->children()) {
      if (atom != define) names.push_back(atom->stringParamWithKey(u"list_name"));
    }
    return names;
  }

  ActionTreeEditor tree;
  ActionAtomPtr define;
  ListRow row;
  QVDefineListAction editor;
};

TEST(QVDefineListAction, AltOrShiftChoosesTheTextSheet) {
  using Sheet = QVDefineListAction::ListSheet;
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
  EXPECT_EQ(row.sheets, std::vector<QObject*>{sheet});

  editor.editAction();  // a second Edit while open opens nothing more
  editor.editAsText();
  EXPECT_EQ(editor.editorController(), sheet);
  EXPECT_EQ(editor.textController(), nullptr);
}

TEST_F(DefineListTest, EditWithAltHeldOpensTheTextSheet) {
  QTest::keyPress(&editor, Qt::Key_Alt, Qt::AltModifier);
  editor.editAction();
  QTest::keyRelease(&editor, Qt::Key_Alt);
  ASSERT_NE(editor.textController(), nullptr);
  EXPECT_EQ(editor.textController()->startListName(), u"L");
  EXPECT_EQ(editor.editorController(), nullptr);
}

TEST_F(DefineListTest, RenamingInTheTableSheetMovesEveryUserOfTheListAndTheTitle) {
  editor.editAction();
  DataListEditorViewController* sheet = editor.editorController();
  sheet->setListName(u"M");
  sheet->finishEditing();

  EXPECT_EQ(editor.editorController(), nullptr);
  EXPECT_EQ(usedNames(), (std::vector<String>{u"M", u"M", u"M", u"Other", u""}));
  EXPECT_EQ(editor.calculateTitle(), u"Define List: M");
  EXPECT_EQ(row.sheets.back(), nullptr);
  EXPECT_GE(row.displayUpdates, 1);
}

TEST_F(DefineListTest, CancellingTheTableSheetChangesNothing) {
  editor.editAction();
  editor.editorController()->setListName(u"M");
  editor.editorController()->cancelEditing();
  EXPECT_EQ(define->stringParamWithKey(u"list_name"), u"L");
  EXPECT_EQ(usedNames(), (std::vector<String>{u"L", u"L", u"L", u"Other", u""}));
  EXPECT_EQ(row.sheets.back(), nullptr);
}

TEST_F(DefineListTest, TheVisibleEditAsTextButtonOpensTheTextSheet) {
  ASSERT_NE(editor.editAsTextButton(), nullptr);
  QTest::mouseClick(editor.editAsTextButton(), Qt::LeftButton);
  TextListEditorViewController* sheet = editor.textController();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(editor.editorController(), nullptr);
  sheet->finishEditing();  // name unchanged
  EXPECT_EQ(editor.textController(), nullptr);
  EXPECT_EQ(usedNames(), (std::vector<String>{u"L", u"L", u"L", u"Other", u""}));
  EXPECT_EQ(row.sheets.back(), nullptr);
}

struct UnnamedListTest : DefineListTest {
  UnnamedListTest() : DefineListTest(u"") {}
};

TEST_F(UnnamedListTest, NamingAListThatHadNoNameRetargetsNoAction) {
  // An empty "list_name" means "no list" in the other actions, not this list.
  editor.editAsText();
  editor.textController()->setListName(u"Fresh");
  editor.textController()->finishEditing();
  EXPECT_EQ(define->stringParamWithKey(u"list_name"), u"Fresh");
  EXPECT_EQ(usedNames(), (std::vector<String>{u"L", u"L", u"L", u"Other", u""}));
}

TEST(QVDefineListAction, OpensAndClosesTheSheetsWithoutARow) {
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
  define->setParamValue(Value(list.dictionary()), u"batchlist");
  define->setParamValue(Value(u"Abbreviations"), u"list_name");

  QWidget window;
  editor.setParent(&window);
  window.resize(720, 520);
  editor.editAction();
  EXPECT_TRUE(saveScreenshot(*editor.editorController(), "QVDefineListAction-TableSheet", QSize(700, 500)));
  editor.editorController()->cancelEditing();
  editor.editAsText();
  EXPECT_TRUE(saveScreenshot(*editor.textController(), "QVDefineListAction-TextSheet", QSize(700, 500)));
  editor.textController()->cancelEditing();
  editor.setParent(nullptr);
}

}  // namespace
}  // namespace qv::cleaner_editor
