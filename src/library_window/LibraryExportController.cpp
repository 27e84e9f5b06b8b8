/*
 * Shows a filterable table of library rows and exports the chosen ones in two ways: the button
 * hands them to the coordinator, and a drag writes cleaner files to disk and offers their URLs.
 * Editing the filter or showing the page leads to refresh(), which asks dataSource_ for rows,
 * stores them in filteredItems_ and resets the model. Table rows are indexes into filteredItems_,
 * so a change there must be followed by a reset. The coordinator is held weakly and locked at each
 * use; once it is gone, both kinds of export yield nothing.
 */
#include "library_window/LibraryExportController.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "library/MyLibraryExportCoordinator.h"
#include "library_window/FileDialogExportDestination.h"
#include "platform/CaseMapping.h"
#include "platform/FileIO.h"
#include "platform/SafeFileName.h"
#include "platform/StringTable.h"
#include "platform/TypeRegistry.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {

// The table's rows: the page's filteredItems, headers bold and upper case; cleaner rows drag.
class LibraryPageRowModel : public QAbstractListModel {
 public:
  explicit LibraryPageRowModel(LibraryExportController& page) : QAbstractListModel(&page), page_(page) {}

  // The model holds no rows itself, so it has nothing to change between the two calls; the reset
  // makes the view read filteredItems_ afresh and drops the old selection.
  void reload() {
    beginResetModel();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : int(page_.filteredItems().size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount({})) return {};
    const LibraryPageRow& row = page_.filteredItems()[size_t(index.row())];
    switch (role) {
      case Qt::DisplayRole:
        // Upper case is for display alone; the item keeps its name as it is.
        return ui::toQString(row.isFolder ? platform::uppercase(row.item.name) : row.item.name);
      case Qt::ToolTipRole:
        if (row.isFolder) return {};
        return ui::toQString(row.item.name);
      case Qt::FontRole:
        if (row.isFolder) {
          QFont font;
          font.setBold(true);
          // The header size follows the default font: 10 points become 8.5.
          font.setPointSizeF(font.pointSizeF() * 0.85);
          return font;
        }
        return {};
      case Qt::ForegroundRole:
        if (row.isFolder) return page_.palette().color(QPalette::PlaceholderText);
        return {};
      default: return {};
    }
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid() || index.row() >= rowCount({})) return Qt::NoItemFlags;
    const LibraryPageRow& row = page_.filteredItems()[size_t(index.row())];
    // Headers stay enabled so that they are not drawn greyed out, but they can be neither selected
    // nor dragged.
    if (row.isFolder) return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Groups can be selected for the button's export but not dragged, which matches dragData,
    // where rows that are not cleaners are skipped.
    if (row.item.type == EditorNavType::cleaner) flags |= Qt::ItemIsDragEnabled;
    return flags;
  }

  QStringList mimeTypes() const override { return {QStringLiteral("text/uri-list")}; }
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

  // The view passes indexes in no promised order, so rows are sorted and repeats removed: 4, 2, 4
  // becomes 2, 4. Each row thus gives at most one file, in table order.
  QMimeData* mimeData(const QModelIndexList& indexes) const override {
    std::vector<int> rows;
    for (const QModelIndex& index : indexes) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return page_.dragData(rows);
  }

 private:
  LibraryExportController& page_;
};

