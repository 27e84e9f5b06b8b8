// CleanerSourceList is the source pane of the group editor: the searchable cleaner list
// (QVCleanerListViewController), starting on the built-in "##Standard" group, with a button that
// adds a separator and one that adds a label. Each choice hands one new entry to the delegate:
//  - a row of the list applied (a click on a cleaner, a double click or Return): an entry of type token whose value is
//    the row's list token ("#LABEL:" for a label row, "#SPACER" for a separator row), with the
//    row's name and description;
//  - the separator button: a separator, value "-", name "-";
//  - the label button: a label, value "#LABEL:", named the localised "Label".
// Every entry is unstarred with colour automatic. Without a delegate nothing happens.
//
// Main thread only. The client must outlive the pane.
#pragma once

#include <QWidget>

#include "client/QVClient.h"
#include "library_window/CleanerSourceListDelegate.h"
#include "ui_platform/QVCleanerListViewDelegate.h"

namespace qv::ui {
class QVCleanerListViewController;
}

namespace qv::library_window {

class HoverButton;

class CleanerSourceList : public QWidget, public ui::QVCleanerListViewDelegate {
  Q_OBJECT
 public:
  explicit CleanerSourceList(QVClient& client, QWidget* parent = nullptr);

  // Not owned.
  void setDelegate(CleanerSourceListDelegate* delegate) { delegate_ = delegate; }
  ui::QVCleanerListViewController& listController() const { return *listController_; }
  HoverButton& separatorButton() const { return *separatorButton_; }
  HoverButton& labelButton() const { return *labelButton_; }

  void didChooseCleaner(const String& token, const String& name, const String& desc) override;

 public slots:
  void addSeparator();
  void addLabel();

 private:
  void add(const GroupItem& item);

  CleanerSourceListDelegate* delegate_ = nullptr;
  ui::QVCleanerListViewController* listController_;
  HoverButton* separatorButton_;
  HoverButton* labelButton_;
};

}  // namespace qv::library_window
