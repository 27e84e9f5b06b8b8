/*
 * Checks the path builders by asking whether chosen points lie inside the shape and where its
 * elements start and end. The points sit just on either side of an edge, so a wrong radius or
 * corner shows up as a changed answer.
 */
#include "ui_platform/PathUtilities.h"

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

// Lists a path's elements in order. A curve adds three of them, its two control points and its
// end, so the result holds more than points on the outline.
std::vector<QPointF> points(const QPainterPath& path) {
  std::vector<QPointF> result;
  for (int i = 0; i < path.elementCount(); ++i) result.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
  return result;
}

TEST(PathUtilities, RoundRectClampsTheRadiusToHalfTheShorterSide) {
  // The radius of 20 is cut to 10 / 2 = 5, which puts the left arc's centre at (5, 5).
  const QPainterPath path = roundRectPath(QRectF(0, 0, 30, 10), 20);
  EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 30, 10));
  // Radius 5: the left and right sides are whole half circles, so no point of a side is straight.
  EXPECT_TRUE(path.contains(QPointF(5, 0.5)));
  EXPECT_FALSE(path.contains(QPointF(0.5, 5 - 4.9)));
  EXPECT_TRUE(path.contains(QPointF(0.5, 5)));
  // From the centre (5, 5), the point (1, 1) is 5.66 away and (2, 2) is 4.24 away, on either side
  // of the radius 5.
  EXPECT_FALSE(path.contains(QPointF(1, 1)));   // outside an arc of radius 5
  EXPECT_TRUE(path.contains(QPointF(2, 2)));    // inside it
}

TEST(PathUtilities, RoundsOnlyTheChosenCornersAndStartsAtTheMiddleOfTheTop) {
  QPainterPath path;
  appendRoundedCorners(path, QRectF(0, 0, 40, 20), 6, kTopCorners);  // y grows upwards: top is y = 20
  EXPECT_EQ(points(path).front(), QPointF(20, 20));
  EXPECT_FALSE(path.contains(QPointF(0.5, 19.5)));  // top-left rounded
  EXPECT_FALSE(path.contains(QPointF(39.5, 19.5)));
  EXPECT_TRUE(path.contains(QPointF(0.5, 0.5)));  // bottom corners square
  EXPECT_TRUE(path.contains(QPointF(39.5, 0.5)));
}

TEST(PathUtilities, NotchCutsTheBottomLeftCornerFifteenPointsAlongEachEdge) {
  const QPainterPath notched = notchedBottomLeftPath(QRectF(0, 0, 40, 40));
  // The cut runs from (15, 0) to (0, 15), so a point is outside when x + y is below 15: 14 here,
  // 16 for the next point.
  EXPECT_FALSE(notched.contains(QPointF(7, 7)));
  EXPECT_TRUE(notched.contains(QPointF(8, 8)));
  EXPECT_TRUE(notched.contains(QPointF(39.5, 0.5)));
  const QPainterPath rounded = notchedBottomLeftRoundedPath(QRectF(0, 0, 40, 40));
  EXPECT_FALSE(rounded.contains(QPointF(7, 7)));
  EXPECT_FALSE(rounded.contains(QPointF(39.5, 0.5)));  // the other corners are rounded by 6
  EXPECT_TRUE(rounded.contains(QPointF(35, 5)));
}

TEST(PathUtilities, ArcFromPointToPointMeetsBothTangents) {
  QPainterPath path;
  path.moveTo(0, 10);
  appendArcFromPointToPoint(path, QPointF(0, 0), QPointF(10, 0), 4);
  EXPECT_EQ(points(path)[1], QPointF(0, 4));
  EXPECT_NEAR(path.currentPosition().x(), 4, 1e-9);
  EXPECT_NEAR(path.currentPosition().y(), 0, 1e-9);
  // The path is a line of 6 and a quarter circle of about 6.28, so 70 percent of it lies on the
  // arc, which must be 4 from the centre (4, 4).
  EXPECT_NEAR(path.pointAtPercent(0.7).x() * 0 + QLineF(QPointF(4, 4), path.pointAtPercent(0.7)).length(), 4, 0.05);

  QPainterPath straight;
  straight.moveTo(0, 0);
  appendArcFromPointToPoint(straight, QPointF(5, 0), QPointF(10, 0), 4);  // one line: no arc
  EXPECT_EQ(straight.currentPosition(), QPointF(5, 0));
}

TEST(PathUtilities, BobifySnapsEveryPointToHalfPixels) {
  QPainterPath path;
  path.addRect(QRectF(QPointF(0.2, 0.2), QPointF(10.6, 10.6)));
  const QRectF snapped = bobify(path).boundingRect();
  // Each coordinate is rounded and then lowered by a half: 0.2 gives 0 and then -0.5, 10.6 gives
  // 11 and then 10.5.
  EXPECT_EQ(snapped.topLeft(), QPointF(-0.5, -0.5));
  EXPECT_EQ(snapped.bottomRight(), QPointF(10.5, 10.5));
  QPainterPath halves;
  halves.moveTo(-1.5, 2.5);  // halves round away from zero
  EXPECT_EQ(points(bobify(halves)).front(), QPointF(-2.5, 2.5));
  // bobify2 lands on whole numbers, and here -1.5 goes up to -1.
  EXPECT_EQ(points(bobify2(halves)).front(), QPointF(-1, 3));
}

}  // namespace
}  // namespace qv::ui
