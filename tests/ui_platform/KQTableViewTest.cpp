/*
 * Checks that a table hands out its row menu for a point on the selected row and for no other
 * point tried, then saves a picture of the table. The points come from the table's own row
 * rectangles, so the test does not depend on row heights.
 */
#include "ui_platform/KQTableView.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>

#include "support/Screenshot.h"

namespace qv::ui {
namespace {

TEST(KQTableView, OffersTheMenuOnlyOnTheSelectedRow) {
  QStandardItemModel model;
  for (const char* name : {"Trim Spaces", "Straight Quotes", "Remove Links"}) model.appendRow(new QStandardItem(QString::fromLatin1(name)));
  KQTableView table;
  table.setModel(&model);
  table.resize(300, 200);
  QMenu menu;
  table.setRowMenu(&menu);
  const QPoint first = table.visualRect(model.index(0, 0)).center();
  const QPoint second = table.visualRect(model.index(1, 0)).center();
  // Two pixels above the viewport's lower edge, where three rows in a table 200 high do not reach.
  const QPoint belowRows(10, table.viewport()->height() - 2);

  EXPECT_EQ(table.menuForPosition(second), nullptr);  // nothing selected
  table.selectRow(1);
  EXPECT_EQ(table.menuForPosition(second), &menu);
  EXPECT_EQ(table.menuForPosition(first), nullptr);
  EXPECT_EQ(table.menuForPosition(belowRows), nullptr);

  table.horizontalHeader()->setStretchLastSection(true);
  table.horizontalHeader()->hide();
  table.verticalHeader()->hide();
  table.setShowGrid(false);
  table.setSelectionBehavior(QAbstractItemView::SelectRows);
  EXPECT_TRUE(saveScreenshot(table, "KQTableView", QSize(300, 120)));
}

}  // namespace
}  // namespace qv::ui
