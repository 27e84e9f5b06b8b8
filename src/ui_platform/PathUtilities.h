// Shapes for panels, bars and row backgrounds, and snapping of paths to the pixel grid.
//
// Coordinates are unflipped: y grows upwards, so "top" is the side at y + height and "bottom" the
// side at y. Views that draw these shapes paint through `unflippedTransform`, which maps them onto
// Qt's y-down widget coordinates.
#pragma once

#include <QFlags>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

class QPainter;

namespace qv::ui {

// Maps unflipped coordinates of a widget `height` high onto its Qt coordinates.
QTransform unflippedTransform(qreal height);

enum class Corner { TopLeft = 1, BottomLeft = 2, BottomRight = 4, TopRight = 8 };
Q_DECLARE_FLAGS(Corners, Corner)
Q_DECLARE_OPERATORS_FOR_FLAGS(Corners)
inline constexpr Corners kAllCorners = Corners(Corner::TopLeft) | Corner::BottomLeft | Corner::BottomRight | Corner::TopRight;
inline constexpr Corners kTopCorners = Corners(Corner::TopLeft) | Corner::TopRight;
inline constexpr Corners kBottomCorners = Corners(Corner::BottomLeft) | Corner::BottomRight;
inline constexpr Corners kLeftCorners = Corners(Corner::TopLeft) | Corner::BottomLeft;

// Appends to `path` the closed outline of `rect` with the `rounded` corners rounded by `radius`
// (not clamped) and the others square. The outline starts at the middle of the top edge and runs
// anticlockwise: top-left, bottom-left, bottom-right, top-right.
void appendRoundedCorners(QPainterPath& path, const QRectF& rect, qreal radius, Corners rounded);

// `rect` with every corner rounded by min(radius, half the shorter side).
QPainterPath roundRectPath(const QRectF& rect, qreal radius);

// `rect` with its bottom-left corner cut off 15 points along each edge.
QPainterPath notchedBottomLeftPath(const QRectF& rect);
// The same cut, with the three other corners rounded by 6 points.
QPainterPath notchedBottomLeftRoundedPath(const QRectF& rect);

// Appends a line to the tangent point and an arc of `radius` that turns from the direction
// (current point → corner) to (corner → next), as the PostScript arct operator does. A zero radius
// or points in one line give a line to `corner`. REQUIRES: the path has a current point.
void appendArcFromPointToPoint(QPainterPath& path, QPointF corner, QPointF next, qreal radius);

// Every point of the path moved to (round(x) − 0.5, round(y) − 0.5), halves rounded away from zero,
// so that a one-point stroke covers whole pixels.
QPainterPath bobify(const QPainterPath& path);
// The path moved by (0.5, 0.5).
QPainterPath bobify2(const QPainterPath& path);
// Strokes bobify(path) with the painter's pen.
void singlePixelStroke(QPainter& painter, const QPainterPath& path);

}  // namespace qv::ui
