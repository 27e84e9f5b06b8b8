/*
 * Drives drag and drop in the cleaner's action list and checks that the atom tree and the
 * outline's rows end up in the same order. A drag begins as MIME data, from the list's own
 * draggingSessionWillBegin or from the palette model, and then travels as enter, move and drop
 * events through the list's window. For a single row of its own the list remembers the dragged
 * atom, and that shared state, together with the Ctrl key, separates a move from a copy. The drop
 * or draggingSessionEnded clears it, so a session is ended before the next one begins. The last
 * test simulates the mouse instead and records which rows it would drag.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "cleaner_editor/ActionListController.h"
#include "cleaner_editor/ActionSourceListModel.h"
#include "cleaner_editor/ActionTitleLabel.h"
#include "cleaner_editor/QVObjcActionContainer.h"
#include "engine/ActionInfo.h"
#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "support/DesktopActionRows.h"

namespace qv::cleaner_editor {
namespace {

namespace Id = QV9Identifier;

// A cleaner of [Group{A, B, C}, Other{X}, Find], shown in an action list laid out offscreen. Drops
// arrive as the synthetic drag events a real drag sends to the outline's viewport.
class ActionListControllerDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    group->setChildren({a, b, c});
    other->setChildren({x});
    ActionAtomPtr root = QVActionAtom::make(Id::cleanerActions);
    root->setChildren({group, other, find});
    cleaner->setCoreAction(root);
    list.loadCleaner(cleaner);
    list.resize(480, 900);
    // Showing the list creates the native window that the drag helpers send their events to;
    // before this windowHandle() is null.
    list.show();
    // Lays the rows out now, so their rectangles are right without waiting for the event loop.
    outline().doItemsLayout();
  }

  ActionListOutlineView& outline() { return list.outlineView(); }
  QModelIndex indexOf(const ActionAtomPtr& atom) { return list.model().indexOf(*atom); }
  // The row of `atom`, scrolled into view: rows are as tall as their editors.
  QRect rowRect(const ActionAtomPtr& atom) {
    // Scrolling shifts every row, so a position taken earlier can be stale after asking for
    // another row. Ask for each position just before using it.
    outline().scrollTo(indexOf(atom));
    return outline().visualRect(indexOf(atom));
  }
  // The middle of a row means a drop onto it, as a new last child. The two gap positions below lie
  // on its top and bottom edge and mean a drop beside it, among its siblings.
  QPoint middleOf(const ActionAtomPtr& atom) { return rowRect(atom).center(); }
  QPoint gapBefore(const ActionAtomPtr& atom) { return rowRect(atom).topLeft() + QPoint(20, 0); }
  QPoint gapAfter(const ActionAtomPtr& atom) { return rowRect(atom).bottomLeft() + QPoint(20, 0); }

  // Starts this list's own drag of `atoms`, as a mouse drag on the selected rows does.
  std::unique_ptr<QMimeData> beginDrag(const std::vector<ActionAtomPtr>& atoms) {
    // The rows keep the order of `atoms`, which need not be the order in the tree.
    QModelIndexList rows;
    for (const ActionAtomPtr& atom : atoms) rows.push_back(indexOf(atom));
    return list.draggingSessionWillBegin(rows);
  }
  // The drag events go to the list's window, as the platform sends them: an entering drag, then a
  // move at every position, then the drop or a leave. The window hands each to the widget under
  // the pointer. Positions are the outline's; each answers the action taken (IgnoreAction: refused).
  Qt::DropAction enter(const QMimeData& mime, QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The event offers both copy and move, and the list chooses. The answer returned is that of
    // the move that follows, not of the entering.
    QDragEnterEvent event(inWindow(position), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(list.windowHandle(), &event);
    return moveTo(mime, position, modifiers);
  }
  Qt::DropAction moveTo(const QMimeData& mime, QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QDragMoveEvent event(inWindow(position), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(list.windowHandle(), &event);
    // An event that is not accepted can still carry a drop action, so acceptance is checked first.
    return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
  }
  Qt::DropAction hover(const QMimeData& mime, QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::DropAction action = enter(mime, position, modifiers);
    // The leave closes the drag without a drop, so several targets can be probed with the same
    // data.
    QDragLeaveEvent leave;
    QApplication::sendEvent(list.windowHandle(), &leave);
    return action;
  }
  Qt::DropAction drop(const QMimeData& mime, QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A refused position gets no drop event at all, as on a real platform, so IgnoreAction here
    // means the drop was never sent.
    if (enter(mime, position, modifiers) == Qt::IgnoreAction) return Qt::IgnoreAction;
    return dropHere(mime, position, modifiers);
  }
  // Sends the drop alone, for a drag that has already entered through enter() or moveTo().
  Qt::DropAction dropHere(const QMimeData& mime, QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QDropEvent event(inWindow(position), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(list.windowHandle(), &event);
    return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
  }
  // The list is itself the top-level window, so its coordinates are the window's.
  QPoint inWindow(QPoint position) { return outline().viewport()->mapTo(&list, position); }
  // Whether a label of `atom`'s row shows `text`.
  bool headerShows(const ActionAtomPtr& atom, const char* text) {
    // A row without a widget answers false, the same as a row that lacks the text. The match is
    // exact, so "4" does not match "14".
    QWidget* row = outline().indexWidget(indexOf(atom));
    if (row == nullptr) return false;
    for (const QLabel* label : row->findChildren<QLabel*>()) {
      if (label->text() == QString::fromUtf8(text)) return true;
    }
    return false;
  }
  // Plain pointers make the comparisons go by identity: a copy with equal parameters does not pass
  // for the original.
  std::vector<QVActionAtom*> childrenOf(const ActionAtomPtr& parent) const {
    std::vector<QVActionAtom*> atoms;
    for (const ActionAtomPtr& child : parent->children()) atoms.push_back(child.get());
    return atoms;
  }
  // The atoms of the outline's rows under `parent`, in row order.
  std::vector<QVActionAtom*> rowsUnder(const ActionAtomPtr& parent) {
    std::vector<QVActionAtom*> atoms;
    const QModelIndex parentRow = indexOf(parent);
    for (int row = 0; row < list.model().rowCount(parentRow); ++row) {
      atoms.push_back(ActionListItemModel::atomAt(list.model().index(row, 0, parentRow)));
    }
    return atoms;
  }

  CleanerRecordPtr cleaner = QV9Cleaner::make();
  ActionAtomPtr group = QVActionAtom::make(Id::runtimeGroup);
  ActionAtomPtr a = QVActionAtom::make(Id::textWrap);
  ActionAtomPtr b = QVActionAtom::make(Id::textQuote);
  ActionAtomPtr c = QVActionAtom::make(Id::runtimeUserNote);
  ActionAtomPtr other = QVActionAtom::make(Id::runtimeGroup);
  ActionAtomPtr x = QVActionAtom::make(Id::textTitleCase);
  ActionAtomPtr find = QVActionAtom::make(Id::find);
  // Declared before the list, so it exists when the list makes its rows and is destroyed after the
  // list.
  DesktopActionRows rows;
  ActionListController list;
};

TEST_F(ActionListControllerDragTest, DraggingOneRowMovesItInTheAtomsAndTheRows) {
  std::unique_ptr<QMimeData> mime = beginDrag({a});
  EXPECT_EQ(list.itemBeingDragged(), a.get());
  // The gap before c is position 2 while a is still in the group. Taking a out shifts that gap to
  // 1, which gives b, a, c; without the shift a would land behind c.
  EXPECT_EQ(drop(*mime, gapBefore(c)), Qt::MoveAction);
  EXPECT_EQ(childrenOf(group), (std::vector<QVActionAtom*>{b.get(), a.get(), c.get()}));
  // The rows are compared with the atoms, because the model has to follow each change of the tree.
  EXPECT_EQ(rowsUnder(group), childrenOf(group));
  EXPECT_EQ(list.selectedAtoms(), std::vector<QVActionAtom*>{a.get()});
  EXPECT_EQ(list.itemBeingDragged(), nullptr);  // cleared by the drop
  list.draggingSessionEnded();

  mime = beginDrag({c});
  // Moving upwards needs no shift: the gap before b is position 0 and stays there when c is taken
  // out from behind it.
  EXPECT_EQ(drop(*mime, gapBefore(b)), Qt::MoveAction);
  EXPECT_EQ(childrenOf(group), (std::vector<QVActionAtom*>{c.get(), b.get(), a.get()}));
  EXPECT_EQ(rowsUnder(group), childrenOf(group));
}

// A drag starts over its own row, where it cannot drop: the outline still follows it from there.
TEST_F(ActionListControllerDragTest, ADragEnteringWhereItIsRefusedDropsWhereTheRowsTakeIt) {
  std::unique_ptr<QMimeData> mime = beginDrag({c});
  EXPECT_EQ(enter(*mime, middleOf(c)), Qt::IgnoreAction);
  EXPECT_EQ(moveTo(*mime, middleOf(find)), Qt::IgnoreAction);
  // After two refusals the same drag is accepted at the gap before a, position 0, so the group
  // becomes c, a, b.
  EXPECT_EQ(moveTo(*mime, gapBefore(a)), Qt::MoveAction);
  EXPECT_EQ(dropHere(*mime, gapBefore(a)), Qt::MoveAction);
  EXPECT_EQ(childrenOf(group), (std::vector<QVActionAtom*>{c.get(), a.get(), b.get()}));
  list.draggingSessionEnded();
}

TEST_F(ActionListControllerDragTest, RefusesTargetsThatAreNoContainerOrNoRow) {
  std::unique_ptr<QMimeData> mime = beginDrag({a});
  EXPECT_EQ(hover(*mime, middleOf(find)), Qt::IgnoreAction);              // an action that holds none
  EXPECT_EQ(hover(*mime, gapBefore(list.tree().root())), Qt::IgnoreAction);  // beside the top-level row
  // A group's middle takes the row, although a is already at home in another group. hover() only
  // asks, so nothing moves yet.
  EXPECT_EQ(hover(*mime, middleOf(other)), Qt::MoveAction);
  list.draggingSessionEnded();

  mime = beginDrag({group});
  EXPECT_EQ(hover(*mime, middleOf(group)), Qt::IgnoreAction);  // into itself
  EXPECT_EQ(hover(*mime, gapBefore(b)), Qt::IgnoreAction);     // into its own child list
  // A drop is tried as well, to show that the refusal leaves the group's children as they were.
  EXPECT_EQ(drop(*mime, gapBefore(b)), Qt::IgnoreAction);
  EXPECT_EQ(childrenOf(group), (std::vector<QVActionAtom*>{a.get(), b.get(), c.get()}));
}

TEST_F(ActionListControllerDragTest, CopiesWithCtrlOrWhenSeveralRowsAreDragged) {
  std::unique_ptr<QMimeData> mime = beginDrag({a});
  // Ctrl turns the move of a single row into a copy, which lands behind x as the group's last
  // child.
  EXPECT_EQ(drop(*mime, middleOf(other), Qt::ControlModifier), Qt::CopyAction);
  ASSERT_EQ(other->children().size(), 2u);
  EXPECT_EQ(group->children().front(), a);  // the dragged action stays
  EXPECT_NE(other->children().back(), a);
  // The copy is another object, as the line above checks, but equal in value.
  EXPECT_EQ(*other->children().back(), *a);
  list.draggingSessionEnded();

  // The rows are handed over as b, a, yet the copies arrive as a, b. With the copy made above and
  // x, the target then holds 4 children.
  mime = beginDrag({b, a});
  // With several rows there is no single dragged item to move, so the drop copies.
  EXPECT_EQ(list.itemBeingDragged(), nullptr);
  EXPECT_EQ(drop(*mime, gapBefore(x)), Qt::CopyAction);
  ASSERT_EQ(other->children().size(), 4u);
  EXPECT_EQ(other->children()[0]->identifier(), Id::textWrap);  // in row order, at the gap
  EXPECT_EQ(other->children()[1]->identifier(), Id::textQuote);
  EXPECT_EQ(other->children()[2], x);
  EXPECT_EQ(group->children().size(), 3u);
}

TEST_F(ActionListControllerDragTest, AFinishedDragNeverMovesItsRowLater) {
  list.selectAtoms({a.get()});
  outline().dragSelectedRows();  // offscreen, the drag ends at once, dropped nowhere
  EXPECT_EQ(list.itemBeingDragged(), nullptr);

  // The MIME data outlives its session here. It still describes a, but the list no longer
  // remembers a dragged atom, so the late drop adds a copy and a stays in its group.
  std::unique_ptr<QMimeData> stale = beginDrag({a});
  list.draggingSessionEnded();  // cancelled
  EXPECT_EQ(drop(*stale, middleOf(other)), Qt::CopyAction);
  EXPECT_EQ(group->children().front(), a);
  EXPECT_EQ(other->children().size(), 2u);
}

TEST_F(ActionListControllerDragTest, APaletteRowDropsAsANewAtomWithTheCatalogueDefaults) {
  ActionSourceListModel palette;
  palette.setRows({ActionInfo::make(Id::find)});
  std::unique_ptr<QMimeData> mime(palette.mimeData({palette.index(0, 0)}));
  ASSERT_NE(mime, nullptr);
  // The gap after a is position 1, so the new atom stands between a and b.
  EXPECT_EQ(drop(*mime, gapAfter(a)), Qt::CopyAction);
  ASSERT_EQ(group->children().size(), 4u);
  const ActionAtomPtr& added = group->children()[1];
  EXPECT_EQ(added->identifier(), Id::find);
  EXPECT_EQ(added->stringParamWithKey(QV9ParamKey::regexOptions), u"m");

  QMimeData text;
  text.setText("not an action");
  // Plain text carries no action, so even a group that takes other drops refuses it.
  EXPECT_EQ(hover(text, middleOf(group)), Qt::IgnoreAction);
}

TEST_F(ActionListControllerDragTest, ADropBelowTheLastRowAppendsToTheCleanerEvenWhenItIsEmpty) {
  ActionSourceListModel palette;
  palette.setRows({ActionInfo::make(Id::textWrap)});
  // mimeData() hands over ownership, so the unique_ptr must take it.
  std::unique_ptr<QMimeData> mime(palette.mimeData({palette.index(0, 0)}));
  ASSERT_NE(mime, nullptr);
  // Scrolled to the end, the list shows room below its last row however long the cleaner.
  outline().verticalScrollBar()->setValue(outline().verticalScrollBar()->maximum());
  const QPoint below(40, outline().visualRect(indexOf(find)).bottom() + 20);
  // A point below the viewport would send the events to some other widget, and the test would
  // prove nothing.
  ASSERT_LT(below.y(), outline().viewport()->height());
  EXPECT_EQ(drop(*mime, below), Qt::CopyAction);
  ASSERT_EQ(list.tree().root()->children().size(), 4u);
  EXPECT_EQ(list.tree().root()->children().back()->identifier(), Id::textWrap);
  // The dropped atom becomes the selection, as it does after a move.
  EXPECT_EQ(list.selectedAtoms(), std::vector<QVActionAtom*>{list.tree().root()->children().back().get()});

  list.loadCleaner(QV9Cleaner::make());
  // The new cleaner replaced all rows, so they are laid out again before a position is used.
  outline().doItemsLayout();
  EXPECT_EQ(drop(*mime, QPoint(40, 60)), Qt::CopyAction);
  ASSERT_EQ(list.tree().root()->children().size(), 1u);
  EXPECT_EQ(list.tree().root()->children().front()->identifier(), Id::textWrap);
}

TEST_F(ActionListControllerDragTest, MovingTheLastChildOutCollapsesItsParentAndExpandsTheTarget) {
  // The group starts collapsed, so its expansion at the end can only come from the drop.
  group->setShowChildren(false);
  // The flag was changed on the atom itself, so the list is asked to bring its rows into line
  // before the drag.
  list.validateExpandedState();
  std::unique_ptr<QMimeData> mime = beginDrag({x});
  EXPECT_EQ(drop(*mime, middleOf(group)), Qt::MoveAction);
  EXPECT_EQ(group->children().back(), x);
  // Three children and the moved x make 4. The group x left had only that one, so its header no
  // longer shows a 1.
  EXPECT_TRUE(headerShows(group, "4"));  // the child counts follow
  EXPECT_FALSE(headerShows(other, "1"));
  // Collapsing is checked twice for each group, on the atom's own flag and on the outline's row,
  // since the two could drift apart.
  EXPECT_FALSE(other->showChildren());
  EXPECT_FALSE(outline().isExpanded(indexOf(other)));
  EXPECT_TRUE(group->showChildren());
  EXPECT_TRUE(outline().isExpanded(indexOf(group)));
}

TEST_F(ActionListControllerDragTest, EveryDropIsAnnouncedAsOneEditBeforeItChangesTheTree) {
  QSignalSpy edits(&list, &ActionListController::willEdit);
  size_t childrenWhenAnnounced = 0;
  // The lambda runs inside the signal's emission, so it sees the tree as it is at that moment: 3
  // children, not the 4 after the drop. A listener can therefore still save the old state.
  QObject::connect(&list, &ActionListController::willEdit, [&] { childrenWhenAnnounced = group->children().size(); });
  std::unique_ptr<QMimeData> mime = beginDrag({x});
  drop(*mime, middleOf(group));
  ASSERT_EQ(edits.count(), 1);
  EXPECT_EQ(edits.at(0).at(0).toString(), "Move");
  EXPECT_EQ(childrenWhenAnnounced, 3u);
  drop(*mime, middleOf(find));  // refused: no edit
  EXPECT_EQ(edits.count(), 1);
}

// A list that records the drags a mouse starts instead of running them.
class DragRecordingList : public ActionListController {
 public:
  std::unique_ptr<QMimeData> draggingSessionWillBegin(const QModelIndexList& rows) override {
    // The rows are noted and null is returned, which leaves no data to run a drag with. A real
    // drag would hold the test in its own event loop.
    draggedRows.push_back(rows);
    return nullptr;
  }
  // There is one entry for each drag begun, so a size of 1 also shows that a single gesture does
  // not start two.
  std::vector<QModelIndexList> draggedRows;
};

TEST(ActionListControllerMouseDrag, PressingAndMovingARowByItsHeaderOrMarginDragsIt) {
  DesktopActionRows rows;
  ActionAtomPtr group = QVActionAtom::make(Id::runtimeGroup);
  group->setChildren({QVActionAtom::make(Id::textWrap)});
  ActionAtomPtr find = QVActionAtom::make(Id::find);
  ActionAtomPtr root = QVActionAtom::make(Id::cleanerActions);
  root->setChildren({find, group});
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  cleaner->setCoreAction(root);
  DragRecordingList list;
  list.loadCleaner(cleaner);
  list.resize(480, 700);
  list.show();
  list.outlineView().doItemsLayout();
  // Lets pending layout finish, since the header positions below are read from the widgets'
  // geometry.
  QApplication::processEvents();

  QWidget* viewport = list.outlineView().viewport();
  QVObjcActionContainer* row = list.containerForAtom(*group);
  ASSERT_NE(row, nullptr);
  QWidget* header = row->headerView();
  const QRect rowRect = list.outlineView().visualRect(list.model().indexOf(*group));
  const QPoint titleCentre = row->titleView()->rect().center();
  // Between the title's stack and the buttons at the right end.
  const QPoint headerGap = row->headerStackView()->geometry().topRight() + QPoint(2, header->height() / 2);
  // Each position is in the coordinates of its own widget, because the mouse events go straight to
  // that widget. The margin belongs to no row widget, so its press goes to the viewport.
  const struct {
    const char* place;
    QWidget* widget;
    QPoint position;
  } cases[] = {
      {"title", row->titleView(), titleCentre},
      {"header gap", header, headerGap},
      {"left margin", viewport, QPoint(rowRect.left() + 2, rowRect.top() + 12)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.place);
    list.draggedRows.clear();
    // Nothing is selected beforehand, so the press alone must decide which row is dragged.
    list.selectAtoms({});
    // Three times the drag distance is well past the threshold: with a distance of 10 pixels the
    // pointer moves 30 down.
    const QPoint away = test.position + QPoint(0, 3 * QApplication::startDragDistance());
    // One motion past the drag distance, as a quick hand (or a pointer moved by a tool) sends.
    QTest::mousePress(test.widget, Qt::LeftButton, Qt::NoModifier, test.position);
    QTest::mouseMove(test.widget, away);
    // Releasing the button ends the gesture, so the next place starts with no button held.
    QTest::mouseRelease(test.widget, Qt::LeftButton, Qt::NoModifier, away);
    ASSERT_EQ(list.draggedRows.size(), 1u);
    // Wherever the press lands, title, header gap or margin, the dragged row is the group's own
    // and not its child's.
    EXPECT_EQ(list.draggedRows.front(), QModelIndexList{list.model().indexOf(*group)});
  }
}

}  // namespace
}  // namespace qv::cleaner_editor
