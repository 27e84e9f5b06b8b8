#include "ui_platform/CustomBackgroundTableView.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

namespace qv::ui {
namespace {

// Whether any pixel of the middle band of the table's viewport is dark grey text.
bool showsMessage(CustomBackgroundTableView& table) {
  const QImage image = table.viewport()->grab().toImage();
  for (int y = image.height() / 2 - 12; y < image.height() / 2 + 12; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 180) return true;
  return false;
}

TEST(CustomBackgroundTableView, ShowsItsMessageCentredOnlyWhileItHasNoRows) {
  QStandardItemModel model(0, 1);
  CustomBackgroundTableView table;
  table.setModel(&model);
  table.setShowGrid(false);
  table.resize(300, 200);
  table.setStyleSheet(QStringLiteral("QTableView { background: white; }"));
  EXPECT_FALSE(showsMessage(table));  // no message set

  table.setTableMessage(QStringLiteral("No items"));
  EXPECT_TRUE(showsMessage(table));

  model.appendRow(new QStandardItem(QString()));
  EXPECT_FALSE(showsMessage(table));
}

}  // namespace
}  // namespace qv::ui
