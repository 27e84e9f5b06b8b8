// GroupListViewController is a one-column list of names that reports the chosen name: selecting a
// row makes its entry `current()` and tells the delegate. Losing the selection changes nothing.
//
// Main thread only.
#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "platform/String.h"

class QListView;
class QStringListModel;

namespace qv::library_window {

class GroupListViewDelegate {
 public:
  virtual ~GroupListViewDelegate() = default;
  virtual void groupListDidSelect(const String& name) = 0;
};

class GroupListViewController : public QWidget {
  Q_OBJECT
 public:
  explicit GroupListViewController(QWidget* parent = nullptr);

  // Not owned.
  void setDelegate(GroupListViewDelegate* delegate) { delegate_ = delegate; }
  void setList(const std::vector<String>& list);
  const std::vector<String>& list() const { return list_; }
  // The last chosen entry.
  const std::optional<String>& current() const { return current_; }
  QListView& tableView() const { return *tableView_; }

 private:
  void selectionDidChange();

  QListView* tableView_;
  QStringListModel* model_;
  GroupListViewDelegate* delegate_ = nullptr;
  std::vector<String> list_;
  std::optional<String> current_;
};

}  // namespace qv::library_window
