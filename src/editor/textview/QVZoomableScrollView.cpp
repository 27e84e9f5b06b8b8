/*
 * Keeps a text edit's zoom factor and arranges its rulers around the viewport. Menu and pop-up
 * choices run through scalePopUpAction into setZoomFactor, which stores the factor and informs the
 * delegate; the text itself is not scaled here. Every change of a ruler, its visibility or its
 * thickness, and every resize of the text edit, ends in tile, which recomputes margins and
 * geometry from the current state. Scrolling and layout passes only repaint the gutter.
 */
#include "editor/textview/QVZoomableScrollView.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextDocument>

#include "platform/Log.h"

namespace qv::editor {

QVZoomableScrollView::QVZoomableScrollView(QTextEdit& textView, ViewportMarginsSetter setViewportMargins)
    : QObject(&textView), textView_(textView), setViewportMargins_(std::move(setViewportMargins)) {
  textView.installEventFilter(this);
  connect(textView.verticalScrollBar(), &QScrollBar::valueChanged, this, &QVZoomableScrollView::redrawVerticalRuler);
  // Line positions move with every layout pass (edits, wrapping, zoom), whichever layout the
  // document has (the view lays plain and rich text out differently).
  QTextDocument& document = *textView.document();
  // A document can replace its layout object, and connections to the old one go with it. This is
  // therefore run again on documentLayoutChanged, and the unique connection keeps a repeated run
  // on the same layout from doubling the repaints.
  const auto followLayout = [this, &document] {
    connect(document.documentLayout(), &QAbstractTextDocumentLayout::update, this,
            &QVZoomableScrollView::redrawVerticalRuler, Qt::UniqueConnection);
  };
  followLayout();
  connect(&document, &QTextDocument::documentLayoutChanged, this, followLayout);
}

const std::vector<QVZoomableScrollView::Scale>& QVZoomableScrollView::scales() {
  // All five factors are exact in binary, so the trip through float in the menu and combo box
  // items changes none of them.
  static const std::vector<Scale> list{{1.0, QStringLiteral("100%"), 100},
                                       {1.25, QStringLiteral("125%"), 125},
                                       {1.5, QStringLiteral("150%"), 150},
                                       {2.0, QStringLiteral("200%"), 200},
                                       {4.0, QStringLiteral("400%"), 400}};
  return list;
}

void QVZoomableScrollView::setZoomFactor(double factor) {
  const double old = zoomFactor_;
  // Stored before the delegate is told, so a delegate that reads zoomFactor() sees the new value
  // and gets the old one as an argument.
  zoomFactor_ = factor;
  if (scaleDelegate_ != nullptr) scaleDelegate_->scaleChanged(old, factor);
}

QMenu* QVZoomableScrollView::makeScaleMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  for (const Scale& scale : scales()) {
    QAction* item = menu->addAction(scale.title);
    item->setData(static_cast<float>(scale.factor));
    connect(item, &QAction::triggered, this, [this, item] { scalePopUpAction(item->data()); });
  }
  return menu;
}

void QVZoomableScrollView::setupPopupButton(QComboBox& button) {
  button.clear();
  for (const Scale& scale : scales()) {
    button.addItem(scale.title, static_cast<float>(scale.factor));
    button.setItemData(button.count() - 1, scale.tag, TagRole);
  }
  // activated fires when the user picks an entry, not when code sets the current index, so showing
  // a zoom in the button does not set it again.
  connect(&button, &QComboBox::activated, this,
          [this, &button](int index) { scalePopUpAction(button.itemData(index)); });
}

void QVZoomableScrollView::scalePopUpAction(const QVariant& representedObject) {
  bool ok = false;
  const float factor = representedObject.toFloat(&ok);
  // A missing value and one that does not convert to a number are both refused, leaving the zoom
  // as it was.
  if (!representedObject.isValid() || !ok) {
    platform::Log::system("Scale popup action: setting arbitrary zoom factors is not yet supported.");
    return;
  }
  setZoomFactor(factor);
}

