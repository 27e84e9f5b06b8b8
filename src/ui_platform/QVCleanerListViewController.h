// QVCleanerListViewController is the searchable cleaner list that the pick palette, the editor
// sidebar and the library window's cleaner source list embed: a group pop-up, a search field and
// the rows of the current group. Its rows are those of QVClientGroupsContainer::filteredItems for
// the current group and the search text, with the library's matches added, so a search also finds
// cleaners outside the group.
//
// What callers may rely on:
//  - `items()` is exactly what the table shows, row for row; `selectedRow()` is -1 without a
//    selection. Labels show in upper case, cleaners in the colour of their colour tag.
//  - The list starts on the group named by the default "AppDefaultGroup", else on "##Standard".
//    Choosing a group in the pop-up with Ctrl (or Alt) held stores its name there.
//  - The pop-up lists the built-in groups, a separator, the user's groups and, with
//    `showEditOption`, "Customize…" (after a separator with `showUserGroups`), which opens the
//    library window. Both options are on when the list is made unless the delegate suppresses them.
//  - Applying a row (a click on a cleaner's button, Return on a selected row unless
//    `ignoreReturnKey`, a double click once `enableDoubleAction()` is called) tells the delegate;
//    without a delegate a cleaner goes to the front editor's text view (applyCleaner), by its name
//    when its token is empty, and the list's window becomes active again. The front editor and
//    the library window are the application's (setDefaultDestinations): a list made before they
//    are installed, or without them, applies nothing and opens nothing. A double click always
//    emits `doubleClicked(row)` for embedders that take it themselves.
//  - Keys: Down or Tab in the search field selects the first row when none is selected and moves
//    to the table; Return there applies the selected row (a search selects the first cleaner it
//    finds) unless `ignoreReturnKey`. In the table Escape, and Up on the first row, clear the
//    selection and go back to the search field.
//  - With `showStars`, cleaner rows show a star that adds the cleaner to the favourites or
//    removes it. Changing the group turns the stars off.
//  - When the client's data changes (ClientInfoUpdatedNotification) the current group is looked
//    up again by its id, and the pop-up and the rows are refilled.
//
// Main thread only. The client must outlive the list.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "client/QVClient.h"
#include "ui_platform/CleanerTextTarget.h"
#include "ui_platform/NotificationSignal.h"
#include "ui_platform/QVCleanerListTableView.h"
#include "ui_platform/QVCleanerListViewDelegate.h"

class QComboBox;
class QLineEdit;

namespace qv::ui {

class QVCleanerListViewController : public QWidget, private QVCleanerListTableCommandDelegate {
  Q_OBJECT

 public:
  explicit QVCleanerListViewController(QVClient& client, QWidget* parent = nullptr);

  // Not owned; none applies cleaners to the front editor.
  void setDelegate(QVCleanerListViewDelegate* delegate) { delegate_ = delegate; }
  void setAutoFocusOnSearch(bool on) { autoFocusOnSearch_ = on; }
  void setShowEditOption(bool on) { showEditOption_ = on; }
  bool showEditOption() const { return showEditOption_; }
  void setShowUserGroups(bool on) { showUserGroups_ = on; }
  void setIgnoreReturnKey(bool ignore) { ignoreReturnKey_ = ignore; }
  // Takes effect at the next reload.
  void setShowStars(bool on) { showStars_ = on; }
  bool showStars() const { return showStars_; }
  // Takes effect when the list is next shown.
  void setShowGroupPopup(bool on) { showGroupPopup_ = on; }
  // Where a list sends what the user chooses unless its embedder says otherwise: cleaners without a
  // delegate to the front editor's text view, "Customize…" to the library window. Both live on
  // floors above this one, so the application installs them at start; lists made later take them.
  struct Destinations {
    std::function<CleanerTextTarget*()> frontEditor;
    std::function<void()> openLibraryWindow;
  };
  static void setDefaultDestinations(Destinations destinations);

  // This list's own destinations; tests replace them.
  void setFrontEditor(std::function<CleanerTextTarget*()> frontEditor) { frontEditor_ = std::move(frontEditor); }
  void setOpenLibraryWindow(std::function<void()> open) { openLibraryWindow_ = std::move(open); }

  // Selects the group named `nameOrId` (a display name or a "##..." id) and shows its rows.
  // Answers false, changing nothing, when the client has no such group.
  bool selectGroup(const String& nameOrId);
  String currentGroupName() const;
  const std::vector<GroupItem>& items() const { return items_; }
  int selectedRow() const;
  QVCleanerListTableView& table() const { return *table_; }
  QLineEdit& searchField() const { return *searchField_; }
  QComboBox& groupPopup() const { return *groupPopup_; }
  // A double click on a row applies it.
  void enableDoubleAction();
  // Gives the search field the focus with its text selected, so that typing replaces it.
  void focusSearchField();

 public slots:
  void rebuildGroupPopup();
  void reloadItems();
  // Applies row `row`; -1 beeps.
  void applyRow(int row);
  // Adds the cleaner of row `row` to the favourites, or removes it when it is one.
  void toggleStar(int row);
  // The pop-up's item `index`: a group to show, or "Customize…".
  void chooseGroup(int index);

 signals:
  void doubleClicked(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool processCommand(QVCleanerListTableView& table, int command) override;
  void setGroup(Group group);
  void refreshFromLibrary();
  void saveDefaultGroup();
  bool isFavorite(const GroupItem& row);
  void selectFirstFoundCleaner();

  QVClient& client_;
  QComboBox* groupPopup_;
  QLineEdit* searchField_;
  QVCleanerListTableView* table_;
  QVCleanerListViewDelegate* delegate_ = nullptr;
  bool autoFocusOnSearch_ = false;
  bool showEditOption_ = true;
  bool showUserGroups_ = true;
  bool ignoreReturnKey_ = false;
  bool showStars_ = false;
  bool showGroupPopup_ = true;
  Group group_;
  std::vector<GroupItem> items_;
  std::function<CleanerTextTarget*()> frontEditor_;
  std::function<void()> openLibraryWindow_;
  ui::NotificationSignal clientInfoUpdated_;
};

}  // namespace qv::ui
