// BatchFileTableView is the file table of the batch file window. While its model has no rows it
// draws a hint in the middle of the visible area, telling the user to drop files there.
//
// Drops go to the model as a whole, not to a row: a drag is accepted, with the copy action, when
// the model's canDropMimeData accepts it, and a drop calls the model's dropMimeData (row -1).
// REQUIRES: a model is set before drags arrive.
#pragma once

#include "ui_platform/CustomBackgroundTableView.h"

namespace qv::app {

class BatchFileTableView : public ui::CustomBackgroundTableView {
  Q_OBJECT

 public:
  explicit BatchFileTableView(QWidget* parent = nullptr);

  // The hint drawn over an empty table.
  static QString emptyTableMessage();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool accepts(const QDropEvent& event) const;
};

}  // namespace qv::app
