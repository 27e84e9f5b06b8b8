// QVActionContainerView draws an action row of the cleaner editor as a box: a rounded rectangle in
// the row's background colour with a header strip along its top, a thin border, a thick selection
// ring while selected, and a notched bottom-left corner for a container whose children follow
// below. The row's controls are child widgets laid out over the box.
//
// What callers may rely on:
//  - Setting a field does not repaint; the owner calls update().
//  - `drawSelected` and `drawForCache` hold for one paint only: every paint clears both, so the
//    ring appears only while the list keeps asking for it and never in a drag image.
//  - The ring and border are painted before the child widgets, which lie inside the box and so
//    do not cover them.
//  - Geometry is the unflipped kind of PathUtilities.h: the header "ends at the top edge" and the
//    notch sits at the bottom-left, as seen on screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QWidget>
#include <optional>

namespace qv::cleaner_editor {

class QVActionContainerView : public QWidget {
  Q_OBJECT
 public:
  explicit QVActionContainerView(QWidget* parent = nullptr);

  // The selection ring on the next paint; cleared after every paint.
  bool drawSelected() const { return drawSelected_; }
  void setDrawSelected(bool selected) { drawSelected_ = selected; }
  // The row's atom is a container: boxes get the notched corner.
  bool drawAsContainer() const { return drawAsContainer_; }
  void setDrawAsContainer(bool asContainer) { drawAsContainer_ = asContainer; }
  // The selection is emphasized (the list has the focus): the ring takes the focused colour.
  bool emphasized() const { return emphasized_; }
  void setEmphasized(bool emphasized) { emphasized_ = emphasized; }
  // Fill of the box and header; until set, the window background of the widget's appearance.
  QColor backgroundColor() const;
  void setBackgroundColor(const QColor& color) { backgroundColor_ = color; }
  // Border and header separator; "#8c8c8c" at first.
  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color) { borderColor_ = color; }
  // Height of the header strip, 35 at first.
  qreal headerHeight() const { return headerHeight_; }
  void setHeaderHeight(qreal height) { headerHeight_ = height; }
  // Only the header strip is drawn (details hidden, or a compact row).
  bool headerOnly() const { return headerOnly_; }
  void setHeaderOnly(bool headerOnly) { headerOnly_ = headerOnly; }
  // The next paint renders a drag image: no selection ring. Cleared after every paint.
  bool drawForCache() const { return drawForCache_; }
  void setDrawForCache(bool forCache) { drawForCache_ = forCache; }

  // The outline of a box over `rect` (unflipped): notched at the bottom-left as a container,
  // otherwise rounded by 6 points.
  static QPainterPath boxPath(const QRectF& rect, bool asContainer);

  // The view and its children rendered at the widget's size onto a transparent image, for the
  // drag: painted with `drawForCache`, so without the selection ring.
  QImage draggingImage();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool drawSelected_ = false;
  bool drawAsContainer_ = false;
  bool emphasized_ = false;
  std::optional<QColor> backgroundColor_;
  QColor borderColor_;
  qreal headerHeight_ = 35.0;
  bool headerOnly_ = false;
  bool drawForCache_ = false;
};

}  // namespace qv::cleaner_editor
