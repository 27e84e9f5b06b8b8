/*
 * Checks the painted views by rendering them into an image and reading pixels next to their edges
 * and corners. The render helper sizes the view first and leaves unpainted pixels transparent, so
 * a zero alpha means that the shape left that pixel out. The last test lays several views out in
 * one window and saves a picture.
 */
#include "ui_platform/QVBasicView.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "support/Screenshot.h"
#include "ui_platform/KQGradientView.h"
#include "ui_platform/QVTitleView.h"

namespace qv::ui {
namespace {

const QColor kLightGrey(170, 170, 170);

// Only the view's own painting and its children are drawn. The window background is left out
// because it would fill the cut-off corners and hide the shape.
QImage render(QWidget& view, QSize size) {
  view.resize(size);
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(QVBasicView, BottomAndTopLinesStopShortByTheInsetAndSideLinesAreOff) {
  QVBasicView view;
  view.setColor(Qt::white);
  view.border().top = true;
  view.border().bottom = true;
  view.border().inset = QSizeF(10, 0);
  const QImage image = render(view, QSize(100, 50));
  // The inset of 10 ends the lines before x = 5 and x = 95, while x = 15 is on them. Image rows
  // count downwards, so row 49 is the bottom of the view.
  EXPECT_EQ(image.pixelColor(5, 49), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(15, 49), kLightGrey);  // bottom line
  EXPECT_EQ(image.pixelColor(15, 0), kLightGrey);   // top line
  // The snapped fill half covers the top row and the right column; no line is drawn there.
  EXPECT_EQ(image.pixelColor(95, 0).rgb(), QColor(Qt::white).rgb());
  EXPECT_EQ(image.pixelColor(0, 25), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(99, 25).rgb(), QColor(Qt::white).rgb());
}

TEST(QVBasicView, RoundingWinsOverTheNotch) {
  QVBasicView view;
  view.setColor(Qt::white);
  view.setNotched(true);
  const QImage notched = render(view, QSize(60, 40));
  // Pixel (3, 36) has its centre 3.5 from the left and 3.5 from the bottom; the sum of 7 is well
  // inside a notch of 15.
  EXPECT_EQ(notched.pixelColor(3, 36).alpha(), 0);  // the cut-off bottom-left corner
  EXPECT_EQ(notched.pixelColor(58, 39), QColor(Qt::white));

  // The notch stays switched on here, so both shapes are asked for at once.
  view.round() = {true, true, 6};
  const QImage rounded = render(view, QSize(60, 40));
  EXPECT_EQ(rounded.pixelColor(0, 39).alpha(), 0);
  // This pixel's centre is 6.5 from the left and from the bottom. The sum of 13 would fall in the
  // notch, so a white pixel proves that the notch was not applied.
  EXPECT_EQ(rounded.pixelColor(6, 33), QColor(Qt::white));  // inside the rounding, inside the notch
  EXPECT_EQ(rounded.pixelColor(59, 39).alpha(), 0);
}

TEST(QVBasicView, APartialRepaintKeepsTheShapeOfTheWholeView) {
  QVBasicView view;
  view.setColor(Qt::white);
  view.round() = {true, true, 6};
  view.resize(60, 40);
  QImage image(60, 40, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Repaints just the upper left quarter. If the shape were built from the repainted area, (29,
  // 19) would be that area's rounded corner and come out clear.
  view.render(&image, QPoint(), QRegion(0, 0, 30, 20), QWidget::DrawChildren);
  EXPECT_EQ(image.pixelColor(29, 19), QColor(Qt::white));  // the middle of the view, not a corner
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

TEST(QVCoreView, LinesRunTheFullLengthWithoutInsetAndTheFillIsNotSnapped) {
  QVCoreView view;
  view.border().left = true;
  view.border().right = true;
  view.border().color = Qt::black;
  const QImage image = render(view, QSize(20, 10));
  // With no inset the side lines reach the first and last rows, so the corners are black.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(19, 9), QColor(Qt::black));
  // Both end rows are fully opaque white, where a fill shifted by half a pixel would cover one of
  // them only in part.
  EXPECT_EQ(image.pixelColor(10, 0), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(10, 9), QColor(Qt::white));
}

TEST(KQGradientView, WithoutTheGradientFillsWithTheStartColourAndDrawsNoLine) {
  KQGradientView view;
  view.startColor = Qt::red;
  view.endColor = Qt::blue;
  const QImage gradient = render(view, QSize(10, 100));
  EXPECT_EQ(gradient.pixelColor(5, 99), QColor(0xbb, 0xbb, 0xbb));  // bottom line on by default
  // The start colour is at the bottom: row 90 is nearer to it than row 10 and so has more red.
  EXPECT_GT(gradient.pixelColor(5, 90).red(), gradient.pixelColor(5, 10).red());  // red at the bottom
  // Without the gradient the last row turns red as well, so the bottom line goes away with it.
  view.useGradient = false;
  const QImage plain = render(view, QSize(10, 100));
  EXPECT_EQ(plain.pixelColor(5, 99), QColor(Qt::red));
  EXPECT_EQ(plain.pixelColor(5, 0), QColor(Qt::red));
}

TEST(QVBasicView, Screenshot) {
  QWidget window;
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(12);

  auto* header = new KQGradientAltView;
  header->setFixedHeight(28);
  (new QHBoxLayout(header))->addWidget(new QLabel(QStringLiteral("KQGradientAltView")));
  layout->addWidget(header);

  auto* title = new QVTitleView;
  title->round() = {true, true, 6};
  title->setFixedHeight(28);
  auto* titleLabel = new QLabel(QStringLiteral("QVTitleView"));
  titleLabel->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
  (new QHBoxLayout(title))->addWidget(titleLabel);
  layout->addWidget(title);

  auto* row = new QHBoxLayout;
  auto* panel = new QVBasicView;
  panel->setColor(Qt::white);
  panel->round() = {true, true, 6};
  (new QVBoxLayout(panel))->addWidget(new QLabel(QStringLiteral("Rounded panel")), 0, Qt::AlignCenter);
  auto* notched = new QVBasicView;
  notched->setColor(QColor(0xe8, 0xf0, 0xfb));
  notched->setNotched(true);
  notched->border().top = true;
  notched->border().bottom = true;
  notched->border().inset = QSizeF(10, 0);
  (new QVBoxLayout(notched))->addWidget(new QLabel(QStringLiteral("Notched, inset lines")), 0, Qt::AlignCenter);
  row->addWidget(panel);
  row->addWidget(notched);
  // The stretch gives this row all the height left over: 240 less 32 of margins, 56 of fixed
  // headers and 24 of spacing leaves 128.
  layout->addLayout(row, 1);

  EXPECT_TRUE(saveScreenshot(window, "QVBasicView", QSize(480, 240)));
}

}  // namespace
}  // namespace qv::ui
