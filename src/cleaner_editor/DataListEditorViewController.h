// DataListEditorViewController is the "List Editor" sheet: it edits a working copy of a list
// action's CCBatchList as a table (row number, then columns A to D), with sections, tab-separated
// Cut, Copy and Paste, dragging rows, and find and replace with the matches marked in the cells.
// Done writes the list and the name into the atom ("batchlist", "list_name"); Cancel leaves the
// atom untouched and `listName()` equal to `startListName()`. A line below the table says what a
// row's columns are to the actions that use the list.
//
// What callers may rely on:
//  - `columnCount()` is 1 to 4, also when the stored list says otherwise; hiding columns keeps
//    their values.
//  - Cut removes the rows it copies; Copy copies; Delete and Backspace remove the selected rows.
//  - Replace and Replace All re-check each stored match against the cell as it is now and skip a
//    match the cell no longer holds; Replace All replaces every occurrence in each matched cell.
//  - There is no undo inside the sheet: Cancel is the way back.
// Main thread only.
#pragma once

#include <QDialog>

#include <vector>

#include "cleaner_editor/DataListEditing.h"
#include "cleaner_editor/QVAdvancedTableView.h"
#include "engine/CCBatchList.h"
#include "engine/QVActionAtom.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace qv::cleaner_editor {

class DataListSearchOptionsViewController;
class DataListTableModel;

class DataListEditorViewController : public QDialog, private QVAdvancedTableViewDelegate {
  Q_OBJECT
 public:
  // A window-modal sheet over `parent` (when given) editing `atom`'s list.
  DataListEditorViewController(ActionAtomPtr atom, String startListName, QWidget* parent = nullptr);
  ~DataListEditorViewController() override;

  const String& startListName() const { return startListName_; }
  String listName() const;
  void setListName(const String& name);
  const CCBatchList& batchList() const { return batchList_; }
  int64_t columnCount() const { return batchList_.numberOfCols; }
  bool canRemove() const;
  const std::vector<DataListMatch>& matches() const { return matches_; }
  int64_t matchCursor() const { return matchCursor_; }
  QVAdvancedTableView& tableView() const { return *tableView_; }
  DataListTableModel& model() const { return *model_; }
  DataListSearchOptionsViewController& searchOptionsController() const { return *searchOptions_; }
  bool isFindBarVisible() const;
  void setSearchText(const QString& text);
  void setReplaceText(const QString& text);

 public slots:
  void add();
  void addGroup();
  void deleteSelectedRows();
  void changeColumnCount(int count);
  void toggleFindbar();
  void selectOptions();
  void findAll();
  void prevFind();
  void nextFind();
  void replaceFind();
  void replaceAll();
  void finishEditing();
  void cancelEditing();

 private:
  // QVAdvancedTableViewDelegate
  String stringValueForRow(int64_t row) override;
  void insertStringArray(const std::vector<String>& lines, int64_t beforeRow) override;
  void deleteRowIndexes(const std::set<int64_t>& rows) override;
  std::set<int64_t> shouldCopyRowIndexes(const std::set<int64_t>& selected) override { return selected; }
  std::set<int64_t> shouldDeleteRowIndexes(const std::set<int64_t>& selected) override { return selected; }

  QWidget* makeFindBar();
  void updateColumns();
  void reloadAndSelect(int64_t row, int64_t count = 1);
  void showHighlights();

  ActionAtomPtr atom_;
  String startListName_;
  CCBatchList batchList_;
  std::vector<DataListMatch> matches_;
  int64_t matchCursor_ = -1;

  QLineEdit* nameField_ = nullptr;
  QSpinBox* columnsField_ = nullptr;
  QPushButton* findButton_ = nullptr;
  QWidget* findBar_ = nullptr;
  QLineEdit* searchField_ = nullptr;
  QLineEdit* replaceField_ = nullptr;
  QToolButton* optionsButton_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  QVAdvancedTableView* tableView_ = nullptr;
  DataListTableModel* model_ = nullptr;
  DataListSearchOptionsViewController* searchOptions_ = nullptr;
};

}  // namespace qv::cleaner_editor