void QVZoomableScrollView::setVerticalRulerView(QVLineNumbersRulerView* ruler) {
  // The former gutter must stop triggering tile. It is hidden but not deleted, and stays a child
  // of the text edit.
  disconnect(thicknessConnection_);
  if (verticalRuler_ != nullptr && verticalRuler_ != ruler) verticalRuler_->hide();
  verticalRuler_ = ruler;
  if (ruler != nullptr) {
    // Qt hides a widget when its parent is set; the tile call at the end shows it again if the
    // gutter is switched on.
    ruler->setParent(&textView_);
    // Queued: the gutter learns its thickness while it paints.
    thicknessConnection_ = connect(ruler, &QVLineNumbersRulerView::ruleThicknessChanged, this,
                                   &QVZoomableScrollView::tile, Qt::QueuedConnection);
  }
  tile();
}

void QVZoomableScrollView::setHasVerticalRuler(bool flag) {
  // The flag and the ruler view are independent and may be set in either order; the gutter appears
  // once both are there.
  hasVerticalRuler_ = flag;
  tile();
}

void QVZoomableScrollView::setHorizontalRulerView(QWidget* ruler) {
  if (horizontalRuler_ != nullptr && horizontalRuler_ != ruler) horizontalRuler_->hide();
  horizontalRuler_ = ruler;
  if (ruler != nullptr) ruler->setParent(&textView_);
  tile();
}

void QVZoomableScrollView::setHasHorizontalRuler(bool flag) {
  hasHorizontalRuler_ = flag;
  tile();
}

bool QVZoomableScrollView::hasHorizontalScroller() const {
  return textView_.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void QVZoomableScrollView::setHasHorizontalScroller(bool flag) {
  // The zoom is reset while the scroller is still allowed, so the delegate hears of the 1.0 before
  // the policy changes.
  if (!flag) setZoomFactor(1.0);
  textView_.setHorizontalScrollBarPolicy(flag ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void QVZoomableScrollView::tile() {
  const bool showsVertical = hasVerticalRuler_ && verticalRuler_ != nullptr;
  const bool showsHorizontal = hasHorizontalRuler_ && horizontalRuler_ != nullptr;
  // A ruler that is not shown takes no space, so its margin falls to 0 and the viewport moves into
  // its place.
  const int left = showsVertical ? verticalRuler_->ruleThickness() : 0;
  const int top = showsHorizontal ? horizontalRuler_->sizeHint().height() : 0;
  // Must come before the viewport's geometry is read, because the margins move it. With a gutter
  // 40 wide, a ruler 20 high and no frame, the viewport starts at (40, 20), the gutter at (0, 20)
  // and the horizontal ruler at (0, 0), spanning the corner above the gutter as well.
  setViewportMargins_(QMargins(left, top, 0, 0));
  // The viewport's geometry now stands; the rulers take the margins beside it.
  const QRect viewport = textView_.viewport()->geometry();
  if (verticalRuler_ != nullptr) {
    verticalRuler_->setGeometry(viewport.left() - left, viewport.top(), left, viewport.height());
    verticalRuler_->setVisible(showsVertical);
  }
  if (horizontalRuler_ != nullptr) {
    horizontalRuler_->setGeometry(viewport.left() - left, viewport.top() - top, viewport.width() + left, top);
    horizontalRuler_->setVisible(showsHorizontal);
  }
}

bool QVZoomableScrollView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &textView_ && event->type() == QEvent::Resize) tile();
  // The base answers false, so the text edit still receives its resize event.
  return QObject::eventFilter(watched, event);
}

void QVZoomableScrollView::redrawVerticalRuler() {
  // update only schedules a paint, so many scroll and layout signals in a row collapse into few
  // repaints.
  if (verticalRuler_ != nullptr && hasVerticalRuler_) verticalRuler_->update();
}

}  // namespace qv::editor
