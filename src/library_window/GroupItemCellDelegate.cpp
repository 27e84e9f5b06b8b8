/*
 * Paints a group's entries directly with QPainter and turns a left click on a cleaner row's colour
 * button into a signal. Painting and mouse handling both fetch the entry through itemAt and place
 * the button through colorButtonRect, so the clickable area stays the drawn one. The delegate
 * keeps no state of its own: what it shows comes from the index, the style option and the palette
 * of the call.
 */
#include "library_window/GroupItemCellDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "helpers/KQStringUtil.h"
#include "library/GroupItem.h"
#include "library_window/GroupItemsTableModel.h"
#include "ui_platform/ColorConversion.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {

namespace {

constexpr int kTextInset = 8;
constexpr int kSeparatorInset = 20;
constexpr int kColorButtonWidth = 96;
constexpr int kColorButtonHeight = 19;

// Null for an index of another model class, an invalid index or a row past the end. The pointer
// leads into the group's own item list, so it must not be kept across a change of that list.
const GroupItem* itemAt(const QModelIndex& index) {
  const auto* model = qobject_cast<const GroupItemsTableModel*>(index.model());
  return model != nullptr ? model->item(index.row()) : nullptr;
}

QColor labelBackground(const QPalette& palette) {
  const std::optional<Color> window = ui::fromQColor(palette.color(QPalette::Window));
  return window ? ui::toQColor(kq_darkenAndAdjustSaturationBy(*window, 0.07)) : palette.color(QPalette::Window);
}

void drawText(QPainter& painter, const QRect& area, const QString& text, const QColor& color, const QFont& font) {
  painter.setFont(font);
  painter.setPen(color);
  const QString elided = QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width());
  painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, elided);
}

}  // namespace

QColor tagColor(GroupItem::ItemColor tag, const QPalette& palette) {
  if (tag == GroupItem::ItemColor::automatic) return palette.color(QPalette::Text);
  return ui::toQColor(colorOf(tag));
}

QRect GroupItemCellDelegate::colorButtonRect(const QRect& cell) {
  // Taking at most a third of the width leaves room for the name in a narrow cell. A 300 by 22
  // cell at 0,0 gives a 96 by 19 button at x 299 - 8 - 96 = 195 and y 10 - 9 = 1; a cell 150 wide
  // gives a button 50 wide.
  const int width = std::min(kColorButtonWidth, cell.width() / 3);
  const int height = std::min(kColorButtonHeight, cell.height());
  return QRect(cell.right() - kTextInset - width, cell.center().y() - height / 2, width, height);
}

void GroupItemCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const GroupItem* item = itemAt(index);
  if (item == nullptr) return;
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  cell.text.clear();
  const bool emphasized = (cell.state & QStyle::State_Selected) != 0;
  const QPalette& palette = cell.palette;
  QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();

  painter->save();
  // A selected label takes the other branch, so that the style's selection panel shows instead of
  // the label background.
  if (item->type == GroupItem::ItemType::label && !emphasized)
    painter->fillRect(cell.rect, labelBackground(palette));
  else
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);

  const QColor selectedText = palette.color(QPalette::HighlightedText);
  const QRect textArea = cell.rect.adjusted(kTextInset, 0, -kTextInset, 0);
  switch (item->type) {
    case GroupItem::ItemType::separator: {
      // Width 0 makes a cosmetic pen, which stays one device pixel wide under any painter scale.
      painter->setPen(QPen(emphasized ? QColor(Qt::white) : palette.color(QPalette::Highlight), 0));
      const int y = cell.rect.top() + cell.rect.height() / 2;
      painter->drawLine(cell.rect.left() + kSeparatorInset, y, cell.rect.right() - kSeparatorInset, y);
      break;
    }
    case GroupItem::ItemType::label: {
      QFont bold = cell.font;
      bold.setBold(true);
      drawText(*painter, textArea, ui::toQString(item->name),
               emphasized ? selectedText : palette.color(QPalette::Highlight), bold);
      break;
    }
    case GroupItem::ItemType::token: {
      const QColor color = emphasized ? selectedText : tagColor(item->colorTag, palette);
      const QRect button = colorButtonRect(cell.rect);
      // In a cell 300 wide the name's area ends at 187 and the button starts at 195, so a long
      // name is elided before it reaches the button.
      drawText(*painter, textArea.adjusted(0, 0, -(button.width() + kTextInset), 0), ui::toQString(item->name), color,
               cell.font);
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setPen(emphasized ? selectedText : palette.color(QPalette::Mid));
      painter->setBrush(Qt::NoBrush);
      // The half-pixel inset puts the middle of the one-pixel stroke on pixel centres, which keeps
      // the edge sharp and inside the button.
      painter->drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
      QFont small = cell.font;
      small.setPointSizeF(small.pointSizeF() * 0.9);
      const QRect title = button.adjusted(6, 0, -4, 0);
      drawText(*painter, title, ui::toQString(localizedName(item->colorTag)), color, small);
      // Relies on the small font and the text colour that drawText has just left set on the
      // painter.
      painter->drawText(title, Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("\u25BE"));
      break;
    }
  }
  painter->restore();
}

QSize GroupItemCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant size = index.data(Qt::SizeHintRole);
  return size.isValid() ? size.toSize() : QStyledItemDelegate::sizeHint(option, index);
}

bool GroupItemCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
  const GroupItem* item = itemAt(index);
  const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                     event->type() == QEvent::MouseButtonDblClick;
  if (item != nullptr && item->type == GroupItem::ItemType::token && mouse) {
    const auto* click = static_cast<QMouseEvent*>(event);
    const QRect button = colorButtonRect(option.rect);
    if (click->button() == Qt::LeftButton && button.contains(click->position().toPoint())) {
      // Press and double click over the button are consumed without a signal, or the view would
      // start its own handling of them; the release alone reports the click.
      if (event->type() == QEvent::MouseButtonRelease) emit colorButtonClicked(index, button);
      return true;
    }
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace qv::library_window
