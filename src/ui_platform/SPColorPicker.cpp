/*
 * Shows a grid of colours in which mouse moves select the cell under the pointer and a button
 * release acts on that selection. The selection is a single optional index into the colour list,
 * read by painting, color() and sendAction. Index 0 is special: it stands for no colour, so
 * choosing it asks for removal, and only when removal is allowed.
 */
#include "ui_platform/SPColorPicker.h"

#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace qv::ui {
namespace {

// The first entry fills the cell that means no colour; white as a choice is the second entry.
constexpr unsigned kPalette[SPColorPicker::kRows][SPColorPicker::kColumns] = {
    {0xffffff, 0xffffff, 0xebebeb, 0xd6d6d6, 0xc0c0c0, 0xaaaaaa, 0x929292, 0x7a7a7a, 0x606060, 0x444444, 0x232323, 0x000000},
    {0x003748, 0x001f54, 0x120739, 0x2f083b, 0x3d061b, 0x5f0503, 0x5c1b06, 0x59330c, 0x563d0e, 0x66611b, 0x4e5518, 0x243d17},
    {0x004e63, 0x003076, 0x1b0d4f, 0x461155, 0x581028, 0x860c07, 0x7e280b, 0x7c4914, 0x795718, 0x8d8528, 0x6e7625, 0x355724},
    {0x006e8c, 0x0045a3, 0x2d1771, 0x631b77, 0x7b193c, 0xb9160e, 0xb03c14, 0xab6720, 0xa87a26, 0xc4bb3c, 0x9aa537, 0x4b7935},
    {0x008db1, 0x005ace, 0x39208e, 0x7e2598, 0x9d234d, 0xe81e14, 0xde4e1c, 0xd8832b, 0xd59c33, 0xf6ea4e, 0xc2cf49, 0x629c46},
    {0x00a4d3, 0x0066f5, 0x4f29ac, 0x9c2eb6, 0xbd2c5c, 0xff3c26, 0xff6828, 0xffa839, 0xffc542, 0xfffa68, 0xd8ea5e, 0x71ba55},
    {0x00c8f7, 0x338bf6, 0x6039e2, 0xc23eea, 0xeb3a78, 0xff6056, 0xff8453, 0xffb255, 0xffc95a, 0xfff681, 0xe3ee7b, 0x92d270},
    {0x44d7f9, 0x71a9f8, 0x8954f4, 0xd75bf5, 0xf1709c, 0xff8b85, 0xffa483, 0xffc582, 0xffd785, 0xfff7a2, 0xeaf29c, 0xaedd95},
    {0x8ee4fb, 0xa6c7fa, 0xb38ef6, 0xe694f7, 0xf7a3bf, 0xffb4b0, 0xffc4ae, 0xffd8ae, 0xffe3af, 0xfffac1, 0xf2f6be, 0xcbe8ba},
    {0xc8f1fd, 0xd3e3fc, 0xd9cafa, 0xf3cafa, 0xfbd3df, 0xffdad9, 0xffe2d8, 0xffecd7, 0xfff1d8, 0xfefce0, 0xf8fade, 0xdfedd6},
};

QColor grey(double white) { return QColor::fromRgbF(float(white), float(white), float(white)); }

}  // namespace

// Built on first use and flattened row by row, so with 12 columns the cell at row 2, column 3 has
// index 27. The table values carry no alpha, and fromRgb makes them opaque.
const QList<QColor>& SPColorPicker::paletteColors() {
  static const QList<QColor> colors = [] {
    QList<QColor> list;
    for (const auto& row : kPalette) {
      for (unsigned rgb : row) list.append(QColor::fromRgb(rgb));
    }
    return list;
  }();
  return colors;
}

// Counterpart of frameForArea: each cell takes its dimension plus a one-pixel gap, and 4 pixels go
// to the margins. For 13 and 12 columns the width is 14 * 12 + 4 = 172, from which frameForArea
// gets (172 - 12) / 12 = 13 again.
QSize SPColorPicker::proposedFrameSizeForAreaDimension(int dimension) {
  return {(dimension + 1) * kColumns + 4, (dimension + 1) * kRows + 4};
}

// A colour counts as light only when all three components reach 144, and then gets a dark ring.
// Pure yellow, with blue at 0, gets a white one, as does an invalid colour.
QColor SPColorPicker::selectionColorForAreaColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  if (!rgb.isValid()) return grey(1);
  const bool light = rgb.red() >= 144 && rgb.green() >= 144 && rgb.blue() >= 144;
  return grey(light ? 0.1 : 1);
}

