/*
 * Shows the prepared match lines as a one-column table. The model answers the text and the
 * underline under separate roles, and the delegate fetches both to draw the row by hand. The view
 * owns the model, so new lines go in through matches() and reach the screen by a model reset.
 */
#include "editor/find/QVFindMatchesTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTextLayout>

#include "ui_platform/QtString.h"
#include "ui_platform/SingleLineLayout.h"

namespace qv::editor {

namespace {

const QColor UnderlineColor(0xFF, 0x80, 0x00);
constexpr int TextInset = 4;

}  // namespace

void QVFindMatchesModel::setLines(std::vector<QVFindMatchLine> lines) {
  // The reset pair must enclose the swap, as views drop their old indexes and selection on it.
  beginResetModel();
  lines_ = std::move(lines);
  endResetModel();
}

int QVFindMatchesModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children, so a valid parent answers 0, as Qt expects of a flat model.
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant QVFindMatchesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(lines_.size())) return {};
  const QVFindMatchLine& line = lines_[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return ui::toQString(line.text);
  if (role == UnderlineRole)
    return QPoint(static_cast<int>(line.underline.location), static_cast<int>(line.underline.length));
  return {};
}

void QVFindMatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // With the text emptied, the style paints only the background and selection; the text is drawn
  // below from a layout that can also give the underline's x positions.
  item.text.clear();
  QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

  QTextLayout layout(text, option.font);
  const QTextLine line = ui::layOutSingleLine(layout);
  if (!line.isValid()) return;

  const QRect area = option.rect.adjusted(TextInset, 0, -TextInset, 0);
  const QPointF origin(area.left(), area.top() + (area.height() - line.height()) / 2);
  // The painter is shared with the cells painted next, so the clip and pens must be undone.
  painter->save();
  painter->setClipRect(area);
  painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  layout.draw(painter, origin);
  const QPoint underline = index.data(QVFindMatchesModel::UnderlineRole).toPoint();
  if (underline.y() > 0) {
    // x() is the first underlined unit and x() + y() the position after the last one. For (3, 4)
    // the line runs from cursor position 3 to 7, whatever the glyph widths.
    const qreal from = line.cursorToX(underline.x());
    const qreal to = line.cursorToX(underline.x() + underline.y());
    const qreal y = origin.y() + line.ascent() + 2;
    painter->setPen(QPen(UnderlineColor, 2));
    painter->drawLine(QPointF(origin.x() + from, y), QPointF(origin.x() + to, y));
  }
  painter->restore();
}

QVFindMatchesTableView::QVFindMatchesTableView(QWidget* parent) : QTableView(parent) {
  setObjectName(QStringLiteral("matchesTableView"));
  setModel(&model_);
  setItemDelegate(new QVFindMatchDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setAlternatingRowColors(true);
  horizontalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

int QVFindMatchesTableView::selectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

void QVFindMatchesTableView::selectRow(int row) {
  if (row < 0 || row >= model_.rowCount()) {
    clearSelection();
    return;
  }
  // The qualified name matters: this method hides the base one, and a plain call would recurse.
  QTableView::selectRow(row);
}

}  // namespace qv::editor
