/*
 * Lays out plain text block by block on demand, with every line at one fixed pitch.
 * documentChanged drops the layouts an edit makes stale, and blockBoundingRect rebuilds one when
 * it is needed; draw and hitTest turn a height into a line number, find the block by it and call
 * blockBoundingRect before they use its layout. The line counts stored in the document tie this
 * together: block tops and the document's height are computed from them, so each layout pass must
 * record its count.
 */
#include "editor/textview/LazyPlainTextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qv::editor {

namespace {

bool wraps(const QTextDocument& document) { return document.defaultTextOption().wrapMode() != QTextOption::NoWrap; }

// Whether `text` has a run of more than a few thousand characters without white space.
bool hasLongUnbrokenRun(const QString& text) {
  // A run of exactly 4096 characters still passes as normal; the 4097th makes it long.
  constexpr qsizetype longRun = 4096;
  qsizetype run = 0;
  for (const QChar unit : text) {
    run = unit.isSpace() ? 0 : run + 1;
    if (run > longRun) return true;
  }
  return false;
}

// The text option `block` is laid out with. Qt looks for a word boundary through the rest of the
// block for every line it breaks, so a long run without one makes laying the block out take the
// square of its length; such a run wraps anywhere in any case, and so does its block.
QTextOption optionFor(const QTextBlock& block, QTextOption option) {
  const QTextOption::WrapMode mode = option.wrapMode();
  const bool searchesBoundaries = mode == QTextOption::WordWrap || mode == QTextOption::WrapAtWordBoundaryOrAnywhere;
  // The length is tested first because it is cheap, while block.text() builds a string and the
  // scan reads it.
  if (searchesBoundaries && block.length() > 4096 && hasLongUnbrokenRun(block.text()))
    option.setWrapMode(QTextOption::WrapAnywhere);
  return option;
}

// The selections of `context` that meet `block`, in the block's positions. An insertion point with a
// full-width format marks its line, the block's break included when the line ends the block.
QList<QTextLayout::FormatRange> selectionsIn(const QTextBlock& block,
                                             const QAbstractTextDocumentLayout::PaintContext& context) {
  QList<QTextLayout::FormatRange> ranges;
  const int start = block.position();
  const int length = block.length();
  for (const QAbstractTextDocumentLayout::Selection& selection : context.selections) {
    // Both ends are relative to the block and may lie outside it: a selection from 10 to 30 seen
    // from a block at 20 gives -10 and 10, which overlaps the block's start.
    const int from = selection.cursor.selectionStart() - start;
    const int to = selection.cursor.selectionEnd() - start;
    if (from < length && to > 0 && to > from) {
      ranges.append(QTextLayout::FormatRange{from, to - from, selection.format});
    } else if (!selection.cursor.hasSelection() && selection.format.hasProperty(QTextFormat::FullWidthSelection) &&
               block.contains(selection.cursor.position())) {
      const QTextLine line = block.layout()->lineForTextPosition(selection.cursor.position() - start);
      QTextLayout::FormatRange range{line.textStart(), line.textLength(), selection.format};
      // A block's length counts its closing separator, so a text of 5 characters has length 6; a
      // last line that ends at 5 is extended to 6 to take in the break.
      if (range.start + range.length == length - 1) ++range.length;
      ranges.append(range);
    }
  }
  return ranges;
}

}  // namespace

LazyPlainTextLayout::LazyPlainTextLayout(QTextDocument& document) : QAbstractTextDocumentLayout(&document) {
  pitch_ = measuredPitch();
}

LazyPlainTextLayout::Unmeasured::Unmeasured(QTextDocument& document)
    : layout_(qobject_cast<LazyPlainTextLayout*>(document.documentLayout())) {
  // A counter rather than a flag, so guards can nest; with another kind of document layout the
  // cast gives null and the guard does nothing.
  if (layout_ != nullptr) ++layout_->unmeasured_;
}

LazyPlainTextLayout::Unmeasured::~Unmeasured() {
  if (layout_ != nullptr) --layout_->unmeasured_;
}

void LazyPlainTextLayout::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  // Only the pitch is recomputed here; the lines of blocks already laid out move to it in
  // blockBoundingRect.
  pitch_ = measuredPitch();
  emit documentSizeChanged(documentSize());
  emit update();
}

