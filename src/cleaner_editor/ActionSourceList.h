// ActionSourceList is the cleaner editor's action palette: a filterable one-column table of the
// catalogue's actions and of the built-in cleaners (CleanerActionManager). Several rows can be
// selected. Adding, by a double-click (that row) or the add command (Return in the table: the
// selected rows), hands the rows to the delegate; dragging the selected rows carries a new atom
// for each in the atom pasteboard form (ActionSourceListModel::mimeData).
//
// Its state is `infoType` (0 all rows, 1 actions, 2 cleaners: the segments of the type control, in
// that order), `filter` (the text of the search field) and the two lists rebuilt by
// `refreshList()`: `fullList` (the rows of the chosen type) and `filteredList` (the rows shown).
// The library group is read anew at every refresh, so its changes appear on the next change of
// type or filter.
//
// Filtering keeps, in order, the rows of `fullList` whose lower-cased name contains the
// lower-cased filter, group rows included. For the actions or cleaners type the matches of the
// other type follow, after a separator when rows precede them; the all type already holds both.
//
// Main thread only.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "cleaner_editor/ActionSourceListModel.h"
#include "engine/ActionInfo.h"
#include "library/Group.h"
#include "platform/String.h"

class QLineEdit;
class QTableView;

namespace qv::ui {
class SegmentedControl;
}

namespace qv::cleaner_editor {

class ActionSourceListDelegate;

class ActionSourceList : public QWidget {
  Q_OBJECT
 public:
  // Gives the current built-in library group ("##Library").
  using LibraryGroupSource = std::function<Group()>;

  // Reads the library group from `libraryGroup`, by default the client facade's
  // (QVClient::shared()->groups().libraryGroup()). The lists are filled at once.
  explicit ActionSourceList(QWidget* parent = nullptr, LibraryGroupSource libraryGroup = {});
  ~ActionSourceList() override;

  // Not owned; the delegate must outlive the palette or be cleared first. nullptr: adds go nowhere.
  void setDelegate(ActionSourceListDelegate* delegate) { delegate_ = delegate; }

  int infoType() const { return infoType_; }
  // Selects the type and refreshes. A value other than 0, 1 or 2 keeps `fullList` as it is.
  void setInfoType(int infoType);
  const String& filter() const { return filter_; }
  // Puts `filter` into the search field, which refreshes the lists.
  void setFilter(const String& filter);

  const std::vector<ActionInfo>& fullList() const { return fullList_; }
  const std::vector<ActionInfo>& filteredList() const { return model_.rows(); }

  QLineEdit* filterField() const { return filterField_; }
  QTableView* table() const { return table_; }
  ui::SegmentedControl* typeControl() const { return typeControl_; }

 public slots:
  // Rebuilds `fullList` and `filteredList` and reloads the table.
  void refreshList();
  // Adds row `row` of the table; -1 (no clicked row) does nothing.
  void doubleClicked(int row);
  // Adds the selected rows in ascending order.
  void addSelected();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // `fullList` filtered by `filter` (see above), with the other type's matches from `library`.
  std::vector<ActionInfo> filteredRows(const Group& library) const;
  // Drops the group rows; sends the rest to the delegate when there are any; then dismisses the
  // palette when it is a window of its own (a popup or sheet), and does nothing in a sidebar.
  void addRows(const std::vector<int>& rows);
  // Down or Tab in the search field: the table takes the focus, row 0 becoming current when no
  // row is selected.
  void moveFocusToTable();

  LibraryGroupSource libraryGroup_;
  ActionSourceListDelegate* delegate_ = nullptr;
  int infoType_ = 0;
  String filter_;
  std::vector<ActionInfo> fullList_;
  ActionSourceListModel model_;
  QLineEdit* filterField_ = nullptr;
  ui::SegmentedControl* typeControl_ = nullptr;
  QTableView* table_ = nullptr;
};

}  // namespace qv::cleaner_editor
