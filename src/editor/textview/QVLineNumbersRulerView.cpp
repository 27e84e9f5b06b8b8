/*
 * Draws line numbers beside a text edit and continues its current-line band across the gutter.
 * Edits and font changes only clear `lineInformationValid_`; the next `paintEvent` has
 * `updateLineInformation` rebuild `table_` from the document, and perhaps the thickness, before
 * `currentLineBand` and `labelsInRect` read it. Both find their lines in document coordinates and
 * place them in the widget through `gutterY`, so scrolling needs a repaint but no new table.
 */
#include "editor/textview/QVLineNumbersRulerView.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

#include "editor/textview/TextLineGeometry.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

namespace {

constexpr int minimumThickness = 45;
// Used twice: as the gap right of a number, and as the margin by which a label's rectangle is
// grown when tested against the area to repaint.
constexpr qreal labelPadding = 4;

// The interface's small label font: the application font at the ratio of the small control size.
QFont smallLabelFont() {
  QFont font = QApplication::font();
  font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
  return font;
}

// Counts divisions by ten, so 0 to 9 give 1 and 1234 (123, 12, 1) gives 4.
int decimalDigits(size_t count) {
  int digits = 1;
  for (; count >= 10; count /= 10) ++digits;
  return digits;
}

// The colour darkened by a tenth toward black.
QColor shadowed(const QColor& color) {
  const QColor rgb = color.toRgb();
  return QColor::fromRgbF(rgb.redF() * 0.9f, rgb.greenF() * 0.9f, rgb.blueF() * 0.9f, rgb.alphaF());
}

}  // namespace

QVLineNumbersRulerView::QVLineNumbersRulerView(QTextEdit& client, const CurrentLineHighlight* highlight, QWidget* parent)
    : QWidget(parent), client_(client), highlight_(highlight) {
  setFont(smallLabelFont());
  // Qt does not erase the background under this attribute, so `paintEvent` must fill the whole
  // dirty rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  textColor_ = palette().color(QPalette::PlaceholderText);
  backgroundColor_ = palette().color(QPalette::Window);
  observeClientDocument();
  // The band follows the selection; the text view need not tell the gutter.
  connect(&client_, &QTextEdit::cursorPositionChanged, this, [this] {
    if (highlight_ != nullptr && highlight_->highlightCurrentLine()) update();
  });
}

void QVLineNumbersRulerView::setTextColor(const QColor& color) {
  textColor_ = color;
  update();
}

void QVLineNumbersRulerView::setBackgroundColor(const QColor& color) {
  backgroundColor_ = color;
  update();
}

void QVLineNumbersRulerView::observeClientDocument() {
  QTextDocument* document = client_.document();
  // Called on every rebuild; without this return the connection would be remade each time.
  if (document == observedDocument_) return;
  disconnect(contentsConnection_);
  observedDocument_ = document;
  lineInformationValid_ = false;
  // Queued, so a burst of edits costs one rebuild at the next paint.
  contentsConnection_ = connect(
      document, &QTextDocument::contentsChange, this,
      [this, document] {
        // A queued notice can arrive after the client has changed documents; `document` is only
        // compared here, never dereferenced.
        if (document != client_.document()) return;
        invalidateHashMarks();
      },
      Qt::QueuedConnection);
}

void QVLineNumbersRulerView::updateLineInformation() {
  observeClientDocument();
  // Raw text has one UTF-16 unit per document position, with U+2029 between blocks, so table
  // offsets equal `block.position()` values: blocks "ab" and "c" start at 0 and 3.
  table_ = LineStartTable(ui::fromQString(client_.document()->toRawText()));
  lineInformationValid_ = true;
  updateThickness();
}

void QVLineNumbersRulerView::updateThickness() {
  const qreal digitWidth = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
  const int thickness =
      std::max(minimumThickness, static_cast<int>(std::ceil(decimalDigits(table_.lineCount()) * digitWidth + 8)));
  // The host is told only of real changes. With digits 7 px wide, 999 lines need 29 and stay at
  // 45, while 100000 lines need 50.
  if (thickness == ruleThickness_) return;
  ruleThickness_ = thickness;
  updateGeometry();
  emit ruleThicknessChanged(thickness);
}

void QVLineNumbersRulerView::invalidateHashMarks() {
  lineInformationValid_ = false;
  update();
}

void QVLineNumbersRulerView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) invalidateHashMarks();
}

QRectF QVLineNumbersRulerView::visibleDocumentRect() const {
  const QWidget& viewport = *client_.viewport();
  return QRectF(client_.horizontalScrollBar()->value(), client_.verticalScrollBar()->value(), viewport.width(),
                viewport.height());
}

