/*
 * Drives the list editor from two sides: the static text() and rows() conversions by themselves,
 * then whole editors built over an atom and worked through their fields. An editor takes its rows
 * from the atom's batchlist when it is built and shows them as tab-separated lines. Edits stay in
 * the editor until finishEditing() parses the text and stores rows and list name in the atom;
 * cancelEditing() stores nothing. Reopening an editor on the same atom is how the tests see what
 * was stored.
 */
#include "cleaner_editor/TextListEditorViewController.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

#include "editor/textview/QVCoreTextView.h"
#include "support/DataListSamples.h"
#include "support/Screenshot.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

using qv::testing::listAtom;
using qv::testing::row;

TEST(TextListEditorViewController, WritesRowsUpToTheirLastColumnAndParsesThemBack) {
  CCBatchList list;
  list.list = {row(u"x", u"", u"z"), CCListItem::groupItem(), row(u"only")};
  list.list[1].setGroupName(u"Title");
  // The empty middle cell has to survive as two tabs in a row, or "z" would move into the second
  // column. "only" ends at its one filled column and gets no trailing tabs.
  EXPECT_EQ(TextListEditorViewController::text(list), u"x\t\tz\n__group\tTitle\nonly\n");
  EXPECT_EQ(TextListEditorViewController::text(CCBatchList()), u"");

  // Three lines give two rows: the blank line makes none, and the last counts although no line
  // break ends it. Its fifth cell is dropped, which leaves 1 to 4.
  const std::vector<CCListItem> parsed = TextListEditorViewController::rows(u"x\t\tz\n\n1\t2\t3\t4\t5");
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0].dictionary(), row(u"x", u"", u"z").dictionary());
  EXPECT_EQ(parsed[1].dictionary(), row(u"1", u"2", u"3", u"4").dictionary());

  const std::vector<CCListItem> again = TextListEditorViewController::rows(TextListEditorViewController::text(list));
  ASSERT_EQ(again.size(), list.list.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].dictionary(), list.list[i].dictionary());
}

TEST(TextListEditorViewController, DoneParsesTheTextIntoTheAtomAndCancelLeavesItAlone) {
  ActionAtomPtr atom = listAtom({row(u"apple", u"red")}, 3, u"Produce");
  // A copy, so that it still holds the old parameters if the editor changes the atom.
  const Value::Dictionary before = atom->parameters();
  {
    TextListEditorViewController editor(atom, u"Produce");
    EXPECT_EQ(ui::fromQString(editor.textView().toPlainText()), u"apple\tred\n");
    editor.setListName(u"Fruit");
    editor.textView().setPlainText(QStringLiteral("kiwi"));
    editor.cancelEditing();
    // Cancelling also puts the name back, from "Fruit" to "Produce".
    EXPECT_EQ(editor.listName(), u"Produce");
    EXPECT_EQ(atom->parameters(), before);
  }
  TextListEditorViewController editor(atom, u"Produce");
  editor.setListName(u"Fruit");
  editor.textView().setPlainText(QStringLiteral("kiwi\tgreen\n__group\tStone fruit\nplum"));
  editor.finishEditing();
  EXPECT_EQ(atom->stringParamWithKey(u"list_name"), u"Fruit");
  const Value* stored = atom->paramValueForKey(u"batchlist");
  // Asserted, because the next line dereferences both pointers.
  ASSERT_TRUE(stored != nullptr && stored->dictionary() != nullptr);
  const CCBatchList written(*stored->dictionary());
  // Two, although three lines were stored: the section heading is a row of the list but not
  // counted as an item.
  ASSERT_EQ(written.count(), 2);
  EXPECT_EQ(written.list[0].dictionary(), row(u"kiwi", u"green").dictionary());
  EXPECT_EQ(written.numberOfCols, 3);  // the column count is kept
  // The section is stored, and the editor opened again shows it.
  TextListEditorViewController again(atom, u"Fruit");
  EXPECT_EQ(ui::fromQString(again.textView().toPlainText()), u"kiwi\tgreen\n__group\tStone fruit\nplum\n");

  TextListEditorViewController empty(nullptr, u"");  // no atom: an empty list, and Done only closes
  EXPECT_TRUE(empty.textView().toPlainText().isEmpty());
  // No expectation follows: the test passes if the call returns without touching the null atom.
  empty.finishEditing();
}

