/*
 * Checks the toolbar's items and title when no delegate is given, and the image lookup that
 * toolbar items use. Items are compared by the object names of the toolbar's actions, which covers
 * both presence and order. The title's font size depends on whether there is a subtitle, so one
 * handler is taken through both states.
 */
#include "library_window/MyLibraryToolbarHandler.h"

#include <gtest/gtest.h>

#include "ui_platform/BundledImage.h"
#include "ui_platform/ToolbarItems.h"

namespace qv::library_window {
namespace {

QStringList identifiers(const MyLibraryToolbarHandler& handler) {
  QStringList result;
  for (const QAction* item : handler.toolbar()->actions()) result.push_back(item->objectName());
  return result;
}

TEST(MyLibraryToolbarHandler, WithoutADelegateHasNoTrackingItemAndNoExtraItems) {
  MyLibraryToolbarHandler handler(nullptr);
  EXPECT_EQ(handler.toolbar()->objectName(), "my.library.toolbar");
  EXPECT_EQ(identifiers(handler),
            (QStringList{"ToggleSidebar", "NSToolbarFlexibleSpaceItem", "TitleItem", "NSToolbarFlexibleSpaceItem"}));
  EXPECT_FALSE(handler.titleViewController().isTitleClickable());
  handler.titleViewController().onTitleClick();  // goes nowhere
}

TEST(MyLibraryToolbarHandler, ShowsATitleWithoutSubtitleLargerThanOneWithIt) {
  MyLibraryToolbarHandler handler(nullptr);
  TitleItemViewController& title = handler.titleViewController();
  title.setTitle(QStringLiteral("Fix Quotes"), QString());
  EXPECT_EQ(title.titleTextField()->text(), "Fix Quotes");
  EXPECT_EQ(title.titleTextField()->font().pointSizeF(), 15);
  EXPECT_TRUE(title.subtitleTextField()->isHidden());
  // Same fields, second call: the title has to shrink from 15 to 13 points and the hidden subtitle
  // has to reappear, so size and visibility must be set again on each change.
  title.setTitle(QStringLiteral("Fix Quotes"), QStringLiteral("3 actions"));
  EXPECT_EQ(title.titleTextField()->font().pointSizeF(), 13);
  EXPECT_EQ(title.subtitleTextField()->font().pointSizeF(), 11);
  EXPECT_FALSE(title.subtitleTextField()->isHidden());
}

TEST(ToolbarItems, FallsBackFromTheThemeToTheBundledImageToQuestion) {
  const auto pixels = [](const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); };
  EXPECT_EQ(pixels(ui::toolbarImage(QStringLiteral("eye"))), pixels(ui::bundledImage(QStringLiteral("eye"))));
  // If both lookups of the eye ended at the question mark, the line above would still pass; this
  // one rules that out.
  EXPECT_NE(pixels(ui::toolbarImage(QStringLiteral("eye"))), pixels(ui::bundledImage(QStringLiteral("question"))));
  EXPECT_EQ(pixels(ui::toolbarImage(QStringLiteral("no.such.symbol"))), pixels(ui::bundledImage(QStringLiteral("question"))));
}

}  // namespace
}  // namespace qv::library_window
