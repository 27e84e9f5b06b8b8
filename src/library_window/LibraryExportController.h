// LibraryExportController is the export page of the library window: the library's groups and
// cleaners under their section headers, narrowed by a search field, from which the selected rows
// are exported (as one library file with the library choice on, else as cleaner files) or cleaner
// rows are dragged out as cleaner files. The export itself is the export logic's
// (library/MyLibraryExportCoordinator.h); the page writes only the files it hands to a drag.
//
// What callers may rely on:
//  - `refresh` (run at each showing and at each change of the search text) rebuilds the rows from
//    the row source with the last filter: each section header (upper case, never selectable), then
//    its items whose name contains the filter, ignoring case.
//  - The export button is enabled exactly while a row is selected.
//  - `exportSelection` hands the selected rows, in row order, to the export logic, with the state
//    of the library choice. Without export logic nothing is exported and nothing can be dragged.
//  - Dragging cleaner rows offers, as text/uri-list, one file per cleaner written into a
//    temporary folder of the page: "<name>.quorvane9cleaner" (the name reduced to one safe file
//    name) holding the cleaner file. Other rows give no file; a drag of no file does not start.
//    The files live as long as the page.
//
// Main thread only.
#pragma once

#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <vector>

#include "library/ExportInfo.h"
#include "library_window/LibraryPageRows.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QTableView;

namespace qv {
class MyLibraryExportCoordinator;
}

namespace qv::library_window {

class LibraryPageRowModel;
class FileDialogExportDestination;

class LibraryExportController : public QWidget {
  Q_OBJECT
 public:
  explicit LibraryExportController(QWidget* parent = nullptr);
  ~LibraryExportController() override;

  // The export logic, which the page gives its file dialogs; null or gone: no export, no drags.
  void setCoordinator(std::weak_ptr<qv::MyLibraryExportCoordinator> coordinator);
  void setDataSource(LibraryPageRowSource source) { dataSource_ = std::move(source); }

  bool exportAsLibrary() const;
  void setExportAsLibrary(bool on);
  const String& lastFilter() const { return lastFilter_; }
  const std::vector<LibraryPageRow>& filteredItems() const { return filteredItems_; }
  // The export records of the items in `rows` (positions in filteredItems), in that order.
  std::vector<ExportInfo> exportInfos(const std::vector<int>& rows) const;
  // The drag data of the cleaner rows among `rows`; null when none of them gives a file.
  QMimeData* dragData(const std::vector<int>& rows);

  QTableView& tableView() const { return *tableView_; }
  QLineEdit& searchField() const { return *searchField_; }
  QPushButton& exportButton() const { return *exportButton_; }
  QAbstractButton& exportLibraryButton() const;
  QLabel& titleLabel() const { return *titleLabel_; }

 public slots:
  void refresh();
  void setFilter(const QString& text);
  // The export button's action.
  virtual void exportSelection();

 protected:
  void showEvent(QShowEvent* event) override;
  // The selected rows, ascending.
  std::vector<int> selectedRows() const;
  std::vector<EditorNavItem> selectedItems() const;
  void updateButtons();

 private:
  std::weak_ptr<qv::MyLibraryExportCoordinator> coordinator_;
  LibraryPageRowSource dataSource_;
  std::unique_ptr<FileDialogExportDestination> dialogs_;
  String lastFilter_;
  std::vector<LibraryPageRow> filteredItems_;
  QLabel* titleLabel_;
  QLineEdit* searchField_;
  QTableView* tableView_;
  LibraryPageRowModel* model_;
  QCheckBox* exportLibraryButton_;
  QPushButton* exportButton_;
  QTemporaryDir dragFolder_;
  int dragCount_ = 0;
};

}  // namespace qv::library_window
