// CleanerListSidebarPanel is the sidebar's cleaner list: the library's searchable cleaner list
// (ui_platform/QVCleanerListViewController.h) as a sidebar panel, without a delegate, so that a cleaner
// the user picks in it goes to the front editor's text view.
//
// Main thread only. The client must outlive the panel.
#pragma once

#include "editor/sidebar/QVSidebarItemViewController.h"
#include "ui_platform/QVCleanerListViewController.h"

namespace qv::editor {

class CleanerListSidebarPanel : public QVSidebarItemViewController {
  Q_OBJECT

 public:
  explicit CleanerListSidebarPanel(QVClient& client, QWidget* parent = nullptr);

  ui::QVCleanerListViewController& listController() const { return *list_; }
  void setFocusOnSearch() override;

 private:
  ui::QVCleanerListViewController* list_;
};

}  // namespace qv::editor
