// QVLineNumbersRulerView is the line-number gutter of an editor text view: a widget its host places
// in the text edit's left viewport margin (QVZoomableScrollView does that). It numbers the lines of
// the text, not its visual lines: a wrapped paragraph has one number, beside its first visual line.
//
// What callers may rely on:
//  - Lines end as LineStartTable has them (LF, CR, CR LF, U+0085, U+2028, U+2029); an empty text
//    has no number and the empty line after a final break has none.
//  - The table of line starts is rebuilt lazily: an edit of the client's document only marks it
//    invalid (later, from the event loop), and the next paint rebuilds it. A document the client
//    was given after the gutter was made is picked up at the next paint.
//  - ruleThickness() is max(45, ceil(d * w + 8)) pixels, d the digits of the line count (1 for
//    fewer than 10 lines) and w the width of "0" in the gutter's font; ruleThicknessChanged tells
//    the host when a rebuild changes it.
//  - A label is drawn only for a line whose first character lies on a visible visual line,
//    right-aligned 4 px from the gutter's right edge and centred vertically on that visual line;
//    never twice at the same height.
//  - The right-most pixel column is a separator, the background 10 % darker.
//  - With a CurrentLineHighlight that is on, the gutter fills its part of the current-line band:
//    the lines of the selection (or the visual line of the insertion point), full gutter width. It
//    repaints by itself when the client's cursor moves.
//
// Main thread only. REQUIRES: the client and the highlight outlive the gutter.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <optional>
#include <vector>

#include "editor/textview/LineStartTable.h"

namespace qv::editor {

// The host's current-line band, which the gutter continues.
class CurrentLineHighlight {
 public:
  virtual ~CurrentLineHighlight() = default;
  virtual bool highlightCurrentLine() const = 0;
  virtual QColor highlightCurrentLineColor() const = 0;
  virtual double highlightCurrentLineAlpha() const = 0;
};

class QVLineNumbersRulerView : public QWidget {
  Q_OBJECT

 public:
  // A line number and where it goes, in the gutter's coordinates.
  struct Label {
    QString text;
    QRectF rect;
  };

  explicit QVLineNumbersRulerView(QTextEdit& client, const CurrentLineHighlight* highlight = nullptr,
                                  QWidget* parent = nullptr);

  QTextEdit& textView() const { return client_; }

  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  QColor backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const QColor& color);

  bool isLineInformationValid() const { return lineInformationValid_; }
  void setLineInformationValid(bool valid) { lineInformationValid_ = valid; }
  // Rebuilds the line table from the client's text and the thickness from its line count.
  void updateLineInformation();
  // The line (0-based) that starts exactly at `index`; NotFound when none starts there.
  int64_t lineIndexForCharacterIndex(int64_t index) const { return table_.lineIndexForCharacterIndex(index); }
  // Marks the table invalid and the gutter for repainting (the host calls it when the zoom changes).
  void invalidateHashMarks();

  int ruleThickness() const { return ruleThickness_; }
  QSize sizeHint() const override { return QSize(ruleThickness_, 0); }

  // The labels a paint of `dirty` draws. Uses the table as it is: call updateLineInformation first
  // when it is invalid (a paint does).
  std::vector<Label> labelsInRect(const QRect& dirty) const;
  // The gutter's part of the current-line band; nothing when there is no band.
  std::optional<QRectF> currentLineBand() const;

 signals:
  void ruleThicknessChanged(int thickness);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void observeClientDocument();
  void updateThickness();
  // From the client's document coordinates to the gutter's y.
  qreal gutterY(qreal documentY) const;
  QRectF visibleDocumentRect() const;

  QTextEdit& client_;
  const CurrentLineHighlight* highlight_;
  QPointer<QTextDocument> observedDocument_;
  QMetaObject::Connection contentsConnection_;
  LineStartTable table_;
  bool lineInformationValid_ = false;
  int ruleThickness_ = 45;
  QColor textColor_;
  QColor backgroundColor_;
};

}  // namespace qv::editor
