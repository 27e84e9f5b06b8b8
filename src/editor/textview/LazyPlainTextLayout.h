// LazyPlainTextLayout lays a plain text out for a QTextEdit the way Qt's plain-text layout does for a
// QPlainTextEdit: a block is laid out only when something asks where it stands (painting, a hit
// test, a cursor rectangle), so opening, editing and scrolling cost what is shown, not the document.
// Unlike Qt's plain-text layout it answers in pixels, as a QTextEdit expects.
//
// What callers may rely on:
//  - Every line stands at one fixed pitch, the line spacing of the text's font (the first
//    character's, over the document's default font) at the layout's scale, rounded up to whole
//    pixels. So a block's top is the document margin plus the pitch times the lines above it, which
//    the document keeps counted (QTextBlock::firstLineNumber): finding a block by height is a
//    binary search. A line of a taller fallback font may reach into its neighbours.
//  - A block not laid out yet counts as one line; laying it out (blockBoundingRect does) gives it its
//    real count, and the document's size follows (documentSizeChanged).
//  - The wrap width is the document's page width (QTextEdit sets it); the text option's wrap mode
//    decides whether lines wrap; a block with a run of thousands of characters without white
//    space wraps anywhere (at word boundaries Qt would take the square of its length). Lines start
//    at the document margin.
//  - An edit within one block drops its layout and keeps its line count until it is laid out again;
//    a wider edit drops the layouts of the blocks it touches, which count one line each again.
//  - blockBoundingRect also moves the block's QTextLayout to the block's current top, so a layout's
//    position is current for every block asked about since the last edit above it.
//
// REQUIRES: a plain document (one font, no frames, tables or images). Main thread only.
#pragma once

#include <QAbstractTextDocumentLayout>

namespace qv::editor {

class LazyPlainTextLayout : public QAbstractTextDocumentLayout {
  Q_OBJECT

 public:
  explicit LazyPlainTextLayout(QTextDocument& document);

  // The zoom: fonts are shown `scale` times their size. REQUIRES: scale > 0.
  void setScale(double scale);
  double scale() const { return scale_; }
  // The height of every line, in pixels.
  qreal lineHeight() const { return pitch_; }

  // While one lives, blockBoundingRect answers for a block not laid out yet without laying it out
  // (as one line): a QTextCursor measures its line whenever it is placed, so cursors placed in bulk
  // would otherwise lay out every block they touch.
  class Unmeasured {
   public:
    explicit Unmeasured(QTextDocument& document);
    ~Unmeasured();
    Unmeasured(const Unmeasured&) = delete;
    Unmeasured& operator=(const Unmeasured&) = delete;

   private:
    LazyPlainTextLayout* layout_;
  };

  void draw(QPainter* painter, const PaintContext& context) override;
  int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
  int pageCount() const override { return 1; }
  QSizeF documentSize() const override;
  QRectF frameBoundingRect(QTextFrame* frame) const override;
  QRectF blockBoundingRect(const QTextBlock& block) const override;

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;

 private:
  qreal measuredPitch() const;
  qreal blockTop(const QTextBlock& block) const;
  // Lays `block` out at the current width and pitch and records its line count.
  void layoutBlock(const QTextBlock& block);
  // Drops the layouts of the blocks from `first` to `last` (both included); they count one line each.
  void forgetLayouts(QTextBlock first, const QTextBlock& last);

  qreal width_ = 0;          // the wrap width: the page width
  qreal pitch_ = 1;          // the line height
  qreal widestLine_ = 0;     // the widest line laid out so far, margins included
  double scale_ = 1.0;
  int blockCount_ = 0;
  int unmeasured_ = 0;  // the Unmeasured guards alive
};

}  // namespace qv::editor
