// QVTokenAttachmentCell draws one pattern token as a rounded pill with its title (the token's short
// text, or the attachment's file name when it holds no token).
//
// Geometry, in pixels, for a title of size (tw, th) in the cell's font: the cell is
// (tw + th + 8, th) rounded up; its title rectangle is the bounds, at least h + 8 wide, inset by
// h / 2 + 4 on each side; its path has half-circle ends of radius h / 2 whose centres lie h / 2 + 3
// inside the bounds (or square ends, by `joinStyle`), stroked 2 wide.
//
// Colours by drawing mode (0 normal, 1 highlighted in the active window, 2 inside the selection in
// the active window): the fixed blues of the token table, or, with a user fill colour, that colour
// with its saturation raised (kq_changeSaturationBy) by 0, 0.25, 0.6 for the fill and 0.2, 0.4, 0.6
// for the stroke. The title is the palette's text colour, in mode 2 its highlighted-text colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "platform/Value.h"

class QPainter;

namespace qv::editor {

class QVTokenAttachmentCell {
 public:
  enum JoinStyle : unsigned { SquareLeft = 1, SquareRight = 2 };

  QVTokenAttachmentCell(QString title, QFont font);

  const QString& title() const { return title_; }
  const QFont& font() const { return font_; }
  unsigned tokenDrawingMode() const { return drawingMode_; }
  void setDrawingMode(unsigned mode) { drawingMode_ = mode; }
  unsigned tokenJoinStyle() const { return joinStyle_; }
  void setJoinStyle(unsigned joinStyle) { joinStyle_ = joinStyle; }
  const std::optional<QColor>& userFillColor() const { return userFillColor_; }
  void setUserFillColor(std::optional<QColor> color) { userFillColor_ = std::move(color); }
  const Value::Dictionary& tokenInfo() const { return tokenInfo_; }
  void setTokenInfo(Value::Dictionary info) { tokenInfo_ = std::move(info); }

  QSizeF cellSize() const;
  QSizeF cellSizeForTitleSize(QSizeF titleSize) const;
  // How far the cell reaches below the baseline: the font's descent.
  double cellBaselineOffset() const;
  QRectF titleRectForBounds(QRectF bounds) const;
  static QPainterPath tokenPathForBounds(QRectF bounds, unsigned joinStyle);

  std::optional<QColor> tokenFillColorForDrawingMode(unsigned mode) const;
  std::optional<QColor> tokenStrokeColorForDrawingMode(unsigned mode) const;
  QColor tokenTitleColorForDrawingMode(unsigned mode) const;

  // Draws the pill and its title (truncated at the tail) into `frame`, leaving the painter as it was.
  void drawWithFrame(QPainter& painter, QRectF frame) const;

 private:
  QString title_;
  QFont font_;
  unsigned drawingMode_ = 0;
  unsigned joinStyle_ = 0;
  std::optional<QColor> userFillColor_;
  Value::Dictionary tokenInfo_;
};

}  // namespace qv::editor
