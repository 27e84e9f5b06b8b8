/*
 * Finds the invisible characters on the lines that meet a rectangle and paints a substitute symbol
 * for each over the text view. A paint goes from drawInvisibles through marksInRect, which turns
 * viewport coordinates into document coordinates, to invisibleMarks, which walks the laid-out
 * lines and asks invisibleMarkFor about each character. The colour lives in one process-wide state
 * together with a list of the live managers, so that a change of colour can repaint every view.
 * Constructor and destructor keep that list current, and each construction also sets the shared
 * colour again.
 */
#include "editor/textview/QVTextLayoutManager.h"

#include <unicode/uchar.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

#include "editor/textview/TextLineGeometry.h"
#include "ui_platform/NotificationSignal.h"

namespace qv::editor {

namespace {

constexpr char16_t lineBreakMark = 0x00B6;
constexpr char16_t middleDot = 0x00B7;

// The process-wide drawing state, and the managers whose views show it.
struct DrawingState {
  // The same default is spelled out in setInvisiblesDrawingColor, and the two must stay equal.
  QColor color = QColor::fromRgbF(0.437f, 0.684f, 0.925f);
  std::vector<const QVTextLayoutManager*> managers;
};

DrawingState& drawingState() {
  static DrawingState state;
  return state;
}

// Glyph index 0 is a font's "missing glyph" box, so a character counts as drawable when at least
// one of its glyphs has another index. The position is relative to the block's text, not to the
// document.
bool layoutHasGlyph(const QTextLayout& layout, int position, int length) {
  for (const QGlyphRun& run : layout.glyphRuns(position, length)) {
    const QList<quint32> glyphs = run.glyphIndexes();
    if (std::any_of(glyphs.begin(), glyphs.end(), [](quint32 glyph) { return glyph != 0; })) return true;
  }
  return false;
}

// Where a mark's baseline goes for a character whose glyph's baseline is `baseline`.
QPointF markPoint(QPointF baseline, char16_t mark, const QFontMetricsF& metrics) {
  // Raises the smaller mark font from the text's baseline. With a baseline at 100, cap height 7,
  // x-height 5 and descent 2, y becomes 100 - 2 - 2 = 96; the middle dot then drops by a fifth of
  // the x-height, to 97.
  qreal y = baseline.y() - (metrics.capHeight() - metrics.xHeight()) - metrics.descent();
  if (mark == middleDot) y += metrics.xHeight() / 5;
  return QPointF(baseline.x() + 0.5, y);
}

}  // namespace

std::optional<char16_t> invisibleMarkFor(char32_t c, bool showUnknowns, const std::function<bool()>& hasGlyph) {
  switch (c) {
    case 0x20: return middleDot;
    case 0xA0: return char16_t{0x2051};
    case 0x09:
    case 0x21E4:
    case 0x21E5: return char16_t{0x2192};
    case 0x0A: return lineBreakMark;
    case 0x0C: return char16_t{0x21CB};
    default: break;
  }
  if (!showUnknowns) return std::nullopt;
  // The order matters for cost: hasGlyph shapes glyph runs, so it is asked last, when the range
  // tests and the Unicode category have not already settled the answer.
  const bool unknown = c < 0x20 || (c >= 0x7F && c <= 0x9F) || u_charType(static_cast<UChar32>(c)) == U_UNASSIGNED ||
                       !hasGlyph();
  if (unknown) return char16_t{0xFFFD};
  return std::nullopt;
}

std::vector<InvisibleMark> invisibleMarks(const QTextDocument& document, const QRectF& rect, bool showUnknowns,
                                          const QFont& font) {
  std::vector<InvisibleMark> marks;
  const QFontMetricsF metrics(font);
  const QColor color = QVTextLayoutManager::invisiblesDrawingColor();
  forEachLineInRect(document, rect, [&](const QTextBlock& block, const QTextLine& line, const QRectF& lineRect) {
    const QTextLayout& layout = *block.layout();
    const QString text = block.text();
    const qreal baseline = lineRect.top() + line.ascent();
    const auto add = [&](int index, char16_t mark) {
      // cursorToX takes an index into the block's text and answers an x within the layout, so the
      // layout's own position is added to reach document coordinates.
      const QPointF glyph(layout.position().x() + line.cursorToX(index), baseline);
      marks.push_back({block.position() + index, mark, markPoint(glyph, mark, metrics), color});
    };
    const int end = line.textStart() + line.textLength();
    for (int i = line.textStart(); i < end; ++i) {
      char32_t c = text[i].unicode();
      int length = 1;
      // A pair is joined only when both halves lie on this line. The code point is then judged as
      // one character, and its mark carries the position of the high surrogate.
      if (QChar::isHighSurrogate(c) && i + 1 < end && text[i + 1].isLowSurrogate()) {
        c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        length = 2;
      }
      if (const auto mark = invisibleMarkFor(c, showUnknowns, [&] { return layoutHasGlyph(layout, i, length); })) {
        add(i, *mark);
      }
      // Steps over the low surrogate, which would otherwise be looked up as a character of its
      // own.
      i += length - 1;
    }
    // A block's text does not contain its line break, so the break is marked separately at index
    // text.size(). An empty block has one line with end 0 and still gets its mark; the last block
    // has no successor and gets none.
    const bool lastLineOfBlock = end >= text.size();
    if (lastLineOfBlock && block.next().isValid()) add(static_cast<int>(text.size()), lineBreakMark);
    return true;
  });
  return marks;
}

QVTextLayoutManager::QVTextLayoutManager(QTextEdit& view, InvisiblesColorSource colorSource,
                                         std::shared_ptr<platform::DistributedNotificationCenter> center)
    : QObject(&view), view_(view), colorSource_(std::move(colorSource)), center_(std::move(center)) {
  // Registering comes before the colour is set, so this manager's view is among those repainted.
  // Without a colour source the call puts the shared colour back to the default for every view.
  drawingState().managers.push_back(this);
  invisiblesColorChanged();
  if (center_ != nullptr) {
    auto* notices = new ui::NotificationSignal(*center_, u"QVAppearanceInvisiblesColorChangedNotification", this);
    connect(notices, &ui::NotificationSignal::posted, this, &QVTextLayoutManager::invisiblesColorChanged);
  }
}

// Leaving the list keeps setInvisiblesDrawingColor from reaching a destroyed manager.
QVTextLayoutManager::~QVTextLayoutManager() { std::erase(drawingState().managers, this); }

void QVTextLayoutManager::setShowsInvisibleCharacters(bool flag) {
  showInvisibles_ = flag;
  // A caller that wants unknown characters marked must therefore call setShowUnknowns after this
  // method, not before.
  showUnknowns_ = false;
  view_.viewport()->update();
}

void QVTextLayoutManager::setShowUnknowns(bool flag) {
  showUnknowns_ = flag;
  view_.viewport()->update();
}

void QVTextLayoutManager::setScale(double scale) {
  scale_ = scale;
  view_.viewport()->update();
}

QFont QVTextLayoutManager::markFont() const {
  QFont font = invisiblesFont();
  // The scale multiplies the base size: 10 points at scale 1.5 give 15. Qt accepts only point
  // sizes above 0, hence the precondition on the scale.
  font.setPointSizeF(font.pointSizeF() * scale_);
  return font;
}

void QVTextLayoutManager::setInvisiblesDrawingColor(const std::optional<QColor>& color) {
  DrawingState& state = drawingState();
  // An invalid QColor is treated like no colour at all and gives the default.
  state.color = color && color->isValid() ? *color : QColor::fromRgbF(0.437f, 0.684f, 0.925f);
  for (const QVTextLayoutManager* manager : state.managers) manager->view_.viewport()->update();
}

QColor QVTextLayoutManager::invisiblesDrawingColor() { return drawingState().color; }

QFont QVTextLayoutManager::invisiblesFont() {
  static const QFont font = [] {
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPointSizeF(10);
    return helvetica;
  }();
  return font;
}

void QVTextLayoutManager::invisiblesColorChanged() {
  setInvisiblesDrawingColor(colorSource_ ? colorSource_() : std::nullopt);
}

std::vector<InvisibleMark> QVTextLayoutManager::marksInRect(const QRect& viewportRect) const {
  if (!showInvisibles_) return {};
  // Scroll bar values are the distance from document to viewport. Scrolled down by 300, a viewport
  // rectangle starting at y 20 asks for the lines from y 320 on.
  const QPointF offset(view_.horizontalScrollBar()->value(), view_.verticalScrollBar()->value());
  return invisibleMarks(*view_.document(), QRectF(viewportRect).translated(offset), showUnknowns_, markFont());
}

void QVTextLayoutManager::drawInvisibles(const QRect& viewportRect) const {
  // Returns before a painter is opened on the viewport, which Qt allows only during the viewport's
  // paint event.
  if (!showInvisibles_) return;
  QPainter painter(view_.viewport());
  drawInvisibles(painter, viewportRect);
}

void QVTextLayoutManager::drawInvisibles(QPainter& painter, const QRect& viewportRect) const {
  const std::vector<InvisibleMark> marks = marksInRect(viewportRect);
  if (marks.empty()) return;
  painter.save();
  // Reverses the offset added in marksInRect, so the points can stay in document coordinates. The
  // font must be the markFont that marksInRect measured with, or the marks would sit at the wrong
  // height.
  painter.translate(-view_.horizontalScrollBar()->value(), -view_.verticalScrollBar()->value());
  painter.setFont(markFont());
  for (const InvisibleMark& mark : marks) {
    painter.setPen(mark.color);
    painter.drawText(mark.point, QString(QChar(mark.mark)));
  }
  painter.restore();
}

}  // namespace qv::editor
