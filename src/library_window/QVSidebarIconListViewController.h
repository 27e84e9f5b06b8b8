// QVSidebarIconListViewController hosts an IconListCoordinator's strip (32 × 32 buttons with
// 22 × 22 images, top to bottom) and reports its selection changes to its owner through
// `iconListViewSelectionChanged`. The text editor windows build their sidebar switch with it: tag 1
// "icon_bottle" for the cleaner list, tag 2 "icon_search" for the find pane, 0 for no pane.
//
// Main thread only.
#pragma once

#include <QWidget>

#include "library_window/IconListCoordinator.h"

class QVBoxLayout;

namespace qv::library_window {

class QVSidebarIconListViewController : public QWidget {
  Q_OBJECT

 public:
  explicit QVSidebarIconListViewController(QWidget* parent = nullptr);

  void addButton(int tag, const QString& imageName, const QString& accessibilityLabel) {
    listCoordinator_->addButton(tag, imageName, accessibilityLabel);
  }
  int selectedTag() const { return listCoordinator_->selectedTag(); }
  void changeSelectedTag(int tag, bool allowCollapse) { listCoordinator_->changeSelectedTag(tag, allowCollapse); }
  IconListCoordinator& listCoordinator() const { return *listCoordinator_; }

 signals:
  void iconListViewSelectionChanged();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QVBoxLayout* stackView_;
  IconListCoordinator* listCoordinator_;
};

}  // namespace qv::library_window