SPColorPicker::SPColorPicker(QWidget* parent) : QWidget(parent), colors_(paletteColors()) {
  // Without tracking, moves would arrive only while a button is held, and hovering would select
  // nothing.
  setMouseTracking(true);
  resize(proposedFrameSizeForAreaDimension(13));
}

// Integer division drops the remainder, so spare pixels collect at the right and bottom. With
// cells 13 wide, column 3 starts at 3 * 13 + 2 + 3 = 44.
QRect SPColorPicker::frameForArea(int column, int row) const {
  const int w = (width() - kColumns) / kColumns;
  const int h = (height() - kRows) / kRows;
  return {column * w + 2 + column, row * h + 2 + row, w, h};
}

std::optional<int> SPColorPicker::indexAt(QPoint position) const {
  for (int index = 0; index < colors_.size(); ++index) {
    // Each cell is widened by the gap to its right and below, so crossing between cells leaves no
    // dead strip. The outer margin at the top and left belongs to no cell.
    if (frameForIndex(index).adjusted(0, 0, 1, 1).contains(position)) return index;
  }
  return std::nullopt;
}

void SPColorPicker::setSelectionIndex(std::optional<int> index) {
  selection_ = index;
  update();
}

QColor SPColorPicker::color() const {
  if (!selection_ || *selection_ >= colors_.size()) return {};
  return colors_[*selection_];
}

void SPColorPicker::setCanRemoveColor(bool can) {
  canRemoveColor_ = can;
  update();
}

// QColor equality also compares the colour model, so an HSV colour never equals a palette entry.
// The second pass therefore compares 8-bit RGB with alpha. Without a match the selection is
// cleared.
bool SPColorPicker::updateSelectionIndexWithColor(const QColor& color) {
  qsizetype found = colors_.indexOf(color);
  if (found < 0) {
    const QRgb components = color.toRgb().rgba();
    for (qsizetype i = 0; i < colors_.size() && found < 0; ++i) {
      if (colors_[i].rgba() == components) found = i;
    }
  }
  setSelectionIndex(found < 0 ? std::nullopt : std::optional<int>(int(found)));
  return found >= 0;
}

// Choosing index 0 while removal is not allowed emits nothing, yet a menu holding the picker still
// closes.
void SPColorPicker::sendAction() {
  if (selection_ && *selection_ != 0) {
    emit colorChosen(color());
  } else if (selection_ && canRemoveColor_) {
    emit removeColorChosen();
  }
  if (auto* menu = qobject_cast<QMenu*>(window())) menu->close();
  update();
}

void SPColorPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect inner = rect().adjusted(2, 2, -2, -2);
  QLinearGradient gaps(inner.topLeft(), inner.bottomLeft());
  gaps.setColorAt(0, grey(0));
  gaps.setColorAt(1, grey(0.4));
  // The gradient covers the whole inner area first; what remains visible between the cells forms
  // the grid lines.
  painter.fillRect(inner, gaps);
  for (int index = 0; index < colors_.size(); ++index) painter.fillRect(frameForIndex(index), colors_[index]);

  const QRect none = frameForIndex(0);
  painter.setRenderHint(QPainter::Antialiasing);
  // The red stroke across the no-colour cell is half transparent while removal is not allowed.
  painter.setPen(QPen(QColor::fromRgbF(1, 0, 0, canRemoveColor_ ? 1.0f : 0.5f), 1));
  painter.drawLine(QPointF(none.x() + none.width(), none.y()), QPointF(none.x(), none.y() + none.height()));
  painter.setRenderHint(QPainter::Antialiasing, false);

  painter.setPen(QPen(grey(0.4), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(inner).adjusted(0.5, 0.5, -0.5, -0.5));

  // Drawn last, because the two-pixel ring lies outside the cell and would be covered by its
  // neighbours. Index 0 gets no ring while removal is not allowed.
  if (selection_ && *selection_ < colors_.size() && (*selection_ != 0 || canRemoveColor_)) {
    painter.setPen(QPen(selectionColorForAreaColor(colors_[*selection_]), 2));
    painter.drawRect(QRectF(frameForIndex(*selection_)).adjusted(-1, -1, 1, 1));
  }
}

void SPColorPicker::mouseMoveEvent(QMouseEvent* event) {
  const std::optional<int> index = indexAt(event->position().toPoint());
  // Leaving the cells keeps the last selection, and staying inside one causes no repaint.
  if (index && index != selection_) setSelectionIndex(index);
}

// The release position is not consulted; the current selection decides.
void SPColorPicker::mouseReleaseEvent(QMouseEvent*) { sendAction(); }

}  // namespace qv::ui
