#include "editor/textview/TextLineGeometry.h"

#include <QAbstractTextDocumentLayout>
#include <QTextLayout>

#include "editor/textview/LazyPlainTextLayout.h"

namespace qv::editor {

namespace {

QRectF rectOf(const QTextLayout& layout, const QTextLine& line) {
  return QRectF(layout.position() + line.position(), QSizeF(line.width(), line.height()));
}

// The lazy plain layout lays a block out, and places it, when asked where it stands; Qt's document
// layout lays a long document out from the top in steps and places every block it laid out.
const QTextLayout* placedLayout(const QTextDocument& document, const QTextBlock& block) {
  const QAbstractTextDocumentLayout& documentLayout = *document.documentLayout();
  if (qobject_cast<const LazyPlainTextLayout*>(&documentLayout) != nullptr) documentLayout.blockBoundingRect(block);
  return block.layout();
}

}  // namespace

void forEachLineInRect(const QTextDocument& document, const QRectF& rect,
                       const std::function<bool(const QTextBlock&, const QTextLine&, const QRectF&)>& visit) {
  const int hit = document.documentLayout()->hitTest(QPointF(rect.left(), rect.top()), Qt::FuzzyHit);
  QTextBlock block = hit >= 0 ? document.findBlock(hit) : document.begin();
  // The hit test may land in the block below a gap between blocks; start from its predecessor then.
  if (block.previous().isValid()) block = block.previous();
  for (; block.isValid(); block = block.next()) {
    if (!block.isVisible()) continue;
    const QTextLayout* layout = placedLayout(document, block);
    if (layout == nullptr) continue;
    // No block after one without lines has any.
    if (layout->lineCount() == 0) return;
    if (layout->position().y() > rect.bottom()) return;
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const QRectF lineRect = rectOf(*layout, line);
      if (lineRect.bottom() <= rect.top()) continue;
      if (lineRect.top() >= rect.bottom()) return;
      if (!visit(block, line, lineRect)) return;
    }
  }
}

QRectF lineRectAt(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  if (!block.isValid()) return {};
  const QTextLayout* placed = placedLayout(document, block);
  if (placed == nullptr) return {};
  const QTextLayout& layout = *placed;
  const QTextLine line = layout.lineForTextPosition(position - block.position());
  if (!line.isValid()) return {};
  return rectOf(layout, line);
}

}  // namespace qv::editor
