// The find pane's table of matches: one row per match, the match's line with the match underlined
// in orange (#FF8000).
#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <vector>

#include "editor/find/QVFindMatchLines.h"

namespace qv::editor {

class QVFindMatchesModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // The underline of a row, as a QPoint(location, length) in the row's text.
  static constexpr int UnderlineRole = Qt::UserRole + 1;

  using QAbstractListModel::QAbstractListModel;

  void setLines(std::vector<QVFindMatchLine> lines);
  const std::vector<QVFindMatchLine>& lines() const { return lines_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  // A row past the end shows nothing.
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<QVFindMatchLine> lines_;
};

// Draws a row's text on one line with the match underlined by a thick orange line.
class QVFindMatchDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class QVFindMatchesTableView : public QTableView {
  Q_OBJECT
 public:
  explicit QVFindMatchesTableView(QWidget* parent = nullptr);
  QVFindMatchesModel& matches() { return model_; }
  // The selected row, or -1.
  int selectedRow() const;
  // Selects `row`, or clears the selection for -1.
  void selectRow(int row);

 private:
  QVFindMatchesModel model_;
};

}  // namespace qv::editor
