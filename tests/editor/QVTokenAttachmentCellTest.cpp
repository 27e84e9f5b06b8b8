/*
 * Checks the size, outline and colours of the token cell, the rounded capsule that stands for a
 * token in a text field. Size and outline are tested as plain geometry. The fill is tested by
 * painting into an image and sampling a pixel, and the colours derived from a user's fill by
 * comparing saturation.
 */
#include "editor/findfield/QVTokenAttachmentCell.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace qv::editor {
namespace {

QFont font14() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(14);
  return font;
}

TEST(QVTokenAttachmentCell, IsWiderThanItsTitleByItsHeightPlusEight) {
  const QVTokenAttachmentCell cell(QStringLiteral("Word"), font14());
  const QFontMetricsF metrics(font14());
  // Each end keeps half the height plus 4 free. At a height of 20 that is 14 on each side; bounds
  // only 10 wide leave no room, and the title's width stops at 0 rather than going negative.
  EXPECT_EQ(cell.cellSize().width(), std::ceil(metrics.horizontalAdvance(QStringLiteral("Word")) + metrics.height() + 8));
  EXPECT_EQ(cell.cellSize().height(), std::ceil(metrics.height()));
  // The title keeps clear of the round ends.
  EXPECT_EQ(cell.titleRectForBounds(QRectF(0, 0, 10, 20)), QRectF(14, 0, 0, 20));
}

TEST(QVTokenAttachmentCell, RoundsOrSquaresItsEndsByJoinStyle) {
  const QRectF bounds(0, 0, 60, 20);
  const QPainterPath pill = QVTokenAttachmentCell::tokenPathForBounds(bounds, 0);
  EXPECT_FALSE(pill.contains(QPointF(1, 1)));    // the rounded corner is outside
  EXPECT_TRUE(pill.contains(QPointF(4, 10)));    // the middle of the left end is inside
  // The flag squares the left end only: the left corner is now inside, the right one still
  // outside.
  const QPainterPath squared = QVTokenAttachmentCell::tokenPathForBounds(bounds, QVTokenAttachmentCell::SquareLeft);
  EXPECT_TRUE(squared.contains(QPointF(1, 1)));
  EXPECT_FALSE(squared.contains(QPointF(59, 1)));
}

struct ModeColors {
  unsigned mode;
  QColor fill;
};

TEST(QVTokenAttachmentCell, FillsWithTheBlueOfItsDrawingMode) {
  for (const ModeColors& expected : {ModeColors{0, QColor::fromRgbF(0.8706f, 0.9059f, 0.9725f)},
                                     ModeColors{1, QColor::fromRgbF(0.733f, 0.8078f, 0.9451f)},
                                     ModeColors{2, QColor::fromRgbF(0.349f, 0.5451f, 0.9255f)}}) {
    QVTokenAttachmentCell cell(QStringLiteral("Word"), font14());
    cell.setDrawingMode(expected.mode);
    QImage image(80, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    cell.drawWithFrame(painter, QRectF(0, 0, 80, 30));
    // Painting has to be finished before pixels are read from the image.
    painter.end();
    // Inside the left end, clear of the stroke and the title.
    const QColor sampled = image.pixelColor(15, 15);
    // One step of an 8-bit channel is about 0.004, so 0.01 allows for rounding but keeps the three
    // blues apart.
    EXPECT_NEAR(sampled.redF(), expected.fill.redF(), 0.01) << expected.mode;
    EXPECT_NEAR(sampled.greenF(), expected.fill.greenF(), 0.01) << expected.mode;
    EXPECT_NEAR(sampled.blueF(), expected.fill.blueF(), 0.01) << expected.mode;
  }
}

TEST(QVTokenAttachmentCell, DerivesItsColoursFromAUserFillColour) {
  QVTokenAttachmentCell cell(QStringLiteral("#"), font14());
  const QColor user = QColor::fromRgbF(0.8f, 0.6f, 0.6f);
  cell.setUserFillColor(user);
  // Mode 0 uses the user's colour unchanged; the other modes and the outline are told apart by
  // saturation.
  EXPECT_EQ(cell.tokenFillColorForDrawingMode(0), user);
  EXPECT_GT(cell.tokenFillColorForDrawingMode(2)->hsvSaturationF(), cell.tokenFillColorForDrawingMode(1)->hsvSaturationF());
  EXPECT_GT(cell.tokenStrokeColorForDrawingMode(0)->hsvSaturationF(), user.hsvSaturationF());
}

}  // namespace
}  // namespace qv::editor