LibraryExportController::LibraryExportController(QWidget* parent)
    : QWidget(parent),
      titleLabel_(new QLabel(ui::toQString(platform::localizedString(u"Export")))),
      searchField_(new QLineEdit),
      tableView_(new QTableView),
      model_(new LibraryPageRowModel(*this)),
      exportLibraryButton_(new QCheckBox(tr("Export as one library file"))),
      exportButton_(new QPushButton(tr("Export…"))) {
  QFont titleFont = titleLabel_->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  titleFont.setBold(true);
  titleLabel_->setFont(titleFont);
  auto* hint = new QLabel(tr("Choose the groups and cleaners to export, or drag cleaners to a folder."));
  hint->setObjectName(QStringLiteral("hint"));
  hint->setWordWrap(true);

  searchField_->setObjectName(QStringLiteral("searchField"));
  searchField_->setPlaceholderText(tr("Search"));
  searchField_->setClearButtonEnabled(true);
  // textEdited is not emitted by setText, so refresh() can write the field without calling
  // setFilter again.
  connect(searchField_, &QLineEdit::textEdited, this, &LibraryExportController::setFilter);

  tableView_->setObjectName(QStringLiteral("tableView"));
  tableView_->setModel(model_);
  tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tableView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tableView_->setDragEnabled(true);
  tableView_->setDragDropMode(QAbstractItemView::DragOnly);
  tableView_->setDefaultDropAction(Qt::CopyAction);
  tableView_->setShowGrid(false);
  tableView_->horizontalHeader()->hide();
  tableView_->horizontalHeader()->setStretchLastSection(true);
  tableView_->verticalHeader()->hide();
  tableView_->verticalHeader()->setDefaultSectionSize(tableView_->fontMetrics().height() + 10);
  connect(tableView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &LibraryExportController::updateButtons);
  // A reset clears the selection without emitting selectionChanged, so the button would otherwise
  // stay enabled with nothing selected. This connection is made after setModel, so the selection
  // model has handled the reset before updateButtons asks it.
  connect(model_, &QAbstractItemModel::modelReset, this, &LibraryExportController::updateButtons);

  exportLibraryButton_->setObjectName(QStringLiteral("exportLibraryButton"));
  exportButton_->setObjectName(QStringLiteral("exportButton"));
  exportButton_->setDefault(true);
  connect(exportButton_, &QPushButton::clicked, this, &LibraryExportController::exportSelection);

  // This layout has no parent yet; addLayout below attaches it and makes its widgets children of
  // the page.
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(exportLibraryButton_);
  bottom->addStretch();
  bottom->addWidget(exportButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->addWidget(titleLabel_);
  layout->addWidget(hint);
  layout->addWidget(searchField_);
  layout->addWidget(tableView_, 1);
  layout->addLayout(bottom);
  updateButtons();
}

// The coordinator holds a plain pointer to dialogs_, which this page owns, and may outlive the
// page. The pointer is withdrawn here, before the members are destroyed.
LibraryExportController::~LibraryExportController() {
  if (auto coordinator = coordinator_.lock()) coordinator->setDestination(nullptr);
}

// The previous coordinator is released before the new one is connected, so passing the same one
// again still ends with the destination set. An expired or empty pointer just disconnects. The
// dialogs object is made on first need and reused for later coordinators.
void LibraryExportController::setCoordinator(std::weak_ptr<qv::MyLibraryExportCoordinator> coordinator) {
  if (auto previous = coordinator_.lock()) previous->setDestination(nullptr);
  coordinator_ = std::move(coordinator);
  if (auto current = coordinator_.lock()) {
    if (!dialogs_) dialogs_ = std::make_unique<FileDialogExportDestination>(*this);
    current->setDestination(dialogs_.get());
  }
}

QAbstractButton& LibraryExportController::exportLibraryButton() const { return *exportLibraryButton_; }
bool LibraryExportController::exportAsLibrary() const { return exportLibraryButton_->isChecked(); }
void LibraryExportController::setExportAsLibrary(bool on) { exportLibraryButton_->setChecked(on); }

// The rows are fetched again at each showing, with the last filter kept, so library changes made
// while the page was hidden appear.
void LibraryExportController::showEvent(QShowEvent* event) {
  refresh();
  QWidget::showEvent(event);
}

void LibraryExportController::refresh() {
  searchField_->setText(ui::toQString(lastFilter_));
  // The rows must be replaced before the reset, since the view reads them through the model during
  // and after it. Without a data source the table is empty.
  filteredItems_ = dataSource_ ? dataSource_(lastFilter_) : std::vector<LibraryPageRow>{};
  model_->reload();
}

void LibraryExportController::setFilter(const QString& text) {
  lastFilter_ = ui::fromQString(text);
  refresh();
}

std::vector<int> LibraryExportController::selectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : tableView_->selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model returns rows in no promised order; sorting makes the export follow the
  // table.
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<EditorNavItem> LibraryExportController::selectedItems() const {
  std::vector<EditorNavItem> items;
  for (int row : selectedRows()) {
    if (row >= 0 && size_t(row) < filteredItems_.size()) items.push_back(filteredItems_[size_t(row)].item);
  }
  return items;
}

void LibraryExportController::updateButtons() { exportButton_->setEnabled(tableView_->selectionModel()->hasSelection()); }

// Rows out of range and headers are dropped, so the result may be shorter than the input and must
// not be matched to it by position.
std::vector<ExportInfo> LibraryExportController::exportInfos(const std::vector<int>& rows) const {
  auto coordinator = coordinator_.lock();
  if (!coordinator) return {};
  std::vector<EditorNavItem> items;
  for (int row : rows) {
    // Section headers are no library items.
    if (row >= 0 && size_t(row) < filteredItems_.size() && !filteredItems_[size_t(row)].isFolder)
      items.push_back(filteredItems_[size_t(row)].item);
  }
  return coordinator->exportInfos(items);
}

void LibraryExportController::exportSelection() {
  auto coordinator = coordinator_.lock();
  if (!coordinator) return;
  coordinator->exportItems(exportInfos(selectedRows()), exportAsLibrary());
}

// Writes the files when the drag starts, before it is known whether they will be dropped. A row
// that fails at any step is skipped and the others go on: of three cleaners with one failing, two
// are offered. Null is returned when no file was written, and the view then starts no drag.
QMimeData* LibraryExportController::dragData(const std::vector<int>& rows) {
  if (!dragFolder_.isValid()) return nullptr;
  // Looked up once for all rows; a type without a known extension gives an empty one.
  const String extension = platform::TypeRegistry::preferredFilenameExtension(rawValue(ImportFileUTI::v9cleaner)).value_or(u"");
  QList<QUrl> files;
  for (int row : rows) {
    if (row < 0 || size_t(row) >= filteredItems_.size() || filteredItems_[size_t(row)].item.type != EditorNavType::cleaner)
      continue;
    // Asking for one row at a time ties infos.front() to this row, even when other rows give no
    // result.
    const std::vector<ExportInfo> infos = exportInfos({row});
    if (infos.empty()) continue;
    const auto data = cleanerFileData(infos.front());
    if (!data) continue;
    // A folder per file: two cleaners of one name are two files.
    const std::filesystem::path folder = std::filesystem::path(dragFolder_.path().toStdString()) / std::to_string(++dragCount_);
    // dragCount_ is a member that is not reset here, so folder numbers go on across drags: after a
    // drag that used 1 and 2, the next begins at 3 and leaves the earlier files alone. The number
    // is used up even if a later step fails.
    std::error_code error;
    // With an error code, a failure to create the folder is reported there instead of being
    // thrown, and costs this row alone.
    std::filesystem::create_directories(folder, error);
    if (error) continue;
    const std::filesystem::path file =
        folder / platform::safeFileName(infos.front().name, toUtf8(extension), platform::localizedString(u"Untitled"));
    // A result that tests true means the write failed, so the URL is added just for a file that
    // was written.
    if (platform::writeFileAtomically(file, *data)) continue;
    files.append(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  }
  if (files.isEmpty()) return nullptr;
  // The caller takes ownership of this object; in a drag that is the view, which passes it on to
  // Qt's drag object.
  auto* mime = new QMimeData;
  mime->setUrls(files);
  return mime;
}

}  // namespace qv::library_window
