/*
 * Compares a menu of 250 entries under the default style with the same menu under
 * ScrollableMenuStyle, using size hints and the height once popped up.
 */
#include "ui_platform/ScrollableMenuStyle.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QScreen>
#include <QStyleFactory>

namespace qv::ui {
namespace {

// A clean menu of a library of 250 cleaners: taller than the screen.
void fill(QMenu& menu) {
  for (int number = 1; number <= 250; ++number) menu.addAction(QStringLiteral("Cleaner %1").arg(number));
}

TEST(ScrollableMenuStyle, ALongMenuScrollsInOneColumnInsteadOfSpreadingOverColumns) {
  QMenu columns;
  fill(columns);
  QMenu scrolling;
  ScrollableMenuStyle style;
  scrolling.setStyle(&style);
  fill(scrolling);
  QMenu few;
  few.setStyle(&style);
  // The text has as many characters as the longest entries, so this menu's width measures one
  // column.
  few.addAction(QStringLiteral("Cleaner 250"));

  const int screenHeight = scrolling.screen()->availableGeometry().height();
  EXPECT_GE(columns.sizeHint().width(), 2 * few.sizeHint().width());  // without the style: columns
  EXPECT_LE(scrolling.sizeHint().width(), few.sizeHint().width() + 40);
  scrolling.popup(QPoint(0, 0));
  EXPECT_LE(scrolling.height(), screenHeight);
  EXPECT_EQ(scrolling.actions().first()->text(), QStringLiteral("Cleaner 1"));
  scrolling.close();

  // A style built around Fusion reports the name of the style it wraps.
  EXPECT_EQ(ScrollableMenuStyle::baseName(ScrollableMenuStyle(QStyleFactory::create(QStringLiteral("fusion")))),
            QStringLiteral("fusion"));
}

}  // namespace
}  // namespace qv::ui
