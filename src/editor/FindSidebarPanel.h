// FindSidebarPanel is the sidebar's find pane: the find-and-replace pane (QVTextFindViewController)
// as a sidebar panel, searching the editor's text view.
//
// Main thread only. The text view must outlive the panel.
#pragma once

#include <memory>

#include "editor/QTextEditFindTarget.h"
#include "editor/QVSidebarItemViewController.h"
#include "editor/QVTextFindViewController.h"

namespace qv::editor {

class FindSidebarPanel : public QVSidebarItemViewController {
  Q_OBJECT

 public:
  explicit FindSidebarPanel(QTextEdit& textView, QWidget* parent = nullptr);

  QVTextFindViewController& findViewController() const { return *pane_; }
  void setFocusOnSearch() override;

 private:
  std::unique_ptr<QTextEditFindTarget> target_;
  QVTextFindViewController* pane_;
};

}  // namespace qv::editor
