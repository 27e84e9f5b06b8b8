/*
 * Paints string items of an item view as coloured regular expressions and leaves other values to
 * QStyledItemDelegate. For a string, paint has the style draw the row without its text, then lays
 * out and draws the coloured pattern in the rectangle the style gives for text.
 * stringForObjectValue decides for painting and for the formats alike what counts as a pattern.
 */
#include "editor/findfield/QVRegexFormatter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include "editor/findfield/RegexSyntaxHighlighter.h"
#include "ui_platform/SingleLineLayout.h"

namespace qv::editor {

// Tests the exact type instead of asking for a conversion, so the number 5 is not taken for the
// pattern "5". An empty string still counts as a string.
std::optional<QString> QVRegexFormatter::stringForObjectValue(const QVariant& value) {
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

QList<QTextLayout::FormatRange> QVRegexFormatter::formatRangesForObjectValue(const QVariant& value) {
  const std::optional<QString> text = stringForObjectValue(value);
  if (!text) return {};
  return RegexSyntaxHighlighter::formatRanges(*text, RegexSyntaxHighlighter::Syntax::Find, true);
}

void QVRegexFormatter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant value = index.data(Qt::DisplayRole);
  const std::optional<QString> text = stringForObjectValue(value);
  if (!text) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The item's background and selection as the style draws them, then the coloured text.
  QStyleOptionViewItem background = option;
  // initStyleOption fills in the item's text, so the text has to be cleared after it; otherwise
  // the style would draw the plain text beneath the coloured one.
  initStyleOption(&background, index);
  background.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &background, widget);
  QTextLayout layout(*text, RegexSyntaxHighlighter::fontForCategory(CategoryText));
  QList<QTextLayout::FormatRange> formats = formatRangesForObjectValue(value);
  if (option.state & QStyle::State_Selected) {
    for (QTextLayout::FormatRange& range : formats) {
      // Only the foreground is replaced, so the fonts set by the colouring stay.
      range.format.setForeground(option.palette.color(QPalette::HighlightedText));
    }
  }
  layout.setFormats(formats);
  // The formats must be set before the line is laid out, because their fonts affect its width and
  // height.
  const QTextLine line = ui::layOutSingleLine(layout);
  if (!line.isValid()) return;
  painter->save();
  // The clip keeps a long pattern from running over neighbouring cells.
  painter->setClipRect(textRect);
  // Centres the line: in a rectangle 24 high, a line of 16 starts 4 below the top.
  const double top = textRect.top() + (textRect.height() - line.height()) / 2;
  layout.draw(painter, QPointF(textRect.left(), top));
  painter->restore();
}

QSize QVRegexFormatter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // Reserves the token font's height plus 4, so a font height of 15 asks for at least 19; a taller
  // base hint wins.
  const int line = QFontMetrics(RegexSyntaxHighlighter::fontForCategory(CategoryToken)).height() + 4;
  size.setHeight(std::max(size.height(), line));
  return size;
}

}  // namespace qv::editor
