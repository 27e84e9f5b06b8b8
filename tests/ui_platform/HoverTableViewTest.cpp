/*
 * Checks by pixels what the hover table draws: faded lines that go on below the last row, and the
 * boxes its row delegate paints for a row under the mouse or selected. The lines are read from a
 * grab of the viewport. The boxes come from calling the delegate directly on an image, so no mouse
 * events are needed and the state of the row is whatever the test passes in.
 */
#include "ui_platform/HoverTableView.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <cstdlib>

#include "support/Screenshot.h"
#include "ui_platform/HoverTableRowDelegate.h"

namespace qv::ui {
namespace {

constexpr int kRowHeight = 25;

// The model is declared before the table, so the table is destroyed first and never outlives the
// model it shows.
struct TableFixture {
  explicit TableFixture(int rows) {
    for (int i = 0; i < rows; ++i) model.appendRow(new QStandardItem(QStringLiteral("Cleaner %1").arg(i + 1)));
    table.setModel(&model);
    table.verticalHeader()->setDefaultSectionSize(kRowHeight);
    table.resize(200, 200);
  }
  QImage viewport() {
    // The table is never shown by the tests, so its style has to be applied before the pixels mean
    // anything.
    table.ensurePolished();
    return table.viewport()->grab().toImage();
  }
  QStandardItemModel model;
  HoverTableView table;
};

// Looks at x = 100, about the middle of the table, because the lines fade out towards their ends.
bool drawsLine(const QImage& image, int y, const QColor& base) { return image.pixelColor(100, y) != base; }

TEST(HoverTableView, ContinuesFadedLinesOneRowHeightBelowTheLastRow) {
  for (int rows : {0, 3}) {
    TableFixture fixture(rows);
    const QImage image = fixture.viewport();
    const QColor base = fixture.table.palette().color(QPalette::Base);
    // With no rows the first line is at y = 25. With three, the last row ends at 75, so the lines
    // are at 100 and 125, and y = 99 must still be plain background.
    const int first = rows * kRowHeight + kRowHeight;
    EXPECT_EQ(fixture.table.lastRowMaxY(), rows * kRowHeight);
    EXPECT_TRUE(drawsLine(image, first, base)) << rows;
    EXPECT_FALSE(drawsLine(image, first - 1, base)) << rows;
    EXPECT_TRUE(drawsLine(image, first + kRowHeight, base)) << rows;
    EXPECT_LE(std::abs(image.pixelColor(0, first).red() - base.red()), 3) << rows;  // faded out at the ends
  }
}

class RowPaint : public testing::Test {
 protected:
  // Mode and selection rule are set anew on each call, so several calls in one test do not affect
  // each other. canSelect is captured by value because the delegate keeps the function after this
  // call has returned.
  QImage paint(QStyle::State state, bool canSelect, QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection) {
    fixture.table.setSelectionMode(mode);
    fixture.table.rowDelegate().setCanSelect([canSelect](const QModelIndex&) { return canSelect; });
    QImage image(200, kRowHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(&fixture.table);
    option.widget = &fixture.table;
    option.rect = QRect(0, 0, 200, kRowHeight);
    option.state = state | QStyle::State_Enabled;
    fixture.table.rowDelegate().paint(&painter, option, fixture.model.index(0, 0));
    return image;
  }
  // Inside the hover box (inset 4 × 2) but outside the selection box (inset 5.5 × 4.5).
  static QColor hoverOnly(const QImage& image) { return image.pixelColor(195, 3); }
  // The centre of the 200 × 25 row, which both boxes cover.
  static QColor insideBoth(const QImage& image) { return image.pixelColor(100, 12); }
  TableFixture fixture{1};
};

TEST_F(RowPaint, TheHoverBoxNeedsTheMouseAndARowThatMayBeSelected) {
  const QColor base = fixture.table.palette().color(QPalette::Base);
  EXPECT_NE(insideBoth(paint(QStyle::State_MouseOver, true)), base);
  EXPECT_EQ(insideBoth(paint(QStyle::State_MouseOver, false)), base);
  // A row that may be selected gets no box without the mouse. The expected colour is the table's
  // base and not transparent, so the delegate also fills the background of a row without a box.
  EXPECT_EQ(insideBoth(paint(QStyle::State_None, true)), base);
}

TEST_F(RowPaint, ASelectedRowUnderTheMouseShowsTheSelectionBoxOverTheHoverBox) {
  const QColor base = fixture.table.palette().color(QPalette::Base);
  const QImage both = paint(QStyle::State_MouseOver | QStyle::State_Selected, true);
  const QImage hover = paint(QStyle::State_MouseOver, true);
  // At x = 195 the hover box, which ends at 196, is still there, while the selection box has ended
  // at 194.5. The hover box must look the same with and without a selection.
  EXPECT_EQ(hoverOnly(both), hoverOnly(hover));
  EXPECT_NE(insideBoth(both), insideBoth(hover));
  // Where the table allows no selection, the selected state alone must not bring up the box.
  EXPECT_EQ(insideBoth(paint(QStyle::State_Selected, true, QAbstractItemView::NoSelection)), base);
}

TEST(HoverTableView, Screenshot) {
  TableFixture fixture(4);
  fixture.table.selectRow(1);
  // Only the saving is checked; how the four rows with the second one selected look is left to
  // whoever opens the picture.
  EXPECT_TRUE(saveScreenshot(fixture.table, "HoverTableView", QSize(220, 220)));
}

}  // namespace
}  // namespace qv::ui
