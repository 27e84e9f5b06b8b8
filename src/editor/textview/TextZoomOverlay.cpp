#include "editor/textview/TextZoomOverlay.h"

#include <QTextLayout>

namespace qv::editor {

namespace {

// The format a run shows with at `scale`: only its size, which Qt merges over the run's format.
QTextCharFormat scaledFormat(const QTextCharFormat& format, const QFont& defaultFont, double scale) {
  QTextCharFormat scaled;
  if (format.hasProperty(QTextFormat::FontPixelSize)) {
    scaled.setProperty(QTextFormat::FontPixelSize, qRound(format.intProperty(QTextFormat::FontPixelSize) * scale));
  } else if (format.hasProperty(QTextFormat::FontPointSize)) {
    scaled.setFontPointSize(format.fontPointSize() * scale);
  } else if (defaultFont.pointSizeF() > 0) {
    scaled.setFontPointSize(defaultFont.pointSizeF() * scale);
  } else {
    scaled.setProperty(QTextFormat::FontPixelSize, qRound(defaultFont.pixelSize() * scale));
  }
  return scaled;
}

}  // namespace

TextZoomOverlay::TextZoomOverlay(QTextDocument& document, QObject* parent) : QObject(parent), document_(&document) {
  connect(&document, &QTextDocument::contentsChange, this, &TextZoomOverlay::contentsChanged);
}

void TextZoomOverlay::setScale(double scale) {
  if (scale == scale_ || document_ == nullptr) return;
  scale_ = scale;
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) applyToBlock(block);
  document_->markContentsDirty(0, document_->characterCount());
}

void TextZoomOverlay::applyToBlock(const QTextBlock& block) const {
  QTextLayout* layout = block.layout();
  if (layout == nullptr) return;
  QList<QTextLayout::FormatRange> ranges;
  if (scale_ != 1.0) {
    const QFont defaultFont = document_->defaultFont();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      ranges.append({fragment.position() - block.position(), fragment.length(),
                     scaledFormat(fragment.charFormat(), defaultFont, scale_)});
    }
  }
  if (ranges.isEmpty() && layout->formats().isEmpty()) return;
  layout->setFormats(ranges);
}

// Called before Qt lays the changed blocks out, which then picks the formats up; the document's
// contentsChange is not emitted again for the formats.
void TextZoomOverlay::contentsChanged(int from, int /*removed*/, int added) {
  if (scale_ == 1.0) return;
  const int end = from + added;
  for (QTextBlock block = document_->findBlock(from); block.isValid() && block.position() <= end; block = block.next()) {
    applyToBlock(block);
  }
}

}  // namespace qv::editor
