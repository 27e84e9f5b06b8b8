// TextViewHost is the smallest host of the editor's visual aids: a QTextEdit with the gutter in its
// left margin, the invisibles painted after the text, and the zoom overlay driven as the editor's
// text view drives it (scale delegate ⇒ overlay scale and gutter invalidation; wrapping at 100 %
// and back).
#pragma once

#include <QApplication>
#include <QPaintEvent>
#include <QTextEdit>

#include "editor/textview/QVLineNumbersRulerView.h"
#include "editor/textview/QVTextLayoutManager.h"
#include "editor/textview/QVZoomableScrollView.h"
#include "editor/textview/TextZoomOverlay.h"

namespace qv::editor {

class TextViewHost : public QTextEdit, public CurrentLineHighlight, public ScaleDelegateProtocol {
 public:
  explicit TextViewHost(QVTextLayoutManager::InvisiblesColorSource invisiblesColor = {}) {
    layoutManager = new QVTextLayoutManager(*this, std::move(invisiblesColor));
    scrollView = new QVZoomableScrollView(*this, [this](const QMargins& margins) { setViewportMargins(margins); });
    gutter = new QVLineNumbersRulerView(*this, this);
    scrollView->setVerticalRulerView(gutter);
    scrollView->setHasVerticalRuler(true);
    scrollView->setScaleDelegate(this);
    zoom = new TextZoomOverlay(*document(), this);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    document()->setDefaultFont(font);
  }
  // Shown offscreen at a fixed size, laid out, with the gutter's table current.
  void showWithText(const QString& text, QSize size = QSize(400, 300)) {
    setPlainText(text);
    resize(size);
    show();
    settle();
  }
  void settle() {
    QApplication::processEvents();
    gutter->updateLineInformation();
    QApplication::processEvents();
  }
  // As the editor's text view wraps: at 100 % for the length of the change, then the old zoom.
  void setWrapTextLines(bool wrap) {
    const double old = scrollView->zoomFactor();
    scrollView->setZoomFactor(1.0);
    setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    scrollView->setHasHorizontalScroller(!wrap);
    scrollView->setZoomFactor(old);
  }

  void paintEvent(QPaintEvent* event) override {
    QTextEdit::paintEvent(event);
    layoutManager->drawInvisibles(event->rect());
  }
  void scaleChanged(double /*oldScale*/, double newScale) override {
    zoom->setScale(newScale);
    layoutManager->setScale(newScale);
    gutter->invalidateHashMarks();
  }
  bool highlightCurrentLine() const override { return bandOn; }
  QColor highlightCurrentLineColor() const override { return QColor::fromRgbF(1, 1, 0); }
  double highlightCurrentLineAlpha() const override { return 0.15; }

  QVTextLayoutManager* layoutManager;
  QVZoomableScrollView* scrollView;
  QVLineNumbersRulerView* gutter;
  TextZoomOverlay* zoom;
  bool bandOn = false;
};

}  // namespace qv::editor
