// QVCoreView is a plain background: a fill, optionally rounded at the top or bottom, with optional
// one-pixel lines along each side. It handles no events. The options are read when the view paints;
// an owner that changes them after the first paint calls update().
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

namespace qv::ui {

// Which sides get a line, in which colour, and how far the lines stop short of the corners: `inset`
// width for the top and bottom lines, height for the left and right ones.
struct QVCoreViewBorder {
  bool left = false;
  bool right = false;
  bool top = false;
  bool bottom = false;
  QColor color = QColor(170, 170, 170);  // light grey
  QSizeF inset;
};

struct QVCoreViewRounding {
  bool top = false;
  bool bottom = false;
  qreal radius = 0;
};

class QVCoreView : public QWidget {
  Q_OBJECT

 public:
  explicit QVCoreView(QWidget* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(const QColor& color) { color_ = color; }
  QVCoreViewBorder& border() { return border_; }
  const QVCoreViewBorder& border() const { return border_; }
  QVCoreViewRounding& round() { return round_; }
  const QVCoreViewRounding& round() const { return round_; }

  // The fill's outline for `rect`, in unflipped coordinates (see PathUtilities.h).
  virtual QPainterPath backgroundPath(const QRectF& rect) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_ = Qt::white;
  QVCoreViewBorder border_;
  QVCoreViewRounding round_;
};

}  // namespace qv::ui