qreal LazyPlainTextLayout::measuredPitch() const {
  const QTextDocument& document = *this->document();
  const QTextBlock first = document.begin();
  QTextCharFormat format = first.charFormat();
  // An empty first block has no fragment, so the block's own character format stands in.
  if (const QTextBlock::iterator run = first.begin(); !run.atEnd()) format = run.fragment().charFormat();
  QFont font = format.font().resolve(document.defaultFont());
  // The point size is -1 for a font sized in pixels; then the pixel size is scaled instead and
  // kept at 1 or more.
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * scale_);
  } else {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale_))));
  }
  const QFontMetricsF metrics(font);
  // Negative leading counts as 0. Ascent 11.2, descent 3.1 and no leading make 14.3, so a pitch of
  // 15; the minimum of 1 matters because draw and hitTest divide by the pitch.
  return std::max<qreal>(1, std::ceil(metrics.ascent() + metrics.descent() + std::max<qreal>(metrics.leading(), 0)));
}

qreal LazyPlainTextLayout::blockTop(const QTextBlock& block) const {
  // With a margin of 4, a pitch of 15 and 10 lines above, the top is 154.
  return document()->documentMargin() + block.firstLineNumber() * pitch_;
}

QSizeF LazyPlainTextLayout::documentSize() const {
  const qreal margin = document()->documentMargin();
  return QSizeF(widestLine_, 2 * margin + document()->lineCount() * pitch_);
}

QRectF LazyPlainTextLayout::frameBoundingRect(QTextFrame* frame) const {
  return frame == document()->rootFrame() ? QRectF(QPointF(0, 0), documentSize()) : QRectF();
}

QRectF LazyPlainTextLayout::blockBoundingRect(const QTextBlock& block) const {
  if (!block.isValid()) return {};
  QTextLayout& layout = *block.layout();
  // Two counts are in play: the QTextLayout's is 0 until the block is laid out, while the block's
  // own is the stored one the document adds up. Under an Unmeasured guard the stored count is
  // enough for an answer.
  if (layout.lineCount() == 0 && unmeasured_ > 0) {
    return QRectF(0, blockTop(block), std::max(widestLine_, width_), block.lineCount() * pitch_);
  }
  if (layout.lineCount() == 0) {
    const int lines = block.lineCount();
    // Qt declares this query const, but a first request has to fill in the layout and may change
    // the line count and the widest line.
    auto& self = const_cast<LazyPlainTextLayout&>(*this);
    self.layoutBlock(block);
    if (block.lineCount() != lines) emit self.documentSizeChanged(documentSize());
  }
  // The pitch may have changed since the block was laid out; its lines follow it.
  if (layout.lineCount() > 1 && layout.lineAt(1).y() != pitch_) {
    // Checking the second line is enough, as it stands at exactly one pitch when current; a single
    // line stands at 0 whatever the pitch.
    for (int i = 0; i < layout.lineCount(); ++i) {
      QTextLine line = layout.lineAt(i);
      line.setPosition(QPointF(line.x(), i * pitch_));
    }
  }
  const qreal top = blockTop(block);
  layout.setPosition(QPointF(0, top));
  return QRectF(0, top, std::max(widestLine_, width_), block.lineCount() * pitch_);
}

void LazyPlainTextLayout::layoutBlock(const QTextBlock& block) {
  const QTextDocument& document = *this->document();
  QTextLayout& layout = *block.layout();
  layout.setTextOption(optionFor(block, document.defaultTextOption()));
  const qreal margin = document.documentMargin();
  // Without a page width yet, lines get a practically unlimited width; a page narrower than its
  // margins still leaves 1 pixel.
  const qreal available = width_ > 0 ? std::max<qreal>(width_ - 2 * margin, 1) : qreal(INT_MAX);
  qreal widest = 0;
  int count = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(available);
    // Positions are relative to the block's top, so lines stand at 0, 1 and 2 pitches whatever
    // height the line itself reports.
    line.setPosition(QPointF(margin, count * pitch_));
    widest = std::max(widest, line.naturalTextWidth());
    ++count;
  }
  layout.endLayout();
  // A hidden block counts 0 lines and so takes no height. The copy is a handle to the same block,
  // needed because setLineCount is not const.
  QTextBlock(block).setLineCount(block.isVisible() ? count : 0);
  // Only ever grows here; documentChanged resets it when the whole text is replaced.
  widestLine_ = std::max(widestLine_, widest + 2 * margin);
}

void LazyPlainTextLayout::forgetLayouts(QTextBlock first, const QTextBlock& last) {
  for (QTextBlock block = std::move(first); block.isValid(); block = block.next()) {
    // Clearing brings the layout's line count back to 0, which is how blockBoundingRect knows the
    // block must be laid out again.
    block.clearLayout();
    const int lines = block.isVisible() ? 1 : 0;
    if (block.lineCount() != lines) block.setLineCount(lines);
    if (block == last) break;
  }
}

