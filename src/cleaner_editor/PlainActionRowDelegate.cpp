/*
 * Computes row heights and paints rows from the atom behind each index, without any widgets.
 * Top-level atoms take a separate path in both methods: a fixed height and small upper-case text,
 * with no box. Other rows are sized from the font and get a filled rounded box, then its outline,
 * then the title.
 */
#include "cleaner_editor/PlainActionRowDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "cleaner_editor/ActionListItemModel.h"

namespace qv::cleaner_editor {

namespace {

constexpr int VerticalPadding = 8;
constexpr qreal CornerRadius = 6;
const QColor BorderColor(0x8c, 0x8c, 0x8c);

}  // namespace

QSize PlainActionRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVActionAtom* atom = ActionListItemModel::atomAt(index);
  if (atom != nullptr && atom->isTopLevelItem()) return {option.rect.width(), RootRowHeight};
  // With a font height of 17, an action row is 17 + 2 * 8 = 33 pixels high.
  return {option.rect.width(), option.fontMetrics.height() + 2 * VerticalPadding};
}

void PlainActionRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const QVActionAtom* atom = ActionListItemModel::atomAt(index);
  if (atom == nullptr) return;
  const QPalette& palette = option.palette;
  const QString title = index.data(Qt::DisplayRole).toString();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (atom->isTopLevelItem()) {
    QFont small = option.font;
    small.setPixelSize(RootRowHeight - 3);
    painter->setFont(small);
    painter->setPen(palette.color(QPalette::PlaceholderText));
    painter->drawText(option.rect.adjusted(LeftInset, 0, -RightInset, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      title.toUpper());
    painter->restore();
    return;
  }
  // The half-pixel inset puts a thin outline on pixel centres. A 200 by 33 row at the origin gives
  // a 170 by 29 rectangle at (5, 2), then a 169 by 28 box at (5.5, 2.5).
  const QRectF box = QRectF(option.rect.adjusted(LeftInset, 2, -RightInset, -2)).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(box, CornerRadius, CornerRadius);
  painter->fillPath(outline, palette.color(QPalette::Base));
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->setPen(selected ? QPen(palette.color(QPalette::Highlight), 2) : QPen(BorderColor, 0.5));
  painter->drawPath(outline);

  QFont font = option.font;
  font.setStrikeOut(!atom->enabled());
  painter->setFont(font);
  painter->setPen(palette.color(atom->enabled() ? QPalette::Text : QPalette::PlaceholderText));
  painter->drawText(box.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
  painter->restore();
}

}  // namespace qv::cleaner_editor
