/*
 * Item-view cells are drawn in two passes: the style paints the cell with its text taken out, then
 * the text is drawn on top in a centred rectangle. Painting and editor placement both take that
 * rectangle from textRect, so text and editor stay aligned as long as neither computes its own.
 */
#include "ui_platform/VerticallyCenteredTextFieldCell.h"

#include <QApplication>
#include <QPainter>

namespace qv::ui {
namespace {

const QStyle& styleOf(const QStyleOptionViewItem& option) {
  return option.widget != nullptr ? *option.widget->style() : *QApplication::style();
}

// Vertical alignment is fixed to the top because the rectangle is already centred; the model's own
// vertical alignment is dropped.
int textFlags(const QStyleOptionViewItem& cell) {
  const int horizontal = int(cell.displayAlignment & Qt::AlignHorizontal_Mask);
  return horizontal | Qt::AlignTop | (cell.features.testFlag(QStyleOptionViewItem::WrapText) ? Qt::TextWordWrap : 0);
}

}  // namespace

QRect VerticallyCenteredTextFieldCell::drawingRect(const QRect& textRect, int contentHeight) {
  QRect rect = textRect;
  if (rect.height() > contentHeight) {
    // Half the spare height goes above the text, rounded down: a height of 20 with content of 13
    // moves the top by 3. A text that needs more height skips this and starts at the top.
    rect.moveTop(rect.top() + (rect.height() - contentHeight) / 2);
    rect.setHeight(contentHeight);
  }
  rect.setWidth(rect.width() - 5);
  return rect;
}

QRect VerticallyCenteredTextFieldCell::textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  // The whole height of the cell, inside the style's text margins.
  const int margin = styleOf(cell).pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
  const QRect cellRect = cell.rect.adjusted(margin, 0, -margin, 0);
  const int needed = QFontMetrics(cell.font).boundingRect(cellRect, textFlags(cell), cell.text).height();
  return drawingRect(cellRect, needed);
}

void VerticallyCenteredTextFieldCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  // The text must leave the option before the style draws it, or it would appear twice, once at
  // the style's own position.
  const QString text = std::exchange(cell.text, QString());
  cell.features &= ~(QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator);
  const QStyle& style = styleOf(cell);
  style.drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);  // the background and selection

  // The colour group follows the cell's state, and disabled wins over active.
  const QPalette::ColorGroup group = !cell.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
                                     : cell.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
  const QPalette::ColorRole role = cell.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
  painter->save();
  painter->setFont(cell.font);
  painter->setPen(cell.palette.color(group, role));
  painter->drawText(textRect(option, index), textFlags(cell), text);
  painter->restore();
}

void VerticallyCenteredTextFieldCell::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                           const QModelIndex& index) const {
  editor->setGeometry(textRect(option, index));
}

}  // namespace qv::ui
