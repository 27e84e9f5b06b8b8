/*
 * Paints the palette's cells and reports their heights, reading what it needs through the model's
 * roles. CellRole picks one of three helpers in paint and the height in sizeHint, so drawing and
 * layout follow the same classification. The helpers set pens, fonts and hints freely because
 * paint saves the painter before the switch and restores it after.
 */
#include "cleaner_editor/ActionSourceCellDelegate.h"

#include <QPainter>

#include "cleaner_editor/ActionSourceListModel.h"
#include "cleaner_editor/ThemeValue.h"
#include "editor/window/EditorSettings.h"

namespace qv::cleaner_editor {
namespace {

using Cell = ActionSourceListModel::Cell;

ui::Appearance appearanceOf(const QPalette& palette) {
  return editor::isAppInDarkMode(palette) ? ui::Appearance::Dark : ui::Appearance::Light;
}

void paintSeparator(QPainter& painter, const QStyleOptionViewItem& option) {
  QColor line = option.palette.color(QPalette::WindowText);
  line.setAlphaF(0.15);
  // The line runs through the middle of the row, so the row's height alone decides the space
  // around it.
  const int y = option.rect.center().y();
  painter.setPen(QPen(line, 1));
  painter.drawLine(option.rect.left() + 8, y, option.rect.right() - 8, y);
}

void paintHeader(QPainter& painter, const QStyleOptionViewItem& option, const QString& text) {
  QFont font = option.font;
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 0.85);
  painter.setFont(font);
  QColor color = option.palette.color(QPalette::WindowText);
  color.setAlphaF(0.55);
  painter.setPen(color);
  // Headers sit on the lower part of their taller row, close to the rows they head.
  const QRect textRect = option.rect.adjusted(8, 0, -8, -5);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignBottom, text);
}

void paintMain(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
  const ui::Appearance appearance = appearanceOf(option.palette);
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  if (selected) {
    // An active window counts as focused, so the strong fill stays while the user types in another
    // field of the same window.
    const bool focused = option.state.testFlag(QStyle::State_HasFocus) || option.state.testFlag(QStyle::State_Active);
    const QColor fill = ui::systemColor(
        focused ? ui::SystemColor::AlternateSelectedControl : ui::SystemColor::SecondarySelectedControl, appearance);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The fill is inset so that neighbouring selected rows stay apart: a 25 px row gets a 23 px
    // high fill.
    painter.drawRoundedRect(QRectF(option.rect).adjusted(4, 1, -4, -1), 4, 4);
  }
  const auto category = ThemeValue::actionType(index.data(ActionSourceListModel::CategoryRole).toInt());
  // A number that maps to no category falls back to the default colour; on a selected row white
  // replaces either, for contrast with the fill.
  QColor color = ThemeValue::color(category.value_or(ThemeValue::ActionType::default_), appearance);
  if (selected) color = Qt::white;
  painter.setFont(option.font);
  painter.setPen(color);
  const QRect textRect = option.rect.adjusted(4, 0, -8, 0);
  // Eliding uses the width of the same rectangle the text is drawn in: a 200 px wide row leaves
  // 200 - 4 - 8 = 188 px.
  const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                     textRect.width());
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

void ActionSourceCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  painter->save();
  switch (static_cast<Cell>(index.data(ActionSourceListModel::CellRole).toInt())) {
    case Cell::separator: paintSeparator(*painter, option); break;
    case Cell::group: paintHeader(*painter, option, index.data(Qt::DisplayRole).toString()); break;
    case Cell::main: paintMain(*painter, option, index); break;
  }
  painter->restore();
}

QSize ActionSourceCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int height = ActionSourceListModel::heightFor(static_cast<Cell>(index.data(ActionSourceListModel::CellRole).toInt()));
  return QSize(option.rect.width(), height);
}

}  // namespace qv::cleaner_editor
