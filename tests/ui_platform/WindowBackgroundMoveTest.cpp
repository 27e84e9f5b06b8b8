// A press on a NonClickTableView or NonClickImageView moves a window that is movable by its
// background, and is an ordinary press everywhere else.
#include "ui_platform/WindowBackgroundMove.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "ui_platform/NonClickImageView.h"
#include "ui_platform/NonClickTableView.h"

namespace qv::ui {
namespace {

// Counts the presses that reach the window itself, either directly or because a child passed them
// on.
struct PressRecorder : QWidget {
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  int presses = 0;
};

class BackgroundMove : public testing::Test {
 protected:
  BackgroundMove() {
    // The replacement mover records each request and answers with systemMoves, read at the time of
    // the call, so a test can change the answer after construction. It captures this fixture,
    // which is why the destructor has to put the previous mover back.
    previous_ = setWindowMover([this](QWindow& window) {
      moved.push_back(&window);
      return systemMoves;
    });
    for (int i = 0; i < 3; ++i) model_.appendRow(new QStandardItem(QStringLiteral("Row %1").arg(i + 1)));
    table = new NonClickTableView(&window);
    table->setModel(&model_);
    image = new NonClickImageView(&window);
    image->setMinimumHeight(40);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(table);
    layout->addWidget(image);
    window.resize(240, 240);
    window.show();
    // Once the window is shown it has the native handle that the recorded moves are compared with.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  ~BackgroundMove() override { setWindowMover(std::move(previous_)); }

  // Events go to the viewport, because that is the widget of an item view that receives mouse
  // input. The release completes the press, so a later one starts from a clean state.
  void pressFirstRow(Qt::MouseButton button = Qt::LeftButton) {
    const QRect row = table->visualRect(model_.index(0, 0));
    QTest::mousePress(table->viewport(), button, {}, row.center());
    QTest::mouseRelease(table->viewport(), button, {}, row.center());
  }

  // Returns -1 when no row is selected, which tells an absorbed press from one that selected row
  // 0.
  int selectedRow() const {
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
  }

  PressRecorder window;
  NonClickTableView* table;
  NonClickImageView* image;
  std::vector<QWindow*> moved;
  bool systemMoves = true;

 private:
  QStandardItemModel model_;
  WindowMover previous_;
};

// The single recorded press comes from the image alone; the table handles its own and selects the
// row.
TEST_F(BackgroundMove, InAnOrdinaryWindowAPressIsThePressOfTheControl) {
  EXPECT_FALSE(isMovableByWindowBackground(*table));
  pressFirstRow();
  EXPECT_EQ(selectedRow(), 0);
  QTest::mouseClick(image, Qt::LeftButton);
  EXPECT_EQ(window.presses, 1);  // the image passes it on to the window
  EXPECT_TRUE(moved.empty());
}

// Both controls ask for a move of the same window and keep the press from selecting or reaching
// the window.
TEST_F(BackgroundMove, InAWindowMovableByItsBackgroundALeftPressMovesTheWindow) {
  setMovableByWindowBackground(window, true);
  EXPECT_TRUE(isMovableByWindowBackground(*image));
  pressFirstRow();
  QTest::mouseClick(image, Qt::LeftButton);
  EXPECT_EQ(moved, (std::vector<QWindow*>{window.windowHandle(), window.windowHandle()}));
  EXPECT_EQ(selectedRow(), -1);
  EXPECT_EQ(window.presses, 0);

  // Only the left button moves the window: the count stays at 2 and the right press selects as
  // usual.
  pressFirstRow(Qt::RightButton);
  EXPECT_EQ(moved.size(), 2u);
  EXPECT_EQ(selectedRow(), 0);
}

// The mover is still asked once, but its refusal hands the press back to the table, which selects
// the row.
TEST_F(BackgroundMove, WhereTheWindowSystemCannotMoveTheWindowThePressIsTheControls) {
  setMovableByWindowBackground(window, true);
  systemMoves = false;
  pressFirstRow();
  EXPECT_EQ(moved.size(), 1u);
  EXPECT_EQ(selectedRow(), 0);
}

}  // namespace
}  // namespace qv::ui
