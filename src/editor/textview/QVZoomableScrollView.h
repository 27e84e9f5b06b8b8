// QVZoomableScrollView is the scroll-view side of an editor text view. A QTextEdit is its own scroll
// area, so this object attaches to one and adds what the editor's scroll view does:
//  - it keeps the zoom factor (1.0 = 100 %) and tells its scale delegate on every set, also when the
//    factor did not change; without a delegate the factor is only stored;
//  - it offers the five scales "100%", "125%", "150%", "200%", "400%" (tags 100 … 400) as a menu and
//    as a pop-up (QComboBox) that sets the zoom;
//  - it lays the viewport out beside its rulers: the line-number gutter at the left, a horizontal
//    ruler (the paragraph ruler) at the top, each when set and shown, through the text edit's
//    viewport margins;
//  - it repaints the gutter on every vertical scroll and whenever the text is laid out again;
//  - removing the horizontal scroller (wrapping on) returns the zoom to 1.0 first.
//
// Main thread only. The object is a child of the text edit; the rulers become its children too.
// REQUIRES: the delegate outlives the object or is cleared first; the text edit keeps the document
// it had when the object was made.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <QVariant>
#include <functional>
#include <vector>

#include "editor/textview/QVLineNumbersRulerView.h"
#include "editor/textview/ScaleDelegateProtocol.h"

class QComboBox;
class QMenu;

namespace qv::editor {

class QVZoomableScrollView : public QObject {
  Q_OBJECT

 public:
  struct Scale {
    double factor;
    QString title;
    int tag;  // the factor in per cent
  };
  // QAbstractScrollArea::setViewportMargins is protected: the host hands it over.
  using ViewportMarginsSetter = std::function<void(const QMargins& margins)>;

  QVZoomableScrollView(QTextEdit& textView, ViewportMarginsSetter setViewportMargins);

  QTextEdit& textView() const { return textView_; }

  static const std::vector<Scale>& scales();

  double zoomFactor() const { return zoomFactor_; }
  void setZoomFactor(double factor);
  ScaleDelegateProtocol* scaleDelegate() const { return scaleDelegate_; }
  void setScaleDelegate(ScaleDelegateProtocol* delegate) { scaleDelegate_ = delegate; }

  // A new menu, one item per scale, each choosing its scale. The caller owns it.
  QMenu* makeScaleMenu(QWidget* parent = nullptr);
  // Fills `button` with the scales (the scale as item data, the tag under TagRole) and makes it set
  // the zoom when the user picks one.
  void setupPopupButton(QComboBox& button);
  static constexpr int TagRole = Qt::UserRole + 1;
  // Sets the zoom to the scale an item carries; an item without one changes nothing and logs
  // "Scale popup action: setting arbitrary zoom factors is not yet supported.".
  void scalePopUpAction(const QVariant& representedObject);

  QVLineNumbersRulerView* verticalRulerView() const { return verticalRuler_; }
  void setVerticalRulerView(QVLineNumbersRulerView* ruler);
  bool hasVerticalRuler() const { return hasVerticalRuler_; }
  void setHasVerticalRuler(bool flag);
  QWidget* horizontalRulerView() const { return horizontalRuler_; }
  void setHorizontalRulerView(QWidget* ruler);
  bool hasHorizontalRuler() const { return hasHorizontalRuler_; }
  void setHasHorizontalRuler(bool flag);

  bool hasHorizontalScroller() const;
  void setHasHorizontalScroller(bool flag);

  // Places the viewport and the shown rulers; called by itself on resizes and ruler changes.
  void tile();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void redrawVerticalRuler();

  QTextEdit& textView_;
  ViewportMarginsSetter setViewportMargins_;
  double zoomFactor_ = 1.0;
  ScaleDelegateProtocol* scaleDelegate_ = nullptr;
  QPointer<QVLineNumbersRulerView> verticalRuler_;
  QPointer<QWidget> horizontalRuler_;
  QMetaObject::Connection thicknessConnection_;
  bool hasVerticalRuler_ = false;
  bool hasHorizontalRuler_ = false;
};

}  // namespace qv::editor
