/*
 * Builds closed outlines as QPainterPaths and shifts finished paths onto the pixel grid. The
 * rounded shapes get their corners from appendArcFromPointToPoint, which reads the path's current
 * position as the incoming direction, so an outline begins with a moveTo and adds its corners in
 * drawing order. A rounded corner leaves the path at the end of its arc, and the next corner
 * carries on from there. Snapping is a separate last step that works on any path, however it was
 * built.
 */
#include "ui_platform/PathUtilities.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qv::ui {
namespace {

constexpr qreal kNotch = 15;
constexpr qreal kNotchRoundedRadius = 6;

// A coordinate of 10.3 becomes 9.5, so a line one unit wide centred there covers exactly 9 to 10.
QPointF snapped(QPointF point) { return {std::round(point.x()) - 0.5, std::round(point.y()) - 0.5}; }

qreal unitLength(QPointF vector) { return std::hypot(vector.x(), vector.y()); }

}  // namespace

// Maps y to height − y: in a view 100 high, 0 goes to 100 and 100 to 0. The transform is its own
// inverse.
QTransform unflippedTransform(qreal height) { return QTransform(1, 0, 0, -1, 0, height); }

void appendRoundedCorners(QPainterPath& path, const QRectF& rect, qreal radius, Corners rounded) {
  const qreal left = rect.x();
  const qreal right = rect.x() + rect.width();
  // With y growing upwards the smaller y is the bottom, the reverse of QRectF's own top() and
  // bottom().
  const qreal bottom = rect.y();
  const qreal top = rect.y() + rect.height();
  const QPointF corners[] = {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
  const Corner names[] = {Corner::TopLeft, Corner::BottomLeft, Corner::BottomRight, Corner::TopRight};
  // Starting in the middle of an edge gives the first corner a straight run-in, without which its
  // arc would have no incoming direction.
  const QPointF start(left + rect.width() / 2, top);
  path.moveTo(start);
  for (int i = 0; i < 4; ++i) {
    const QPointF next = i < 3 ? corners[i + 1] : start;
    if (rounded.testFlag(names[i])) {
      appendArcFromPointToPoint(path, corners[i], next, radius);
    } else {
      path.lineTo(corners[i]);
    }
  }
  path.closeSubpath();
}

QPainterPath roundRectPath(const QRectF& rect, qreal radius) {
  QPainterPath path;
  // Half the shorter side is the largest radius at which two arcs on one side still meet without
  // overlapping: a 40 by 10 rectangle asked for 8 gets 5.
  appendRoundedCorners(path, rect, std::min(radius, std::min(rect.width(), rect.height()) / 2), kAllCorners);
  return path;
}

QPainterPath notchedBottomLeftPath(const QRectF& r) {
  QPainterPath path;
  path.moveTo(r.x() + kNotch, r.y());
  path.lineTo(r.x() + r.width(), r.y());
  path.lineTo(r.x() + r.width(), r.y() + r.height());
  path.lineTo(r.x(), r.y() + r.height());
  path.lineTo(r.x(), r.y() + kNotch);
  // Closing draws the diagonal of the cut, from (x, y + 15) back to (x + 15, y).
  path.closeSubpath();
  return path;
}

QPainterPath notchedBottomLeftRoundedPath(const QRectF& r) {
  QPainterPath path;
  const qreal d = kNotchRoundedRadius;
  path.moveTo(r.x() + kNotch, r.y());
  appendArcFromPointToPoint(path, {r.x() + r.width(), r.y()}, {r.x() + r.width(), r.y() + r.height()}, d);
  appendArcFromPointToPoint(path, {r.x() + r.width(), r.y() + r.height()}, {r.x(), r.y() + r.height()}, d);
  // The last point only gives the direction out of the top-left corner. The path does not reach
  // the uncut bottom-left corner, because the next line stops at the notch.
  appendArcFromPointToPoint(path, {r.x(), r.y() + r.height()}, {r.x(), r.y()}, d);
  path.lineTo(r.x(), r.y() + kNotch);
  path.closeSubpath();
  return path;
}

void appendArcFromPointToPoint(QPainterPath& path, QPointF corner, QPointF next, qreal radius) {
  const QPointF toPrevious = path.currentPosition() - corner;
  const QPointF toNext = next - corner;
  const qreal lengthPrevious = unitLength(toPrevious);
  const qreal lengthNext = unitLength(toNext);
  // Also keeps the divisions below from dividing by a zero length, when the current point or the
  // next one coincides with the corner.
  if (radius <= 0 || lengthPrevious == 0 || lengthNext == 0) {
    path.lineTo(corner);
    return;
  }
  const QPointF u = toPrevious / lengthPrevious;
  const QPointF v = toNext / lengthNext;
  // Rounding can push the product of two unit vectors slightly past 1, where acos would give NaN.
  const qreal cosine = std::clamp(u.x() * v.x() + u.y() * v.y(), -1.0, 1.0);
  const qreal angle = std::acos(cosine);
  // Near zero the path doubles back and the tangent below would be zero; near π it runs straight
  // on and u + v has no length to divide by.
  if (angle < 1e-9 || std::abs(angle - M_PI) < 1e-9) {
    path.lineTo(corner);
    return;
  }
  // At a right angle tan(45°) is 1, so a radius of 6 puts both tangent points 6 from the corner
  // and the centre about 8.49 away along the bisector.
  const qreal tangentDistance = radius / std::tan(angle / 2);
  const QPointF first = corner + u * tangentDistance;
  const QPointF second = corner + v * tangentDistance;
  const QPointF bisector = (u + v) / unitLength(u + v);
  const QPointF centre = corner + bisector * (radius / std::sin(angle / 2));
  // QPainterPath::arcTo measures angles anticlockwise on screen, where y grows downwards.
  const qreal startDegrees = QLineF(centre, first).angle();
  qreal sweep = QLineF(centre, second).angle() - startDegrees;
  // Takes the short way round: from 350° to 80° the difference is −270, which becomes a sweep of
  // 90.
  if (sweep > 180) sweep -= 360;
  if (sweep < -180) sweep += 360;
  path.lineTo(first);
  path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), startDegrees, sweep);
}

QPainterPath bobify(const QPainterPath& path) {
  QPainterPath result = path;
  for (int i = 0; i < result.elementCount(); ++i) {
    // Control points of curves are elements too, so they are snapped along with the end points.
    const QPainterPath::Element element = result.elementAt(i);
    const QPointF point = snapped(QPointF(element.x, element.y));
    result.setElementPositionAt(i, point.x(), point.y());
  }
  return result;
}

QPainterPath bobify2(const QPainterPath& path) { return path.translated(0.5, 0.5); }

void singlePixelStroke(QPainter& painter, const QPainterPath& path) { painter.strokePath(bobify(path), painter.pen()); }

}  // namespace qv::ui
