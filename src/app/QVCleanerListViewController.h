// QVCleanerListViewController is the searchable cleaner list the pick palette embeds: a group
// pop-up, a search field and the rows of the chosen group. Its rows are those of
// QVClientGroupsContainer::filteredItems for the chosen group and the search text, with the
// library's matches added, so a search also finds cleaners outside the group.
//
// What callers may rely on:
//  - `items()` is exactly what the table shows, row for row; `selectedRow()` is -1 without a
//    selection.
//  - A double click on a row emits `doubleClicked(row)`. Return on a row, or in the search field
//    with a row selected, emits `cleanerChosen` with the row's list token, unless
//    `setIgnoreReturnKey(true)` leaves Return to the window.
//  - A search selects the first cleaner it lists, so that Return takes it; Down and Up in the search
//    field move the selection from cleaner to cleaner, as they would in the table.
//  - Selecting a group the client does not know keeps the current one.
//  - When the client's data changes (ClientInfoUpdatedNotification: a cleaner or a group was made,
//    renamed or removed) the pop-up and the rows are refilled, keeping the chosen group.
//
// Main thread only. The client must outlive the list.
#pragma once

#include <QWidget>
#include <vector>

#include "client/QVClient.h"
#include "ui_platform/NotificationSignal.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace qv::app {

class QVCleanerListViewController : public QWidget {
  Q_OBJECT

 public:
  explicit QVCleanerListViewController(QVClient& client, QWidget* parent = nullptr);

  void setIgnoreReturnKey(bool ignore) { ignoreReturnKey_ = ignore; }
  // Selects the group named `nameOrId` (a display name or a "##..." id) and shows its rows.
  // Answers false, changing nothing, when the client has no such group.
  bool selectGroup(const String& nameOrId);
  String currentGroupName() const;
  const std::vector<GroupItem>& items() const { return items_; }
  int selectedRow() const;
  QListWidget& table() const { return *table_; }
  QLineEdit& searchField() const { return *searchField_; }
  // Gives the search field the focus with its text selected, so that typing replaces it.
  void focusSearchField();

 public slots:
  // Refills the group pop-up from the client's group names, keeping the chosen group.
  void reloadGroups();
  void reloadItems();

 signals:
  void doubleClicked(int row);
  void cleanerChosen(const QString& token);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The cleaner row after (`step` 1) or before (-1) the selected one; -1 when there is none.
  int neighbouringCleaner(int step) const;
  void selectRow(int row);
  // Emits `cleanerChosen` for the selected row; false without one.
  bool chooseSelectedRow();

  QVClient& client_;
  QComboBox* groupPopup_;
  QLineEdit* searchField_;
  QListWidget* table_;
  std::vector<GroupItem> items_;
  Group group_;
  bool ignoreReturnKey_ = false;
  ui::NotificationSignal clientInfoUpdated_;
};

}  // namespace qv::app
