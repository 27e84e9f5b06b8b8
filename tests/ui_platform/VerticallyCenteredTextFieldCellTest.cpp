/*
 * Checks a table cell delegate that centres its text vertically, first as plain rectangle
 * arithmetic and then in a live table. The same text rectangle has to govern measuring, painting
 * and the inline editor, so that text does not jump when editing starts. The table tests compare
 * that rectangle with the row, with the pixels actually painted and with the editor's geometry.
 */
#include "ui_platform/VerticallyCenteredTextFieldCell.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace qv::ui {
namespace {

// The vertical shift is half the spare height, rounded down: 40 - 16 leaves 24 and shifts by 12,
// and 41 - 16 leaves 25 and also shifts by 12. The width loses 5 even where nothing is shifted.
TEST(VerticallyCenteredTextFieldCell, CentresTheTextWhenThereIsRoomAndAlwaysDrawsItNarrower) {
  struct Case {
    QRect textRect;
    int contentHeight;
    QRect drawn;
  };
  for (const Case& c : {Case{{10, 0, 100, 40}, 16, {10, 12, 95, 16}},
                        Case{{10, 0, 100, 41}, 16, {10, 12, 95, 16}},
                        Case{{10, 5, 100, 16}, 16, {10, 5, 95, 16}},
                        Case{{10, 5, 100, 10}, 16, {10, 5, 95, 10}}}) {  // taller than the cell: not moved
    EXPECT_EQ(VerticallyCenteredTextFieldCell::drawingRect(c.textRect, c.contentHeight), c.drawn) << c.textRect.height();
  }
}

// Neither the model nor the delegate is owned by the table, so the table is declared last and
// destroyed before them.
class CenteredCells : public testing::Test {
 protected:
  CenteredCells() {
    model.appendRow(new QStandardItem(QStringLiteral("Centred")));
    table.setModel(&model);
    table.setItemDelegate(&cell);
    table.verticalHeader()->setDefaultSectionSize(48);
    table.resize(200, 120);
    table.show();
    // The table must be shown and laid out first, or visualRect could not give the row its real
    // position.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&table));
  }
  // Builds by hand the option a view would pass to its delegate, with the rectangle in viewport
  // coordinates.
  QStyleOptionViewItem optionFor(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.widget = &table;
    option.font = table.font();
    option.rect = table.visualRect(index);
    return option;
  }

  QStandardItemModel model;
  VerticallyCenteredTextFieldCell cell;
  QTableView table;
};

TEST_F(CenteredCells, TheTextAndItsEditorSitInTheMiddleOfTheRow) {
  const QModelIndex index = model.index(0, 0);
  const QRect row = table.visualRect(index);
  const QRect text = cell.textRect(optionFor(index), index);
  // One pixel of tolerance absorbs the rounding when an odd height is halved.
  EXPECT_LE(std::abs(text.center().y() - row.center().y()), 1);
  EXPECT_LT(text.height(), row.height() / 2);

  // The ink of the drawn text lies in that rectangle.
  QImage image(row.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QStyleOptionViewItem option = optionFor(index);
  // The image holds just this row, so the cell is moved to the origin. The text rectangle compared
  // with the ink is computed from this same option.
  option.rect = QRect(QPoint(0, 0), row.size());
  {
    QPainter painter(&image);
    cell.paint(&painter, option, index);
  }
  // These starting values mean that no ink was found. If nothing is painted, bottom stays -1 and
  // the assertion below fails, where the bounds checks alone would pass.
  int top = image.height();
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Only pixels darker than mid-grey count, which ignores the faint edges of smoothed glyphs.
      if (qGray(image.pixel(x, y)) < 128) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  const QRect drawn = cell.textRect(option, index);
  ASSERT_GE(bottom, 0);
  EXPECT_GE(top, drawn.top());
  EXPECT_LE(bottom, drawn.bottom());

  table.edit(index);
  // Item views create their editors as children of the viewport, so the geometry shares the
  // coordinates of the text rectangle.
  auto* editor = table.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->geometry(), text);
}

}  // namespace
}  // namespace qv::ui