TEST(TextListEditorViewController, ANonDictionaryListOpensEmpty) {
  Value::Dictionary parameters;
  // A string where the editor looks for a dictionary, as a damaged parameter could hold. It has to
  // read as an empty list.
  parameters[u"batchlist"] = Value(u"not a list");
  TextListEditorViewController editor(QVActionAtom::make(u"runtime.definelist", std::move(parameters)), u"");
  EXPECT_EQ(editor.batchList().count(), 0);
  EXPECT_TRUE(editor.textView().toPlainText().isEmpty());
}

TEST(TextListEditorViewController, FindsAsTheUserTypesAndWrapsOnReturn) {
  TextListEditorViewController editor(listAtom({row(u"apple"), row(u"grape"), row(u"kiwi")}, 3, u"Produce"), u"Produce");
  EXPECT_TRUE(editor.findField().isHidden());
  editor.showFind();
  EXPECT_FALSE(editor.findField().isHidden());
  // Setting the text is enough to search: the first match is selected before findNext() is called.
  editor.findField().setText(QStringLiteral("ap"));
  EXPECT_EQ(editor.textView().textCursor().selectionStart(), 0);
  EXPECT_TRUE(editor.findNext());
  // The text is "apple\ngrape\nkiwi\n". "grape" starts at 6 and its "ap" two characters later, at
  // 8.
  EXPECT_EQ(editor.textView().textCursor().selectionStart(), 8);  // "grape"
  EXPECT_TRUE(editor.findNext());
  EXPECT_EQ(editor.textView().textCursor().selectionStart(), 0);  // wrapped
  editor.findField().setText(QStringLiteral("plum"));
  // Wrapping round must end: a word found nowhere gives false.
  EXPECT_FALSE(editor.findNext());
}

TEST(QVUserListTransformer, ShowsTheNoListValueAsAWord) {
  const String word = QVUserListTransformer::transformedValue(u"#none");
  // Just the one special value is translated, in both directions; other names pass through
  // unchanged.
  EXPECT_EQ(word, u"None");
  EXPECT_EQ(QVUserListTransformer::reverseTransformedValue(word), u"#none");
  EXPECT_EQ(QVUserListTransformer::transformedValue(u"Names"), u"Names");
  EXPECT_EQ(QVUserListTransformer::reverseTransformedValue(u"Names"), u"Names");
}

TEST(TextListEditorViewController, ShowsASampleListWithSections) {
  TextListEditorViewController editor(listAtom({}, 3, u"Produce"), u"Produce");
  editor.textView().setPlainText(QStringLiteral(
      "__group\tFruit\napple\tred\tsweet\nbanana\tyellow\n__group\tVegetables\ncarrot\torange\tcrunchy\n"));
  EXPECT_TRUE(saveScreenshot(editor, QStringLiteral("TextListEditorViewController"), QSize(560, 360)));
}

TEST(TextListEditorViewController, ReturnInTheNameFieldIsDone) {
  ActionAtomPtr atom = listAtom({row(u"apple")}, 3, u"Produce");
  TextListEditorViewController editor(atom, u"Produce");
  editor.show();
  // Takes the first line edit Qt finds among the editor's children, so the test relies on that
  // being the name field.
  auto* name = editor.findChild<QLineEdit*>();
  ASSERT_NE(name, nullptr);
  name->setText(QStringLiteral("Fruit"));
  QTest::keyClick(name, Qt::Key_Return);
  // finishEditing() is not called here, so the stored name can only come from the key press.
  EXPECT_EQ(atom->stringParamWithKey(u"list_name"), u"Fruit");
}

}  // namespace
}  // namespace qv::cleaner_editor
