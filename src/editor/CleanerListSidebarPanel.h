// CleanerListSidebarPanel is the sidebar's cleaner list: the library's searchable cleaner list
// (app/QVCleanerListViewController.h) as a sidebar panel. A cleaner the user picks in it (a double
// click, or Return on a row; labels and separators are no cleaners) is announced with `cleanerChosen`; the content controller applies it
// to its text view.
//
// Main thread only. The client must outlive the panel.
#pragma once

#include "app/QVCleanerListViewController.h"
#include "editor/QVSidebarItemViewController.h"

namespace qv::editor {

class CleanerListSidebarPanel : public QVSidebarItemViewController {
  Q_OBJECT

 public:
  explicit CleanerListSidebarPanel(QVClient& client, QWidget* parent = nullptr);

  app::QVCleanerListViewController& listController() const { return *list_; }
  void setFocusOnSearch() override;

 signals:
  void cleanerChosen(const String& token);

 private:
  void chooseRow(int row);

  app::QVCleanerListViewController* list_;
};

}  // namespace qv::editor
