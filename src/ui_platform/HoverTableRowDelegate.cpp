/*
 * Paints a row's background, hover box, selection box and separator itself, then leaves the
 * content to the standard delegate. The order is bottom to top, so a selected row under the mouse
 * shows both boxes. Colours come from the option's palette, apart from the separator's, which the
 * HoverTableView supplies.
 */
#include "ui_platform/HoverTableRowDelegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include "ui_platform/HoverTableView.h"

namespace qv::ui {
namespace {

// The fraction is the share of the second colour: 0.5 with black halves each component. Alpha
// stays that of the first, so a translucent colour remains so.
QColor blended(const QColor& color, const QColor& with, double fraction) {
  return QColor::fromRgbF(float(color.redF() * (1 - fraction) + with.redF() * fraction),
                          float(color.greenF() * (1 - fraction) + with.greenF() * fraction),
                          float(color.blueF() * (1 - fraction) + with.blueF() * fraction), color.alphaF());
}

}  // namespace

void HoverTableRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect row = option.rect;
  const QColor accent = option.palette.color(QPalette::Highlight);
  painter->save();
  painter->fillRect(row, option.palette.color(QPalette::Base));
  painter->setRenderHint(QPainter::Antialiasing);

  if (option.state.testFlag(QStyle::State_MouseOver) && canSelect(index)) {
    // The focus indicator's colour: the accent, half transparent like the platform's focus ring.
    QColor focus = accent;
    focus.setAlphaF(0.5f);
    painter->setPen(QPen(focus, 1));
    painter->setBrush(blended(focus, Qt::white, 0.3));
    painter->drawRoundedRect(hoverBox(row), 6, 6);
  }
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  // A view that allows no selection gets no box even if the state says selected; without a view
  // the state alone decides.
  const bool highlightsSelection = view == nullptr || view->selectionMode() != QAbstractItemView::NoSelection;
  if (option.state.testFlag(QStyle::State_Selected) && highlightsSelection) {
    QColor fill = accent;
    fill.setAlphaF(0.25f);
    painter->setPen(QPen(blended(accent, Qt::black, 0.5), 1));
    painter->setBrush(fill);
    painter->drawRoundedRect(selectionBox(row), 4, 4);
  }
  if (const auto* table = qobject_cast<const HoverTableView*>(option.widget)) {
    // QRect's bottom is its last pixel row, so the line lies inside the row: for top 0 and height
    // 24 it is drawn at 23.
    const QRectF separator(row.left(), row.bottom(), row.width(), 1);
    painter->fillRect(separator, HoverTableView::separatorGradient(separator, table->gridColor()));
  }
  // Drops the pen, brush and antialiasing set above before the standard delegate uses the same
  // painter.
  painter->restore();

  // The content on a plain background: no inverted text, no style highlight, no focus frame.
  QStyleOptionViewItem content = option;
  // The boxes above used the full row; only the content moves to the narrower rectangle, on a copy
  // because the option is const.
  content.rect = contentRect(row);
  content.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
  content.backgroundBrush = Qt::NoBrush;
  QStyledItemDelegate::paint(painter, content, index);
}

}  // namespace qv::ui
