// DataListSearchOptionsViewController is the popover of the data-list editor's search options: a
// check box per column A to D (all on at first), "Match Case" (off), and buttons that turn all or no
// columns on. It shows as a popup next to the widget it is anchored to.
#pragma once

#include <QWidget>

#include <array>

#include "cleaner_editor/DataListEditing.h"

class QCheckBox;

namespace qv::cleaner_editor {

class DataListSearchOptionsViewController : public QWidget {
  Q_OBJECT
 public:
  explicit DataListSearchOptionsViewController(QWidget* parent = nullptr);

  DataListSearchOptions options() const;
  void setSearchColumn(int column, bool on);
  void setMatchCase(bool on);
  // Shows the popover beside `anchor`, at its right edge.
  void showRelativeTo(const QWidget& anchor);

 public slots:
  void selectAllColumns();
  void selectNoColumns();

 private:
  std::array<QCheckBox*, 4> columnBoxes_{};
  QCheckBox* matchCaseBox_ = nullptr;
};

}  // namespace qv::cleaner_editor
