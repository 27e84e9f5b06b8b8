// DataListHighlightDelegate paints a data cell with its search matches marked: each occurrence
// (DataListTableModel::HighlightRangesRole) on `matchedColor` with a thick underline in
// `underlineColor`, the current one (CurrentHighlightRole) on `highlightedColor` in the highlighted
// text colour. Ranges are clipped to the cell's text. Only painted cells are marked, so the cost
// follows the visible rows.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace qv::cleaner_editor {

class DataListHighlightDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit DataListHighlightDelegate(QObject* parent = nullptr);

  static QColor highlightedColor(const QPalette& palette);  // the selected-text background
  static QColor matchedColor(const QPalette& palette);      // the same at alpha 0.5
  static QColor underlineColor(const QPalette& palette);    // the accent: Qt 6.4 has no accent role, so the link colour

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace qv::cleaner_editor
