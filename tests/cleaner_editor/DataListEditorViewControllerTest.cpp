/*
 * Drives the complete data list editor from the outside: through the table's cut, copy and paste,
 * key presses, drag data, and the find and replace calls. An editor is built from an atom, works
 * on its own batch list, and writes that list back to the atom only when editing is finished.
 * Model columns are one ahead of the list's: column A is list column 0 but model column 1. The
 * clipboard is shared by the whole process, so a test that pastes puts its own text there first.
 */
#include "cleaner_editor/DataListEditorViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "cleaner_editor/DataListSearchOptionsViewController.h"
#include "cleaner_editor/DataListTableModel.h"
#include "support/DataListSamples.h"
#include "support/Screenshot.h"

namespace qv::cleaner_editor {
namespace {

using qv::testing::listAtom;
using qv::testing::row;

// Row and column count from zero in the list, so column 0 here is what the table shows in model
// column 1. at() throws for a row that does not exist, which fails the test instead of reading
// past the end.
String cell(const DataListEditorViewController& editor, int64_t row, int64_t col) {
  return editor.batchList().list.at(size_t(row))[col];
}

// Replaces the selection with exactly these rows. One cell per row is enough because the Rows flag
// widens it to the full row. Going through the selection model leaves the current index where it
// was.
void selectRows(DataListEditorViewController& editor, std::initializer_list<int> rows) {
  QAbstractItemView& view = editor.tableView();
  view.clearSelection();
  for (int row : rows)
    view.selectionModel()->select(editor.model().index(row, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

TEST(DataListEditorViewController, PasteInsertsRowsAndCutMovesThemToTheClipboard) {
  DataListEditorViewController editor(listAtom({row(u"1", u"2", u"3", u"4"), row(u"5", u"6", u"7", u"8")}, 4, u"Fruit"), u"Fruit");
  selectRows(editor, {0, 1});
  editor.tableView().cut();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t2\t3\t4\n5\t6\t7\t8\n"));
  // Cut must both fill the clipboard and take the rows out, so the next paste starts from an empty
  // list with nothing selected.
  EXPECT_EQ(editor.batchList().count(), 0);

  QApplication::clipboard()->setText(QStringLiteral("a\tb\tc\td\te\n\nx"));
  editor.tableView().paste();
  ASSERT_EQ(editor.batchList().count(), 2);
  EXPECT_EQ(editor.batchList().list[0].dictionary(), row(u"a", u"b", u"c", u"d").dictionary());
  EXPECT_EQ(editor.batchList().list[1].dictionary(), row(u"x").dictionary());

  // Paste goes before the selected row; Copy leaves the rows.
  selectRows(editor, {1});
  // The list is a, x with x selected, so m goes in at index 1 and the order becomes a, m, x.
  QApplication::clipboard()->setText(QStringLiteral("m\n"));
  editor.tableView().paste();
  EXPECT_EQ(cell(editor, 1, 0), u"m");
  selectRows(editor, {1});
  editor.tableView().copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("m\t\t\t\n"));
  EXPECT_EQ(editor.batchList().count(), 3);

  for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {  // both delete keys remove the selected row
    // Rows move up after a deletion, so row 0 is selected anew for each key: Backspace takes a,
    // Delete takes m, and x is left.
    selectRows(editor, {0});
    QTest::keyClick(&editor.tableView(), key);
  }
  ASSERT_EQ(editor.batchList().count(), 1);
  EXPECT_EQ(cell(editor, 0, 0), u"x");
}

TEST(DataListEditorViewController, SearchOptionsChooseColumnsAndCase) {
  DataListEditorViewController editor(listAtom({row(u"Kiwi", u"kiwi")}, 2, u"Fruit"), u"Fruit");
  DataListSearchOptionsViewController& options = editor.searchOptionsController();
  // Clearing all columns first leaves column 1 as the only one searched. Kiwi in column 0 would
  // not match anyway while case counts, since it has no small k.
  options.selectNoColumns();
  options.setSearchColumn(1, true);
  options.setMatchCase(true);
  editor.setSearchText(QStringLiteral("k"));
  editor.findAll();
  ASSERT_EQ(editor.matches().size(), 1u);
  EXPECT_EQ(editor.matches()[0].col, 1);
  options.selectAllColumns();
  options.setMatchCase(false);
  // The second search uses the loosened options: with every column on and case ignored, the first
  // letter of both cells matches.
  editor.findAll();
  EXPECT_EQ(editor.matches().size(), 2u);
  EXPECT_TRUE(saveScreenshot(options, QStringLiteral("DataListSearchOptionsViewController"), options.sizeHint()));
}

TEST(DataListEditorViewController, FewerColumnsHideTheRestButKeepTheirValues) {
  DataListEditorViewController editor(listAtom({row(u"1", u"2", u"3", u"4")}, 4, u"Fruit"), u"Fruit");
  editor.changeColumnCount(2);
  // A count of 2 shows model columns 1 and 2 and hides 3 and 4. Hiding is a matter of the view
  // alone: the value 4 in the last list column is still there and can be shown again.
  EXPECT_FALSE(editor.tableView().isColumnHidden(2));
  EXPECT_TRUE(editor.tableView().isColumnHidden(3));
  EXPECT_TRUE(editor.tableView().isColumnHidden(4));
  EXPECT_EQ(cell(editor, 0, 3), u"4");
  // Counts outside 1 to 4 are pulled to the nearest limit, so 0 becomes 1 and 9 becomes 4, which
  // brings the last column back into view.
  editor.changeColumnCount(0);
  EXPECT_EQ(editor.columnCount(), 1);
  editor.changeColumnCount(9);
  EXPECT_EQ(editor.columnCount(), 4);
  EXPECT_FALSE(editor.tableView().isColumnHidden(4));

  DataListEditorViewController stored(listAtom({row(u"1")}, 0, u"Fruit"), u"Fruit");  // a stored 0 is clamped
  EXPECT_EQ(stored.columnCount(), 1);
}

TEST(DataListEditorViewController, ReplaceChangesTheCurrentMatchAndMovesToTheNext) {
  DataListEditorViewController editor(listAtom({row(u"Banana"), row(u"apple")}, 2, u"Fruit"), u"Fruit");
  // Leaves column A as the only searched column, so the matches are one per row.
  for (int column = 1; column < 4; ++column) editor.searchOptionsController().setSearchColumn(column, false);
  editor.setSearchText(QStringLiteral("a"));
  editor.setReplaceText(QStringLiteral("X"));
  editor.findAll();
  ASSERT_EQ(editor.matches().size(), 2u);
  EXPECT_EQ(editor.matches()[0].description(), u"R=0,C=0,(1,1),Banana,a");
  EXPECT_EQ(editor.matches()[1].description(), u"R=1,C=0,(0,1),apple,a");
  // A search alone selects no match: the cursor stays at -1 until nextFind moves it to the first
  // one. The highlights are there already, with one range for Banana although it holds three a's.
  EXPECT_EQ(editor.matchCursor(), -1);
  EXPECT_EQ(editor.model().data(editor.model().index(0, 1), DataListTableModel::HighlightRangesRole).toList().size(), 1);

  editor.nextFind();
  // The current match is handed to the view as a point whose x is the start and y the length of
  // the range.
  EXPECT_EQ(editor.model().data(editor.model().index(0, 1), DataListTableModel::CurrentHighlightRole).toPoint(),
            QPoint(1, 1));
  editor.replaceFind();
  EXPECT_EQ(cell(editor, 0, 0), u"BXnana");
  // BXnana still holds an a, at position 3, so a renewed search finds row 0 again. The cursor must
  // pass over it to row 1; otherwise repeated replacing would stay in the same cell until no a was
  // left.
  ASSERT_GE(editor.matchCursor(), 0);
  EXPECT_EQ(editor.matches()[size_t(editor.matchCursor())].row, 1);
  EXPECT_EQ(editor.matches()[size_t(editor.matchCursor())].col, 0);

  editor.prevFind();  // wraps backwards through the new matches
  editor.prevFind();
  // From the match in row 1 the first step back reaches index 0, and the second wraps to the last
  // match.
  EXPECT_EQ(editor.matchCursor(), int64_t(editor.matches().size()) - 1);
}

TEST(DataListEditorViewController, ReplaceAllReplacesEveryOccurrenceInCellsThatStillMatch) {
  DataListEditorViewController editor(listAtom({row(u"banana", u"papaya"), row(u"guava")}, 2, u"Fruit"), u"Fruit");
  editor.setSearchText(QStringLiteral("A"));
  editor.setReplaceText(QStringLiteral("o"));
  editor.findAll();
  // Case is ignored, so A matches in banana, papaya and guava. There is one match per cell, not
  // per letter.
  ASSERT_EQ(editor.matches().size(), 3u);
  // The user edits a matched cell after the search: its stale match must not be applied.
  editor.model().setData(editor.model().index(1, 1), QStringLiteral("kiwa"), Qt::EditRole);
  // The match in guava starts at position 2, where kiwa has a w, so that cell is passed over. In
  // the other two cells all three a's change, not just the matched one.
  editor.replaceAll();
  EXPECT_EQ(cell(editor, 0, 0), u"bonono");
  EXPECT_EQ(cell(editor, 0, 1), u"popoyo");
  EXPECT_EQ(cell(editor, 1, 0), u"kiwa");  // still holds an "a", but not where the match was
}

TEST(DataListEditorViewController, DraggedRowsMoveOnlyWithinTheirOwnTable) {
  DataListEditorViewController editor(listAtom({row(u"1"), row(u"2"), row(u"3"), row(u"4"), row(u"5")}, 2, u"Fruit"), u"Fruit");
  DataListTableModel& model = editor.model();
  // The two indexes lie in different columns, but only their rows count: the payload names rows 0
  // and 1. mimeData hands over a new object, which the test has to delete.
  std::unique_ptr<QMimeData> drag(model.mimeData({model.index(0, 1), model.index(1, 2)}));
  ASSERT_TRUE(drag->hasFormat(DataListTableModel::dragType));
  ASSERT_TRUE(model.canDropMimeData(drag.get(), Qt::MoveAction, 4, 0, {}));
  // With an invalid parent, row 4 means the gap before the fifth row. The rows 1 and 2 lay above
  // it, so they land at 4 - 2 = 2, and the order becomes 3, 4, 1, 2, 5.
  ASSERT_TRUE(model.dropMimeData(drag.get(), Qt::MoveAction, 4, 0, {}));
  String order;
  for (const CCListItem& item : editor.batchList().list) order += item.columnA;
  EXPECT_EQ(order, u"34125");
  // The selection follows the moved rows to their new places instead of staying on indexes 0 and
  // 1.
  EXPECT_EQ(editor.tableView().selectedRows(), (std::set<int64_t>{2, 3}));

  // A payload from another editor's table, and one naming rows that no longer exist, move nothing.
  DataListEditorViewController other(listAtom({row(u"x"), row(u"y")}, 2, u"Fruit"), u"Other");
  std::unique_ptr<QMimeData> foreign(other.model().mimeData({other.model().index(0, 1)}));
  EXPECT_FALSE(model.dropMimeData(foreign.get(), Qt::MoveAction, 0, 0, {}));
  // The payload is made while row 4 still exists. Deleting rows 3 and 4 then leaves three rows, so
  // the index it carries points past the end.
  std::unique_ptr<QMimeData> stale(model.mimeData({model.index(4, 1)}));
  selectRows(editor, {3, 4});
  editor.deleteSelectedRows();
  // The check while hovering and the drop itself must both refuse, since a drop can be called
  // directly, as here.
  EXPECT_FALSE(model.canDropMimeData(stale.get(), Qt::MoveAction, 0, 0, {}));
  EXPECT_FALSE(model.dropMimeData(stale.get(), Qt::MoveAction, 0, 0, {}));
  order.clear();
  for (const CCListItem& item : editor.batchList().list) order += item.columnA;
  EXPECT_EQ(order, u"341");
}

TEST(DataListEditorViewController, TabFromTheLastVisibleColumnOfTheLastRowWrapsToTheFirstRow) {
  // With 4 columns Tab leaves the last data column. With 2, model columns 3 and 4 still exist but
  // are hidden, so Tab must wrap at column 2 and not step into them.
  for (int columns : {4, 2}) {
    DataListEditorViewController editor(listAtom({row(u"a", u"b"), row(u"c", u"d")}, columns, u"Fruit"), u"Fruit");
    editor.show();
    QVAdvancedTableView& view = editor.tableView();
    const QModelIndex last = editor.model().index(1, columns);
    view.setCurrentIndex(last);
    view.edit(last);
    // For a cell being edited, indexWidget gives the open editor. The keys are sent to that
    // widget, as they would be while typing.
    QWidget* cellEditor = view.indexWidget(last);
    ASSERT_NE(cellEditor, nullptr);
    QTest::keyClick(cellEditor, Qt::Key_Tab);
    EXPECT_EQ(view.currentIndex(), editor.model().index(0, 1)) << columns;
    QWidget* nextEditor = view.indexWidget(editor.model().index(0, 1));
    ASSERT_NE(nextEditor, nullptr) << columns;  // the next cell is being edited

    // Return keeps the column and goes down, from row 0 to row 1.
    QTest::keyClick(nextEditor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate closes the editor queued after Return
    EXPECT_EQ(view.currentIndex(), editor.model().index(1, 1)) << columns;
  }
}

TEST(DataListEditorViewController, DoneWritesTheAtomAndCancelLeavesItAlone) {
  ActionAtomPtr atom = listAtom({row(u"a")}, 2, u"Fruit");
  // A copy of the parameters, so that later changes to the atom would show up in the comparison.
  const Value::Dictionary before = atom->parameters();
  {
    DataListEditorViewController editor(atom, u"Fruit");
    editor.setListName(u"Vegetables");
    editor.addGroup();
    editor.add();
    // Cancelling drops the new name and both added rows. The name is back to Fruit in the editor,
    // and the atom has not been touched at any point.
    editor.cancelEditing();
    EXPECT_EQ(editor.listName(), u"Fruit");
    EXPECT_EQ(atom->parameters(), before);
  }
  DataListEditorViewController editor(atom, u"Fruit");
  EXPECT_EQ(editor.listName(), u"Fruit");
  editor.setListName(u"Vegetables");
  editor.addGroup();
  editor.finishEditing();
  EXPECT_EQ(atom->stringParamWithKey(u"list_name"), u"Vegetables");
  const Value* stored = atom->paramValueForKey(u"batchlist");
  // The pointers are null when a key is absent or its value has another type. The assertions end
  // the test before such a pointer is used.
  ASSERT_TRUE(stored != nullptr && stored->dictionary() != nullptr);
  const Value* rows = stored->find(u"list");
  ASSERT_TRUE(rows != nullptr && rows->array() != nullptr);
  EXPECT_EQ(rows->array()->size(), 2u);  // the section row is written too

  // Opened again, the list still has its section; a cleaner sees the data row only.
  DataListEditorViewController again(atom, u"Vegetables");
  ASSERT_EQ(again.batchList().count(), 2);
  EXPECT_TRUE(again.batchList().list[1].isGroup());
  // The two readers differ on purpose: the editor keeps section rows so they survive a round trip,
  // while buildCCBatchList leaves them out, so two stored rows give a count of 1.
  EXPECT_EQ(buildCCBatchList(*atom).count(), 1);
}

TEST(DataListEditorViewController, ShowsASampleListWithSectionsAndMarkedMatches) {
  DataListEditorViewController editor(listAtom({}, 3, u"Fruit"), u"Produce");
  QApplication::clipboard()->setText(QStringLiteral(
      "__group\tFruit\napple\tred\tsweet\nbanana\tyellow\tsoft\n"
      "__group\tVegetables\ncarrot\torange\tcrunchy\nkale\tgreen\tbitter\n"));
  editor.tableView().paste();
  // A line starting with __group becomes a section row, so the six lines give sections at 0 and 3,
  // with their data rows after them.
  ASSERT_EQ(editor.batchList().count(), 6);
  EXPECT_TRUE(editor.batchList().list[3].isGroup());
  editor.toggleFindbar();
  EXPECT_TRUE(editor.isFindBarVisible());
  editor.setSearchText(QStringLiteral("an"));
  editor.findAll();
  editor.nextFind();
  // Selected rows would be drawn in the selection colour, so the selection is cleared before the
  // picture is taken.
  editor.tableView().clearSelection();
  EXPECT_TRUE(saveScreenshot(editor, QStringLiteral("DataListEditorViewController"), QSize(640, 360)));
  editor.toggleFindbar();  // hiding the bar removes the marks
  // Row 2 is banana, whose an was marked while the bar was open. The search text is still set, so
  // an empty range list shows that the marks depend on the bar.
  EXPECT_EQ(editor.model().data(editor.model().index(2, 1), DataListTableModel::HighlightRangesRole).toList().size(), 0);
}

}  // namespace
}  // namespace qv::cleaner_editor