qreal QVLineNumbersRulerView::gutterY(qreal documentY) const {
  // The gutter and the viewport are different widgets, so their offset goes through global
  // coordinates. Document y 500, scrolled by 480, with the viewport 30 below the gutter's top,
  // gives 50.
  const int viewportTop = mapFromGlobal(client_.viewport()->mapToGlobal(QPoint(0, 0))).y();
  return documentY - client_.verticalScrollBar()->value() + viewportTop;
}

std::vector<QVLineNumbersRulerView::Label> QVLineNumbersRulerView::labelsInRect(const QRect& dirty) const {
  std::vector<Label> labels;
  if (table_.lineCount() == 0) return labels;
  const QFontMetricsF metrics(font());
  const QRectF needed(dirty);
  qreal previousTop = -1;
  forEachLineInRect(*client_.document(), visibleDocumentRect(),
                    [&](const QTextBlock& block, const QTextLine& line, const QRectF& lineRect) {
                      const int64_t index = table_.lineIndexForCharacterIndex(block.position() + line.textStart());
                      // Continuation lines of a wrapped paragraph start at no table entry and get
                      // no number.
                      if (index == NotFound) return true;
                      const QString text = QString::number(static_cast<qulonglong>(index + 1));
                      const QSizeF size = metrics.size(Qt::TextSingleLine, text);
                      const qreal height = lineRect.height();
                      // Drawn left-aligned from x, the text ends 4 px before the edge: width 45
                      // and text 14 wide give x 27, ending at 41. The rectangle itself runs past
                      // the gutter.
                      const QRectF rect(width() - labelPadding - size.width(),
                                        gutterY(lineRect.top()) + (height - size.height()) / 2, width(), height);
                      if (needed.intersects(rect.adjusted(-labelPadding, -labelPadding, labelPadding, labelPadding)) &&
                          rect.y() != previousTop) {
                        labels.push_back({text, rect});
                      }
                      previousTop = rect.y();
                      return true;
                    });
  return labels;
}

std::optional<QRectF> QVLineNumbersRulerView::currentLineBand() const {
  if (highlight_ == nullptr || !highlight_->highlightCurrentLine()) return std::nullopt;
  const QTextDocument& document = *client_.document();
  const QTextCursor cursor = client_.textCursor();
  QRectF lines;
  if (cursor.hasSelection()) {
    // The whole lines the selection touches, up to the line of its last character.
    const int64_t first = cursor.selectionStart();
    const int64_t last = cursor.selectionEnd() - 1;
    // With lines starting at 0, 4 and 8, selection 5 to 8 has `last` 7: `lastLine` is 2, so `end`
    // is 8, and `firstLine` is 2, so `start` is 4. The band covers only the second line, as the
    // selection merely reaches the third.
    const size_t lastLine = table_.firstLineStartingAtOrAfter(last + 1);
    const size_t firstLine = table_.firstLineStartingAtOrAfter(first + 1);
    const int64_t start = firstLine == 0 ? 0 : table_.lineStart(firstLine - 1);
    const int64_t end = lastLine < table_.lineCount() ? table_.lineStart(lastLine) : document.characterCount() - 1;
    lines = lineRectAt(document, static_cast<int>(start)).united(lineRectAt(document, static_cast<int>(std::max(start, end - 1))));
  } else {
    lines = lineRectAt(document, cursor.position());
  }
  if (lines.isEmpty()) return std::nullopt;
  return QRectF(0, gutterY(lines.top()), width(), lines.height());
}

void QVLineNumbersRulerView::paintEvent(QPaintEvent* event) {
  // Must come first, since the band and the labels below both read the table.
  if (!lineInformationValid_) updateLineInformation();
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.fillRect(dirty, backgroundColor_);
  if (const std::optional<QRectF> band = currentLineBand(); band && band->intersects(rect())) {
    QColor color = highlight_->highlightCurrentLineColor();
    color.setAlphaF(static_cast<float>(highlight_->highlightCurrentLineAlpha()));
    // The colour is translucent, so it goes over the background but under the separator and the
    // numbers.
    painter.fillRect(*band, color);
  }
  const QRect separator(width() - 1, 0, 1, height());
  if (separator.intersects(dirty)) painter.fillRect(separator, shadowed(backgroundColor_));
  painter.setPen(textColor_);
  for (const Label& label : labelsInRect(dirty)) {
    painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, label.text);
  }
}

}  // namespace qv::editor
