/*
 * Checks a colour grid of 12 columns and 10 rows: its geometry, the selection by colour or
 * pointer, its signals and its drawing. The selection index runs along the rows, so index 65 is
 * row 5, column 5 (5 * 12 + 5). The index is optional, and with no swatch selected color() is
 * invalid. Cell 0 is the no-colour cell, which reports through removeColorChosen, and only if
 * removal is allowed.
 */
#include "ui_platform/SPColorPicker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "support/Screenshot.h"

namespace qv::ui {
namespace {

QImage render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  widget.render(&image);
  return image;
}

TEST(SPColorPicker, LaysOutThirteenPixelSwatchesOnePixelApart) {
  // The width is 2 + 12 * 14 + 2 = 172 and the height 2 + 10 * 14 + 2 = 144, where 14 is a swatch
  // with its gap.
  EXPECT_EQ(SPColorPicker::proposedFrameSizeForAreaDimension(13), QSize(172, 144));
  SPColorPicker picker;
  ASSERT_EQ(picker.size(), QSize(172, 144));
  EXPECT_EQ(picker.frameForArea(0, 0), QRect(2, 2, 13, 13));
  EXPECT_EQ(picker.frameForArea(11, 9), QRect(156, 128, 13, 13));
  EXPECT_EQ(picker.indexAt(QPoint(2 + 13, 2)), 0);  // the gap to the right belongs to the swatch
  EXPECT_EQ(picker.indexAt(QPoint(2 + 14, 2)), 1);
  EXPECT_EQ(picker.indexAt(QPoint(0, 0)), std::nullopt);
}

TEST(SPColorPicker, StartsOnSwatchTwentyTwoAndMatchesTheFirstEqualColour) {
  SPColorPicker picker;
  ASSERT_EQ(picker.colors().size(), 120);
  EXPECT_EQ(picker.selectionIndex(), 22);
  EXPECT_EQ(picker.color(), QColor(78, 85, 24));

  EXPECT_TRUE(picker.updateSelectionIndexWithColor(Qt::white));
  EXPECT_EQ(picker.selectionIndex(), 0);  // the no-colour cell is white too, and first
  EXPECT_TRUE(picker.updateSelectionIndexWithColor(QColor::fromRgbF(0, 0, 0)));
  EXPECT_EQ(picker.selectionIndex(), 11);
  EXPECT_FALSE(picker.updateSelectionIndexWithColor(QColor(1, 2, 3)));
  EXPECT_EQ(picker.selectionIndex(), std::nullopt);
  EXPECT_FALSE(picker.color().isValid());
}

TEST(SPColorPicker, RingsAreDarkOnLightSwatchesAndWhiteOnDarkOnes) {
  EXPECT_EQ(SPColorPicker::selectionColorForAreaColor(QColor(144, 144, 144)), QColor::fromRgbF(0.1f, 0.1f, 0.1f));
  // Green and blue of 200 do not help: a red of 143, one below the grey above, already gives the
  // white ring.
  EXPECT_EQ(SPColorPicker::selectionColorForAreaColor(QColor(143, 200, 200)), QColor(Qt::white));
}

TEST(SPColorPicker, ReleasingSendsTheSwatchAndTheNoColourCellOnlyWhenRemovalIsAllowed) {
  SPColorPicker picker;
  QSignalSpy chosen(&picker, &SPColorPicker::colorChosen);
  QSignalSpy removed(&picker, &SPColorPicker::removeColorChosen);
  const auto releaseOn = [&](int column) {
    const QPoint centre = picker.frameForArea(column, 0).center();
    // The hand-built move, with no button held, puts the pointer over the swatch before the button
    // is released there.
    QMouseEvent move(QEvent::MouseMove, centre, picker.mapToGlobal(centre), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&picker, &move);
    QTest::mouseRelease(&picker, Qt::LeftButton, {}, centre);
  };
  releaseOn(0);
  EXPECT_EQ(picker.selectionIndex(), 0);
  EXPECT_EQ(chosen.count() + removed.count(), 0);
  releaseOn(1);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen[0][0].value<QColor>(), QColor(Qt::white));
  picker.setCanRemoveColor(true);
  releaseOn(0);
  EXPECT_EQ(removed.count(), 1);
}

TEST(SPColorPicker, PopRestoresTheSavedSelection) {
  SPColorPicker picker;
  picker.updateSelectionIndexWithColor(QColor(255, 60, 38));
  picker.pushCurrentSelection();
  // Index 100 overwrites 65, the swatch of the colour set above, so the 65 found at the end has to
  // come from the saved selection.
  picker.setSelectionIndex(100);
  picker.popCurrentSelection();
  EXPECT_EQ(picker.selectionIndex(), 65);
}

TEST(SPColorPicker, DrawsTheRingOnlyWhereTheSelectionMayBeChosen) {
  SPColorPicker picker;
  picker.setSelectionIndex(0);
  const QRect none = picker.frameForArea(0, 0);
  // The frame starts at x 2, so this samples x 1, just outside the swatch's left edge and halfway
  // down.
  const QPoint ring(none.x() - 1, none.center().y());
  const QRgb dark = QColor::fromRgbF(0.1f, 0.1f, 0.1f).rgb();
  EXPECT_NE(render(picker).pixelColor(ring).rgb(), dark);
  picker.setCanRemoveColor(true);
  EXPECT_EQ(render(picker).pixelColor(ring).rgb(), dark);
  EXPECT_TRUE(saveScreenshot(picker, "SPColorPicker", picker.size()));
}

}  // namespace
}  // namespace qv::ui
