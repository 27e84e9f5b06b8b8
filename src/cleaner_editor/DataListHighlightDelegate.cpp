/*
 * Paints a marked cell in three layers: the style draws the item without its text, a text layout
 * draws the text with coloured backgrounds, and lines are drawn under the marked parts. The ranges
 * come from the model through two data roles, each range as a QPoint with the location in x and
 * the length in y. A cell that has neither role set is left to the base class.
 */
#include "cleaner_editor/DataListHighlightDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPoint>
#include <QTextLayout>

#include <algorithm>

#include "cleaner_editor/DataListTableModel.h"

namespace qv::cleaner_editor {

namespace {

constexpr double kThickUnderline = 2;

// The part of (location, length) inside a text of `size` units; length 0 when none.
QPoint clipped(QPoint range, int size) {
  // The end is clamped between start and size, so the length cannot be negative. With size 5, (3,
  // 10) becomes (3, 2), (-2, 4) becomes (0, 2) and (7, 2) becomes (5, 0).
  const int start = std::clamp(range.x(), 0, size);
  const int end = std::clamp(range.x() + std::max(range.y(), 0), start, size);
  return {start, end - start};
}

}  // namespace

DataListHighlightDelegate::DataListHighlightDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QColor DataListHighlightDelegate::highlightedColor(const QPalette& palette) { return palette.color(QPalette::Highlight); }

QColor DataListHighlightDelegate::matchedColor(const QPalette& palette) {
  QColor color = highlightedColor(palette);
  color.setAlphaF(0.5);
  return color;
}

QColor DataListHighlightDelegate::underlineColor(const QPalette& palette) { return palette.color(QPalette::Link); }

void DataListHighlightDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariantList ranges = index.data(DataListTableModel::HighlightRangesRole).toList();
  const QVariant current = index.data(DataListTableModel::CurrentHighlightRole);
  if (ranges.isEmpty() && !current.isValid()) return QStyledItemDelegate::paint(painter, option, index);

  QStyleOptionViewItem base = option;
  initStyleOption(&base, index);
  const QString text = base.text;
  // The text is kept aside and cleared here, otherwise the style would draw it as well, underneath
  // the layout's text.
  base.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);

  QList<QTextLayout::FormatRange> formats;
  auto mark = [&](QPoint range, const QColor& background, const QColor* foreground) {
    const QPoint inside = clipped(range, int(text.size()));
    // A range with nothing left inside the text adds no format and so gets no underline either.
    if (inside.y() == 0) return;
    QTextLayout::FormatRange format;
    format.start = inside.x();
    format.length = inside.y();
    format.format.setBackground(background);
    if (foreground != nullptr) format.format.setForeground(*foreground);
    formats.append(format);
  };
  for (const QVariant& range : ranges) mark(range.toPoint(), matchedColor(option.palette), nullptr);
  const QColor highlightedText = option.palette.color(QPalette::HighlightedText);
  if (current.isValid()) mark(current.toPoint(), highlightedColor(option.palette), &highlightedText);

  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &base, widget).adjusted(2, 0, -2, 0);
  QTextLayout layout(text, base.font);
  layout.setFormats(formats);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  // A width far beyond any cell keeps the text on one line; the clip rectangle cuts off what does
  // not fit.
  if (line.isValid()) line.setLineWidth(1e6);
  layout.endLayout();
  // Paired with restore() below, so the clip and the pens do not carry over to the next cell.
  painter->save();
  painter->setClipRect(textRect);
  // This pen colours the text wherever a format sets no foreground, which includes matches other
  // than the current one.
  painter->setPen(base.palette.color(base.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  const qreal top = textRect.top() + (textRect.height() - line.height()) / 2;
  layout.draw(painter, QPointF(textRect.left(), top));
  // The thick underline is drawn by hand: QTextCharFormat has no thick underline style.
  painter->setPen(QPen(underlineColor(option.palette), kThickUnderline));
  for (const QTextLayout::FormatRange& format : formats) {
    const qreal x1 = textRect.left() + line.cursorToX(format.start);
    const qreal x2 = textRect.left() + line.cursorToX(format.start + format.length);
    // top + ascent is the baseline. With the baseline at 20 the line is centred on 22 and, being 2
    // thick, covers 21 to 23.
    const qreal y = top + line.ascent() + kThickUnderline;
    painter->drawLine(QPointF(x1, y), QPointF(x2, y));
  }
  painter->restore();
}

}  // namespace qv::cleaner_editor
