// The entries pane of the group editor: every edit is one undoable step on its own history.
#include "library_window/GroupItemsListController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "library/GroupItem.h"
#include "library_window/GroupItemCellDelegate.h"
#include "library_window/GroupItemsTableModel.h"
#include "library_window/HistoryControl.h"
#include "support/Screenshot.h"
#include "ui_platform/CustomBackgroundTableView.h"
#include "ui_platform/QtString.h"
#include "ui_platform/RowDragPayload.h"

namespace qv::library_window {
namespace {

// A new group on each call, so a test can take clean items from it without touching the group
// under edit. The letters sit in rows 0 to 4, which makes 5 the first row number past the end.
MyGroupPtr lettersGroup() {
  std::vector<GroupItem> items;
  for (const char16_t* letter : {u"A", u"B", u"C", u"D", u"E"}) items.push_back(makeTokenItem(letter, letter, u""));
  return std::make_shared<MyGroup>(u"Letters", u"G-1", std::move(items));
}

// Joins the names in row order, so one string comparison checks both the order and the number of
// items.
String names(const MyGroup& group) {
  String joined;
  for (const GroupItem& item : group.items()) joined += item.name;
  return joined;
}

// The tests edit through `list` and read the result from `group`, the same object the list was
// given. The constructor body runs after both members exist, and each test gets a fixture of its
// own, so its history starts empty.
class GroupItemsList : public ::testing::Test {
 protected:
  GroupItemsList() { list.setEditGroup(group); }

  // Gives an empty string when undo is disabled, so a match with a real title also proves that
  // there is a step to undo.
  QString undoTitle() {
    ui::ActionResponder::State state;
    list.validateCommand(QStringLiteral("undo"), state);
    return state.enabled ? state.title.value_or(QString()) : QString();
  }

  // The set hands the rows over in ascending order. mimeData() returns a new object that belongs
  // to the caller, hence the unique_ptr.
  std::unique_ptr<QMimeData> dragOf(const std::set<int64_t>& rows) {
    QModelIndexList indexes;
    for (int64_t row : rows) indexes << list.model().index(int(row), 0);
    return std::unique_ptr<QMimeData>(list.model().mimeData(indexes));
  }

  // An invalid parent index tells the model that the drop falls between rows, in front of `row`,
  // and not onto an entry.
  bool drop(const QMimeData& data, int row) {
    return list.model().dropMimeData(&data, Qt::MoveAction, row, 0, QModelIndex());
  }

