// QVTextLayoutManager marks invisible characters of a QTextEdit: spaces, no-break spaces, tabs, line
// breaks and form feeds get small substitute symbols painted over the text, in a colour shared by
// the whole process. The marks are drawings only: the text, its layout and its metrics never change.
// The host calls drawInvisibles from its paintEvent, after QTextEdit::paintEvent.
//
// What callers may rely on:
//  - The marks: U+0020 → U+00B7; U+00A0 → U+2051; U+0009, U+21E4, U+21E5 → U+2192; a line break
//    (a block's end; the editor holds "\n" breaks only) → U+00B6; U+000C → U+21CB. While
//    showUnknowns is on, any other character below U+0020, U+007F–U+009F, an unassigned code point
//    and a character the layout has no glyph for → U+FFFD. Nothing else is marked.
//  - A mark stands where its character's glyph starts (a line break's at the end of its line),
//    drawn in invisiblesFont() times the manager's scale (the zoom, so marks grow with the text),
//    with its baseline raised to sit on the text.
//  - The colour is process-wide: setInvisiblesDrawingColor sets it (nothing given: the default
//    (0.437, 0.684, 0.925)) and every live manager's view repaints. Each manager sets it from its
//    colour source when made, and again when "QVAppearanceInvisiblesColorChangedNotification"
//    arrives on the given distributed centre, so one post recolours every open view. A host that
//    observes the notice itself passes no centre and calls invisiblesColorChanged.
//  - Only the lines in the painted rectangle are visited: the cost follows the visible text.
//
// Main thread only. REQUIRES: the view outlives the manager (make it the view's child).
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/DistributedNotificationCenter.h"

namespace qv::editor {

// One mark to draw: the character it marks, the mark, its baseline point in document coordinates and
// its colour.
struct InvisibleMark {
  int position;
  char16_t mark;
  QPointF point;
  QColor color;
};

// The mark of `character` (a code point) when it has one; `hasGlyph` answers whether the layout has
// a glyph for it and is asked only while `showUnknowns` is on.
std::optional<char16_t> invisibleMarkFor(char32_t character, bool showUnknowns, const std::function<bool()>& hasGlyph);

// The marks of the characters on the lines of `document` that meet `rect` (document coordinates),
// in text order, in the process-wide colour, placed for `font`.
std::vector<InvisibleMark> invisibleMarks(const QTextDocument& document, const QRectF& rect, bool showUnknowns,
                                          const QFont& font);

class QVTextLayoutManager : public QObject {
  Q_OBJECT

 public:
  // The view's colour for the marks; nothing means the default.
  using InvisiblesColorSource = std::function<std::optional<QColor>()>;

  explicit QVTextLayoutManager(QTextEdit& view, InvisiblesColorSource colorSource = {},
                               std::shared_ptr<platform::DistributedNotificationCenter> center =
                                   platform::DistributedNotificationCenter::defaultCenter());
  ~QVTextLayoutManager() override;

  bool showsInvisibleCharacters() const { return showInvisibles_; }
  // Also turns showUnknowns off.
  void setShowsInvisibleCharacters(bool flag);
  bool showUnknowns() const { return showUnknowns_; }
  void setShowUnknowns(bool flag);
  double scale() const { return scale_; }
  // REQUIRES: scale > 0.
  void setScale(double scale);

  static void setInvisiblesDrawingColor(const std::optional<QColor>& color);
  static QColor invisiblesDrawingColor();
  // "Helvetica" at 10 points, or the family fontconfig puts in its place.
  static QFont invisiblesFont();

  // The font the marks are drawn in: invisiblesFont() at the manager's scale.
  QFont markFont() const;
  // The marks a paint of `viewportRect` (the view's viewport coordinates) draws; none while off.
  std::vector<InvisibleMark> marksInRect(const QRect& viewportRect) const;
  // Paints the marks of `viewportRect` over the viewport. Call from the view's paintEvent, after
  // the base class painted, with the event's rectangle.
  void drawInvisibles(const QRect& viewportRect) const;
  // The same with the caller's painter, which paints in the viewport's coordinates.
  void drawInvisibles(QPainter& painter, const QRect& viewportRect) const;

 public slots:
  // Sets the process-wide colour from the colour source again.
  void invisiblesColorChanged();

 private:
  QTextEdit& view_;
  InvisiblesColorSource colorSource_;
  std::shared_ptr<platform::DistributedNotificationCenter> center_;
  bool showInvisibles_ = false;
  bool showUnknowns_ = false;
  double scale_ = 1.0;
};

}  // namespace qv::editor
