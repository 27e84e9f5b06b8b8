// TextZoomOverlay magnifies the text of a QTextDocument on screen and leaves its formats alone:
// each run's font size times the scale goes into its block layout's additional formats, which Qt
// merges over the run's own format when it lays the block out. Saving, copying and undo see the
// document's formats unchanged, and the document is not marked modified.
//
// What callers may rely on:
//  - setScale(s) lays every block out again at s times the size of its runs (a run without a size
//    of its own takes the document's default font size); setScale(1) removes the overlay exactly.
//  - Edits keep the overlay: the blocks an edit touches are given it again before Qt lays them out.
//  - At scale 1 the overlay costs nothing per edit. A set costs one pass over the document's runs.
//  - Only font sizes scale: images, indents, tab stops and the document margin keep their size.
//    An empty line keeps its 100 % height too: Qt takes it from the block's own character format,
//    which a display-only pass cannot reach.
//
// The overlay owns the blocks' additional formats: nothing else may set them while it lives.
// Main thread only. REQUIRES: the document outlives the overlay, or the overlay is its child.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>

namespace qv::editor {

class TextZoomOverlay : public QObject {
  Q_OBJECT

 public:
  explicit TextZoomOverlay(QTextDocument& document, QObject* parent = nullptr);

  QTextDocument* document() const { return document_; }
  double scale() const { return scale_; }
  // REQUIRES: scale > 0.
  void setScale(double scale);

 private:
  void applyToBlock(const QTextBlock& block) const;
  void contentsChanged(int from, int removed, int added);

  QPointer<QTextDocument> document_;
  double scale_ = 1.0;
};

}  // namespace qv::editor
