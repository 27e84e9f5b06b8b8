// LibraryImportController is the import page of the library window: the user adds files (with the
// file dialogs, by dropping them on the page, or through the coordinator), reviews the cleaners and
// groups found in them in an outline with a check box per row, and imports the ticked rows.
//
// What callers may rely on:
//  - `addWithFiles` reads each file (QVCleanerImporter::readFrom) and lists it, in order; no file is
//    refused here: one that yields nothing is listed without rows, one added twice twice. Every row
//    is shown expanded.
//  - `fileListFrom` keeps the dropped local files that are of one of the import kinds (a plain
//    folder is not; a library package is); a drop of none is refused.
//  - `importSelected` runs one import of `selectedItems()` (QVCleanerImporter::importItems), asking
//    through the replace prompt before an item replaces one of the same uuid unless
//    `replaceWithoutPrompts`; then the list is emptied.
//  - `allItems` lists every row below the files, depth first from the last file, each row before
//    what it holds and the rows of one level from last to first: the import's order, which
//    decides which of two records of one uuid is added last.
//  - `deleteFileItem` removes the first listing of that file only.
//  - `lists` tells whether a listing is of that file (the same file by another path too).
//
// Main thread only.
#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>
#include <vector>

#include "import/ImportFileContainer.h"
#include "import/QVCleanerImporter.h"

class QCheckBox;
class QMimeData;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace qv::library_window {

class LibraryImportController : public QWidget {
  Q_OBJECT
 public:
  // Imports into `library`; `names` names group entries that neither the files nor the run name.
  explicit LibraryImportController(std::shared_ptr<MyLibrary> library,
                                   std::shared_ptr<const TokenNameLookup> names = nullptr, QWidget* parent = nullptr);
  ~LibraryImportController() override;

  // Who answers the replace question; a modal message box unless set.
  void setReplacePrompt(ImportReplacePrompt& prompt) { prompt_ = &prompt; }
  bool replaceWithoutPrompts() const;
  void setReplaceWithoutPrompts(bool on);

  const std::vector<ImportFileContainerPtr>& fileItems() const { return fileItems_; }
  std::vector<ImportItemPtr> allItems() const;
  std::vector<ImportItemPtr> selectedItems() const;
  bool lists(const std::filesystem::path& file) const;
  static std::vector<std::filesystem::path> fileListFrom(const QMimeData& data);

  QTreeView& outlineView() const { return *outlineView_; }
  QPushButton& importButton() const { return *importButton_; }

 public slots:
  void addWithFiles(const std::vector<std::filesystem::path>& files);
  void importSelected();
  void deleteFileItem(const qv::ImportFileContainerPtr& file);
  // Empties the list.
  void clearContent();
  // The file dialogs: files of the import kinds, or one library package (a folder).
  void selectFilesAction();
  void selectPackageAction();

 protected:
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void reloadOutline();
  void appendRows(QStandardItem& parent, const std::vector<ImportItemPtr>& items);
  void selectionToggled(QStandardItem* row);

  QVCleanerImporter importer_;
  std::vector<ImportFileContainerPtr> fileItems_;
  ImportReplacePrompt* prompt_ = nullptr;
  std::unique_ptr<ImportReplacePrompt> messageBoxPrompt_;
  QStandardItemModel* model_;
  QTreeView* outlineView_;
  QCheckBox* replaceWithoutPrompts_;
  QPushButton* importButton_;
};

}  // namespace qv::library_window