  MyGroupPtr group = lettersGroup();
  GroupItemsListController list;
};

// The destination counts rows as they stand before the move, so the moved rows that lie above it
// have to be subtracted to find where the block lands.
TEST_F(GroupItemsList, MovedRowsKeepTheirOrderWhereTheyWereDroppedAndStaySelected) {
  struct Case {
    std::set<int64_t> rows;
    int64_t destination;
    String order;
    std::set<int64_t> selection;
  };
  // Rows 0 and 1 to 4: both lie above the destination, so the block starts at 4 - 2 = 2, giving
  // CDABE with rows 2 and 3 selected. Rows 0 and 4 to 2: only A lies above, so it starts at 1,
  // giving BAECD. Row 1 to 9: a destination past the end counts as the end, so B lands in row 4.
  const Case cases[] = {
      {{0, 1}, 4, u"CDABE", {2, 3}}, {{3, 4}, 1, u"ADEBC", {1, 2}}, {{0, 4}, 2, u"BAECD", {1, 2}},
      {{0}, 3, u"BCADE", {2}},       {{0, 2}, 5, u"BDEAC", {3, 4}}, {{1}, 9, u"ACDEB", {4}},
  };
  for (const Case& c : cases) {
    // Each case starts again from ABCDE. The group is handed over once more because its items were
    // replaced without the list's knowledge. This does not clear the history, which a group keeps
    // when it is set again, so steps pile up over the cases and are not checked here.
    group->setItems(lettersGroup()->items());
    list.setEditGroup(group);
    list.moveItems(c.rows, c.destination);
    EXPECT_EQ(names(*group), c.order) << c.destination;
    EXPECT_EQ(list.selectedRows(), c.selection) << ui::toQString(c.order).toStdString();
  }
}

TEST_F(GroupItemsList, AnEmptyMoveOrANegativeDestinationChangesNothing) {
  list.moveItems({}, 2);
  list.moveItems({1}, -1);
  EXPECT_EQ(names(*group), u"ABCDE");
  // A move that changes nothing must leave no step behind, or undo would be offered with no
  // visible effect.
  EXPECT_FALSE(list.undoStack().canUndo());
}

TEST_F(GroupItemsList, ADropIsOneStepThatUndoTakesBackWithTheSelection) {
  list.selectRows({0, 1});
  const std::unique_ptr<QMimeData> data = dragOf({0, 1});
  ASSERT_TRUE(list.model().canDropMimeData(data.get(), Qt::MoveAction, 4, 0, {}));
  ASSERT_TRUE(drop(*data, 4));
  EXPECT_EQ(names(*group), u"CDABE");
  EXPECT_EQ(undoTitle(), QStringLiteral("Undo Reorder items"));
  EXPECT_EQ(list.undoStack().undoStack().size(), 1u);

  // Selects another row before the undo, to tell the two stored selections apart. Undo brings back
  // rows 0 and 1, selected when the drop was made, and redo brings back row 4, selected when undo
  // was called.
  list.selectRows({4});
  list.undo();
  EXPECT_EQ(names(*group), u"ABCDE");
  EXPECT_EQ(list.selectedRows(), (std::set<int64_t>{0, 1}));
  list.redo();
  EXPECT_EQ(names(*group), u"CDABE");
  EXPECT_EQ(list.selectedRows(), (std::set<int64_t>{4}));
}

TEST_F(GroupItemsList, ADropOntoARowGoesAboveIt) {
  const std::unique_ptr<QMimeData> data = dragOf({0});
  // Row and column -1 with a valid parent is how Qt reports a drop onto an item. The row of that
  // parent becomes the destination, so A dropped on D in row 3 lands above D.
  ASSERT_TRUE(list.model().dropMimeData(data.get(), Qt::MoveAction, -1, -1, list.model().index(3, 0)));
  EXPECT_EQ(names(*group), u"BCADE");
}

// A drag of row A: while it is over the lower half of row C a line shows the place between C and
// D, and the drop puts A there. With no entries the table says how to add some.
TEST_F(GroupItemsList, ADragShowsWhereTheRowsWillGoAndAnEmptyGroupSaysHowToFillIt) {
  // The table needs a size and has to be shown before the row rectangles and the grabbed pixels
  // below mean anything.
  list.resize(320, 300);
  list.show();
  QTableView& table = list.tableView();
  QWidget& viewport = *table.viewport();
  const QRect a = table.visualRect(list.model().index(0, 0));
  const QRect c = table.visualRect(list.model().index(2, 0));
  // A quarter of the row height below the centre: for a row 20 pixels high that is 5 pixels down,
  // well inside the lower half, so the nearest boundary is the one between C and D.
  const QPoint target(c.center().x(), c.center().y() + c.height() / 4);
  const QColor highlight = table.palette().color(QPalette::Highlight);
  auto lineAt = [&](int y) {  // a pixel of the highlight colour at the row boundary `y`
    const QImage shot = viewport.grab().toImage();
    // Looks at four pixel rows around the boundary, from y - 2 to y + 1, because the line may lie
    // on either side of it. The colour differences of the three channels may add up to 23, so a
    // slightly blended line still counts.
    for (int row = y - 2; row <= y + 1; ++row) {
      const QColor seen = shot.pixelColor(viewport.width() / 2, row);
      if (std::abs(seen.red() - highlight.red()) + std::abs(seen.green() - highlight.green()) +
              std::abs(seen.blue() - highlight.blue()) < 24)
        return true;
    }
    return false;
  };
  // The drag's events as the window system delivers them (offscreen Qt runs no drag of its own).
  const std::unique_ptr<QMimeData> data = dragOf({0});
  // The events go to the viewport, since a scroll area takes its drag events through it. The enter
  // event comes before the move, as it does in a real drag.
  QDragEnterEvent enter(a.center(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&viewport, &enter);
  QDragMoveEvent move(target, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&viewport, &move);
  EXPECT_TRUE(move.isAccepted());
  EXPECT_TRUE(lineAt(table.visualRect(list.model().index(3, 0)).top()));
  saveScreenshot(list, QStringLiteral("GroupItemsListController-drag"), QSize(320, 300));
  // Dropped at the very point of the last move, so the rows must land where the line was drawn.
  QDropEvent drop(QPointF(target), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&viewport, &drop);
  EXPECT_EQ(names(*group), u"BCADE");
  table.clearSelection();  // the moved row's highlight would touch the boundary
  EXPECT_FALSE(lineAt(table.visualRect(list.model().index(3, 0)).top()));

  // The list hands out its table as a plain QTableView, and the empty message belongs to the
  // derived class. The assertion guards the use of the pointer below.
  auto* empty = dynamic_cast<ui::CustomBackgroundTableView*>(&table);
  ASSERT_NE(empty, nullptr);
  list.setEditGroup(std::make_shared<MyGroup>(u"Empty", u"G-2"));
  EXPECT_TRUE(empty->tableMessage().has_value());
  saveScreenshot(list, QStringLiteral("GroupItemsListController-empty"), QSize(320, 300));
}

// Four payloads, each refused for a reason of its own: written by another model, naming a row past
// the end, not readable as a payload, and lacking the drag type.
TEST_F(GroupItemsList, RefusesDragDataItDidNotWriteOrRowsThatAreGone) {
  GroupItemsTableModel otherModel;
  otherModel.setGroup(lettersGroup());
  QMimeData foreign;
  // Row 0 exists in both models, so only the model named as the source can make this drag foreign.
  foreign.setData(GroupItemsTableModel::dragType, ui::encodeDraggedRows(&otherModel, {0}));
  QMimeData outOfRange;
  // Row 1 exists and row 5 does not: a single bad row refuses the whole drag, and row 1 is not
  // moved alone.
  outOfRange.setData(GroupItemsTableModel::dragType, ui::encodeDraggedRows(&list.model(), {1, 5}));
  QMimeData garbage;
  garbage.setData(GroupItemsTableModel::dragType, QByteArray("\x01\x02\x03", 3));
  QMimeData untyped;
  untyped.setText(QStringLiteral("0"));
  for (const QMimeData* data : {&foreign, &outOfRange, &garbage, &untyped}) {
    // Both calls are checked because dropMimeData() can be reached without asking
    // canDropMimeData() first, so it has to refuse by itself.
    EXPECT_FALSE(list.model().canDropMimeData(data, Qt::MoveAction, 0, 0, {}));
    EXPECT_FALSE(drop(*data, 0));
  }
  // A drag written before rows were deleted names rows that no longer exist.
  const std::unique_ptr<QMimeData> stale = dragOf({4});
  // Takes E out of the group directly, past the history, so the final canUndo() check sees only
  // what the drops did. The reload tells the model that row 4 is gone.
  group->mutableItems().pop_back();
  list.model().reload();
  EXPECT_FALSE(drop(*stale, 0));
  EXPECT_EQ(names(*group), u"ABCD");
  EXPECT_FALSE(list.undoStack().canUndo());
}

TEST_F(GroupItemsList, DeletingNamesTheStepAfterHowManyRowsGo) {
  ui::ActionResponder::State state;
  // The return value says that the list knows the command, and `state.enabled` whether it can run
  // now. With no selection, delete is known but disabled.
  ASSERT_TRUE(list.validateCommand(QStringLiteral("delete"), state));
  EXPECT_FALSE(state.enabled);

  list.selectRows({1});
  list.performCommand(QStringLiteral("delete"));
  EXPECT_EQ(names(*group), u"ACDE");
  EXPECT_EQ(undoTitle(), QStringLiteral("Undo Delete item"));
  // The rows now read ACDE, so 0, 2 and 3 are A, D and E. They go as one step: the single undo
  // below brings all three back and leaves B deleted.
  list.selectRows({0, 2, 3});
  list.deleteSelection();
  EXPECT_EQ(names(*group), u"C");
  EXPECT_EQ(undoTitle(), QStringLiteral("Undo Delete items"));
  list.undo();
  EXPECT_EQ(names(*group), u"ACDE");
}

TEST_F(GroupItemsList, BackspaceAndDeleteBothRemoveTheSelectedRows) {
  for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
    // Row 0 is A on the first pass and B on the second, because the rows move up after each
    // deletion. Each key press makes a step of its own.
    list.selectRows({0});
    QTest::keyClick(&list.tableView(), key);
  }
  EXPECT_EQ(names(*group), u"CDE");
  EXPECT_EQ(list.undoStack().undoStack().size(), 2u);
}

TEST_F(GroupItemsList, ARowActionDeletesItsRow) {
  list.deleteRow(3);
  // No row 7 exists, so the call deletes nothing and adds no step, as the count of 1 shows.
  list.deleteRow(7);
  EXPECT_EQ(names(*group), u"ABCE");
  EXPECT_EQ(list.undoStack().undoStack().size(), 1u);
}

TEST_F(GroupItemsList, TheColourButtonOpensTheColourMenuWhoseChoiceIsUndoable) {
  list.resize(400, 300);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  const QRect cell = list.tableView().visualRect(list.model().index(2, 0));
  // The button is painted by the delegate and is no widget, so the click goes to the viewport at
  // the place the delegate computes for that cell.
  QTest::mouseClick(list.tableView().viewport(), Qt::LeftButton, {},
                    GroupItemCellDelegate::colorButtonRect(cell).center());
  ASSERT_TRUE(list.colorMenu().isVisible());
  EXPECT_TRUE(list.selectedRows().empty());  // the button does not select its row
  // The actions stand in the order of the enum, so a colour's value is also its position in the
  // menu.
  list.colorMenu().actions().at(int(GroupItem::ItemColor::green))->trigger();
  EXPECT_EQ(group->items()[2].colorTag, GroupItem::ItemColor::green);
  EXPECT_EQ(undoTitle(), QStringLiteral("Undo Change Color of Item"));
  list.undo();
  EXPECT_EQ(group->items()[2].colorTag, GroupItem::ItemColor::automatic);
}

TEST_F(GroupItemsList, AColourTagOutsideTheTableIsAutomaticAndNoRowChangesNothing) {
  list.selectColorTag(1, int(GroupItem::ItemColor::purple));
  EXPECT_EQ(group->items()[1].colorTag, GroupItem::ItemColor::purple);
  // The tags run from 0 to 7. The number 9 falls back to automatic, and since that replaces purple
  // it still counts as a step.
  list.selectColorTag(1, 9);
  EXPECT_EQ(group->items()[1].colorTag, GroupItem::ItemColor::automatic);
  EXPECT_EQ(group->items()[1].name, u"B");
  list.selectColorTag(-1, 2);
  list.selectColorTag(5, 2);
  // The two steps are the changes to row 1. Rows -1 and 5 lie just outside the five entries and
  // add none.
  EXPECT_EQ(list.undoStack().undoStack().size(), 2u);
}

TEST_F(GroupItemsList, EditingALabelMakesAFreshLabelAsOneStep) {
  GroupItem colored = makeLabelItem(u"Old");
  colored.colorTag = GroupItem::ItemColor::red;
  // Put into the group directly, so the label is there without a step and the rename is the only
  // one on the history. The letters move down to rows 1 to 5.
  group->mutableItems().insert(group->mutableItems().begin(), colored);
  list.model().reload();
  EXPECT_FALSE(list.model().flags(list.model().index(1, 0)) & Qt::ItemIsEditable);  // cleaners are not retyped
  ASSERT_TRUE(list.model().setData(list.model().index(0, 0), QStringLiteral("Web"), Qt::EditRole));
  // The rename puts a new label in place of the old one and does not only change its name, so the
  // red tag is lost and the colour is automatic again.
  const GroupItem& label = group->items()[0];
  EXPECT_EQ(label.type, GroupItem::ItemType::label);
  EXPECT_EQ(label.value, u"#LABEL:");
  EXPECT_EQ(label.name, u"Web");
  EXPECT_EQ(label.colorTag, GroupItem::ItemColor::automatic);
  EXPECT_EQ(undoTitle(), QStringLiteral("Undo Rename Label"));

  // A label editor whose row went away in a reload commits to no row.
  list.labelFieldDidChange(-1, u"Lost");
  // With the label there are six entries in rows 0 to 5, so 6 is the first row past the end.
  list.labelFieldDidChange(6, u"Lost");
  EXPECT_EQ(list.undoStack().undoStack().size(), 1u);
  list.undo();
  // Read from the group again and not through `label`, since that reference points into items the
  // undo may have replaced.
  EXPECT_EQ(group->items()[0].name, u"Old");
}

TEST_F(GroupItemsList, AddedEntriesAreAppendedAsOneStep) {
  // Two entries in one call make one step. They follow the five letters, in rows 5 and 6.
  list.addCleaners({makeSeparatorItem(), makeLabelItem(u"Tail")});
  EXPECT_EQ(group->items().size(), 7u);
  EXPECT_EQ(group->items()[5].type, GroupItem::ItemType::separator);
  EXPECT_EQ(undoTitle(), QStringLiteral("Undo Add Cleaner"));
  EXPECT_EQ(list.model().rowCount(), 7);
}

TEST_F(GroupItemsList, TheHistoryControlFollowsTheHistory) {
  HistoryControl& history = list.historyControl();
  EXPECT_FALSE(history.isSegmentEnabled(HistoryControl::UndoSegment));
  list.addCleaners({makeSeparatorItem()});
  EXPECT_TRUE(history.isSegmentEnabled(HistoryControl::UndoSegment));
  EXPECT_FALSE(history.isSegmentEnabled(HistoryControl::RedoSegment));
  // Clicks the real button, so the path from the control to the list's undo is covered too.
  history.segmentButton(HistoryControl::UndoSegment)->click();
  EXPECT_EQ(group->items().size(), 5u);
  EXPECT_FALSE(history.isSegmentEnabled(HistoryControl::UndoSegment));
  EXPECT_TRUE(history.isSegmentEnabled(HistoryControl::RedoSegment));
  // A segment that is neither undo nor redo does nothing: a redo would have brought the count back
  // to 6.
  list.historyButttonClicked(2);
  EXPECT_EQ(group->items().size(), 5u);

  ui::ActionResponder::State redo;
  ASSERT_TRUE(list.validateCommand(QStringLiteral("redo"), redo));
  EXPECT_TRUE(redo.enabled);
  EXPECT_EQ(redo.title, QStringLiteral("Redo Add Cleaner"));
  // False means that the command is not one the list answers, which differs from a known command
  // that is disabled.
  EXPECT_FALSE(list.validateCommand(QStringLiteral("showMyLibrary"), redo));
}

TEST_F(GroupItemsList, AnotherGroupStartsAFreshHistoryAndTheSameGroupKeepsIt) {
  list.addCleaners({makeSeparatorItem()});
  list.setEditGroup(group);
  EXPECT_TRUE(list.undoStack().canUndo());
  list.setEditGroup(std::make_shared<MyGroup>(u"Other", u"G-2"));
  EXPECT_FALSE(list.undoStack().canUndo());
  EXPECT_EQ(list.model().rowCount(), 0);
  // The step made on the first group went with its history, so this undo has nothing to act on and
  // that group keeps its six entries.
  list.undo();
  EXPECT_EQ(group->items().size(), 6u);
}

TEST_F(GroupItemsList, SeparatorRowsAreThinAndDrawALineAwayFromTheEdges) {
  std::vector<GroupItem> items = {makeLabelItem(u"Text"),
                                  makeTokenItem(u"#SCRUB", u"Scrub", u"scrubs"),
                                  makeTokenItem(u"#UPPERCASE", u"Uppercase", u"up"),
                                  makeSeparatorItem(),
                                  makeTokenItem(u"#HTML_TEXT", u"Text from HTML", u"html"),
                                  makeTokenItem(u"U-1", u"Tidy", u"tidies")};
  items[2].colorTag = GroupItem::ItemColor::blue;
  items[4].colorTag = GroupItem::ItemColor::orange;
  items[5].colorTag = GroupItem::ItemColor::purple;
  group->setItems(items);
  list.model().reload();
  // The reload alone does not set row heights. This call asks for the size of each row, which is
  // what makes the separator thin.
  list.tableView().resizeRowsToContents();
  EXPECT_EQ(list.tableView().rowHeight(0), GroupItemsTableModel::RowHeight);
  EXPECT_EQ(list.tableView().rowHeight(1), GroupItemsTableModel::RowHeight);
  EXPECT_EQ(list.tableView().rowHeight(3), GroupItemsTableModel::SeparatorRowHeight);
  // Selects a row other than the separator, so the highlight colour found in row 3 below can come
  // only from its line and not from a selection.
  list.selectRows({1});

  ASSERT_TRUE(saveScreenshot(list, QStringLiteral("GroupItemsListController"), QSize(420, 300)));
  QTableView& table = list.tableView();
  const QRect separator = table.visualRect(list.model().index(3, 0));
  const QImage image = table.viewport()->grab().toImage();
  const int middle = separator.top() + separator.height() / 2;
  const QColor accent = table.palette().color(QPalette::Highlight);
  // The line shows 40 pixels in from the left edge and not yet at 10, so it starts somewhere
  // between the two.
  EXPECT_EQ(image.pixelColor(separator.left() + 40, middle).rgb(), accent.rgb());
  EXPECT_NE(image.pixelColor(separator.left() + 10, middle).rgb(), accent.rgb());
}

TEST_F(GroupItemsList, TheColourMenuNamesEachTagInItsColour) {
  ASSERT_EQ(list.colorMenu().actions().size(), 8);
  EXPECT_EQ(list.colorMenu().actions().at(1)->text(), QStringLiteral("Red"));
  // Each action carries its tag as data. The last of the eight has tag 7, equal to its position.
  EXPECT_EQ(list.colorMenu().actions().at(7)->data().toInt(), 7);
  // Ticks one entry so that the screenshot shows the mark as well.
  list.colorMenu().actions().at(3)->setChecked(true);
  ASSERT_TRUE(saveScreenshot(list.colorMenu(), QStringLiteral("GroupItemColorMenu"), list.colorMenu().sizeHint()));
}

}  // namespace
}  // namespace qv::library_window