void LazyPlainTextLayout::documentChanged(int from, int, int charsAdded) {
  QTextDocument& document = *this->document();
  pitch_ = measuredPitch();
  const qreal width = document.pageSize().width();
  if (width != width_) {
    // A new page width (the view resized): the text is as it was, only wrapped lines move.
    width_ = width;
    // Unwrapped lines don't depend on the page width, so their layouts are kept.
    if (wraps(document)) forgetLayouts(document.begin(), document.lastBlock());
    blockCount_ = document.blockCount();
    emit documentSizeChanged(documentSize());
    emit update();
    return;
  }
  QTextBlock first = document.findBlock(from);
  // Finds the block of the last added character: 5 characters added at 10 end at 14. For a pure
  // deletion it is the block at the edit's position.
  const QTextBlock last = document.findBlock(std::max(from, from + charsAdded - 1));
  const int blocks = document.blockCount();
  // The block count is compared too, because deleting a line break leaves one block at the edit
  // although two were joined.
  if (first.isValid() && first == last && blocks == blockCount_) {
    // Laid out again when next shown or asked about; its line count stands until then, and what
    // is below it moves if that changes.
    first.clearLayout();
    // The huge rectangle reaches past the right and bottom edges, so whatever stands below is
    // repainted as well.
    emit update(QRectF(0, blockTop(first), 1e9, 1e9));
    return;
  }
  // characterCount includes the document's final separator, hence the 1 taken off.
  if (from == 0 && charsAdded >= document.characterCount() - 1) widestLine_ = 0;  // a new text
  forgetLayouts(first.isValid() ? first : document.lastBlock(), last.isValid() ? last : document.lastBlock());
  blockCount_ = blocks;
  emit documentSizeChanged(documentSize());
  emit update();
}

void LazyPlainTextLayout::draw(QPainter* painter, const PaintContext& context) {
  const QTextDocument& document = *this->document();
  const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize());
  const int lines = document.lineCount();
  if (lines == 0) return;
  // Starting from the line at the clip's top skips the blocks above it without visiting them.
  const int firstLine = static_cast<int>(std::floor((clip.top() - document.documentMargin()) / pitch_));
  const QVariant widthProperty = property("cursorWidth");
  const int cursorWidth = widthProperty.isValid() ? widthProperty.toInt() : 1;
  painter->setPen(context.palette.color(QPalette::Text));
  for (QTextBlock block = document.findBlockByLineNumber(std::clamp(firstLine, 0, lines - 1)); block.isValid();
       block = block.next()) {
    // Must come before drawing: it lays the block out if needed and sets the layout's position,
    // which is why the text is drawn at offset (0, 0) below.
    const QRectF rect = blockBoundingRect(block);
    if (rect.top() > clip.bottom()) break;
    if (!block.isVisible() || rect.bottom() < clip.top()) continue;
    QTextLayout& layout = *block.layout();
    layout.draw(painter, QPointF(), selectionsIn(block, context), clip);
    const int cursor = context.cursorPosition - block.position();
    // The cursor may stand on the block's separator, that is after its last character; a cursor
    // position of -1 fails the first test and draws nothing.
    if (cursor >= 0 && cursor < block.length()) layout.drawCursor(painter, QPointF(), cursor, cursorWidth);
  }
}

int LazyPlainTextLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
  const QTextDocument& document = *this->document();
  const int lines = document.lineCount();
  const int lineNumber = static_cast<int>(std::floor((point.y() - document.documentMargin()) / pitch_));
  const bool exact = accuracy == Qt::ExactHit;
  // An exact hit above or below the text finds nothing, while a fuzzy one is clamped to the first
  // or last line.
  if (lines == 0 || (exact && (lineNumber < 0 || lineNumber >= lines))) return -1;
  const QTextBlock block = document.findBlockByLineNumber(std::clamp(lineNumber, 0, lines - 1));
  if (!block.isValid()) return -1;
  blockBoundingRect(block);  // laid out; its first line stays where it was
  const QTextLayout& layout = *block.layout();
  const int local = std::clamp(lineNumber - block.firstLineNumber(), 0, layout.lineCount() - 1);
  const QTextLine line = layout.lineAt(local);
  if (exact && (point.x() < line.x() || point.x() > line.x() + line.naturalTextWidth())) return -1;
  return block.position() + line.xToCursor(point.x());
}

}  // namespace qv::editor
