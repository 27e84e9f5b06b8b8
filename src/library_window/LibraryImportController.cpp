/*
 * Turns files into import items and shows them as a tree of tickable rows. File dialogs and drops
 * lead to addWithFiles, which has the importer read each path into fileItems_; reloadOutline then
 * rebuilds the whole model from that list. The rows hold raw pointers into fileItems_, and a tick
 * is written straight through to its item, so the items and not the model carry the selection.
 * importSelected walks the items, passes the ticked ones to the importer and empties the list.
 * Code that changes fileItems_ must call reloadOutline directly afterwards, since the rows
 * otherwise point to released items.
 */
#include "library_window/LibraryImportController.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <system_error>
#include <variant>

#include "library_window/MessageBoxReplacePrompt.h"
#include "platform/StringTable.h"
#include "platform/TypeRegistry.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {
namespace {

using ui::toQString;

// The ImportItem a row shows (null for file rows); the items live in the page's fileItems.
constexpr int ItemRole = Qt::UserRole + 1;

// The pointer is stored as an integer in the row's data. A row without that data yields an invalid
// QVariant, which converts to 0 and so to null. The pointer does not keep the item alive.
ImportItem* itemOf(const QStandardItem& row) { return reinterpret_cast<ImportItem*>(row.data(ItemRole).value<quintptr>()); }

std::filesystem::path pathOf(const QString& file) { return std::filesystem::path(file.toStdString()); }

// "*.quorvane9library *.quorvane9cleaner ...": the extensions of the import kinds.
QString importFileFilter() {
  QStringList patterns;
  // Types without a registered extension are left out of the filter.
  for (const String& type : QVCleanerImporter::allowedImportFileTypes()) {
    if (auto extension = platform::TypeRegistry::preferredFilenameExtension(type))
      patterns << QStringLiteral("*.") + toQString(*extension);
  }
  // Two import types may share one extension, which should appear once in the filter.
  patterns.removeDuplicates();
  // Qt's file dialog takes the space-separated patterns inside the parentheses as the filter and
  // the text before them as its label.
  return QObject::tr("Cleaners and libraries (%1)").arg(patterns.join(QLatin1Char(' ')));
}

// The dialog is shown with open(), which returns at once, so it lives on the heap and deletes
// itself when it closes. Callers set the file mode and connect their handler before they open it.
QFileDialog* makeSheet(QWidget& page) {
  auto* dialog = new QFileDialog(page.window(), toQString(platform::localizedString(u"Import Cleaners & Libraries")));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setLabelText(QFileDialog::Accept, toQString(platform::localizedString(u"Review Items")));
  dialog->setLabelText(QFileDialog::LookIn, toQString(platform::localizedString(u"Select Files to Import.")));
  return dialog;
}

}  // namespace

// The widgets are created without a parent; adding them to the layouts installed on this page
// gives them one, and with it their owner. The model is parented to the page directly.
LibraryImportController::LibraryImportController(std::shared_ptr<MyLibrary> library,
                                                 std::shared_ptr<const TokenNameLookup> names, QWidget* parent)
    : QWidget(parent),
      importer_(std::move(library), std::move(names)),
      model_(new QStandardItemModel(this)),
      outlineView_(new QTreeView),
      replaceWithoutPrompts_(new QCheckBox(tr("Replace existing items without asking"))),
      importButton_(new QPushButton(tr("Import"))) {
  auto* title = new QLabel(toQString(platform::localizedString(u"Import")));
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  titleFont.setBold(true);
  title->setFont(titleFont);
  auto* hint = new QLabel(tr("Add cleaner and library files, or drop them here, then tick what to import."));
  hint->setWordWrap(true);

  outlineView_->setObjectName(QStringLiteral("outlineView"));
  outlineView_->setModel(model_);
  outlineView_->setHeaderHidden(true);
  outlineView_->setRootIsDecorated(false);
  // Stops the user from collapsing rows, while expandAll in reloadOutline still works.
  outlineView_->setItemsExpandable(false);
  // Every row stays expanded, so no row shows a disclosure control.
  outlineView_->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
  // Names cannot be edited in place; the check boxes still toggle, as they do not depend on edit
  // triggers.
  outlineView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  outlineView_->setAcceptDrops(false);  // drops go to the page
  setAcceptDrops(true);
  // The signal comes for a change of any data in a row, not just its tick, so selectionToggled
  // checks what it got.
  connect(model_, &QStandardItemModel::itemChanged, this, &LibraryImportController::selectionToggled);

  replaceWithoutPrompts_->setObjectName(QStringLiteral("replaceWithoutPrompts"));
  auto* chooseFiles = new QPushButton(tr("Add Files…"));
  auto* choosePackage = new QPushButton(tr("Add Library Package…"));
  connect(chooseFiles, &QPushButton::clicked, this, &LibraryImportController::selectFilesAction);
  connect(choosePackage, &QPushButton::clicked, this, &LibraryImportController::selectPackageAction);
  importButton_->setObjectName(QStringLiteral("importButton"));
  importButton_->setDefault(true);
  connect(importButton_, &QPushButton::clicked, this, &LibraryImportController::importSelected);

  auto* adding = new QHBoxLayout;
  adding->addWidget(chooseFiles);
  adding->addWidget(choosePackage);
  adding->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(replaceWithoutPrompts_);
  bottom->addStretch();
  bottom->addWidget(importButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->addWidget(title);
  layout->addWidget(hint);
  layout->addLayout(adding);
  layout->addWidget(outlineView_, 1);
  layout->addLayout(bottom);
  // Gives the empty model its two columns and starts with the import button disabled.
  reloadOutline();
}

LibraryImportController::~LibraryImportController() = default;

bool LibraryImportController::replaceWithoutPrompts() const { return replaceWithoutPrompts_->isChecked(); }
void LibraryImportController::setReplaceWithoutPrompts(bool on) { replaceWithoutPrompts_->setChecked(on); }

// Rows copy an item's name, tick and exists flag when they are built, so changes made to the items
// while the page was hidden show up only through this rebuild.
void LibraryImportController::showEvent(QShowEvent* event) {
  reloadOutline();
  QWidget::showEvent(event);
}

// The outline is rebuilt once, after the last file is read, rather than per file.
void LibraryImportController::addWithFiles(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) fileItems_.push_back(importer_.readFrom(file));
  reloadOutline();
}

// Walks the tree with an explicit stack, so what is pushed last comes out first. With files A and
// B, where B holds x (holding x1 and x2) and y, B is popped first and pushes x, y; the result is
// y, x, x2, x1, then the items of A.
std::vector<ImportItemPtr> LibraryImportController::allItems() const {
  using Node = std::variant<ImportFileContainerPtr, ImportItemPtr>;
  std::vector<Node> stack(fileItems_.begin(), fileItems_.end());
  std::vector<ImportItemPtr> items;
  while (!stack.empty()) {
    // The node is moved out before the pop, because the pushes below may reallocate the stack; the
    // references taken from it point into this local copy.
    Node node = std::move(stack.back());
    stack.pop_back();
    if (auto* file = std::get_if<ImportFileContainerPtr>(&node)) {
      for (const ImportItemPtr& child : (*file)->children()) stack.emplace_back(child);
    } else {
      const ImportItemPtr& item = std::get<ImportItemPtr>(node);
      for (const ImportItemPtr& child : item->children) stack.emplace_back(child);
      items.push_back(item);
    }
  }
  return items;
}

std::vector<ImportItemPtr> LibraryImportController::selectedItems() const {
  std::vector<ImportItemPtr> selected;
  for (const ImportItemPtr& item : allItems()) {
    // Each item is judged by its own flag: a ticked child is taken even when the item that holds
    // it is not selected.
    if (item->selected) selected.push_back(item);
  }
  return selected;
}

bool LibraryImportController::lists(const std::filesystem::path& file) const {
  return std::ranges::any_of(fileItems_, [&file](const ImportFileContainerPtr& listed) {
    std::error_code error;
    // The call to equivalent compares the files on disk and, given an error code, returns false
    // instead of throwing when it cannot. The comparison of normalized paths then still matches a
    // file that is gone, for example "/a/./b" with "/a/b".
    return std::filesystem::equivalent(listed->url, file, error) || listed->url.lexically_normal() == file.lexically_normal();
  });
}

void LibraryImportController::importSelected() {
  // The message box prompt is made at the first import that needs it, when window() gives the
  // window the page sits in by then, and is kept for later imports. A prompt set with
  // setReplacePrompt takes precedence even if the message box one exists.
  if (!prompt_ && !messageBoxPrompt_) messageBoxPrompt_ = std::make_unique<MessageBoxReplacePrompt>(window());
  importer_.importItems(selectedItems(), replaceWithoutPrompts(), prompt_ ? prompt_ : messageBoxPrompt_.get());
  clearContent();
}

void LibraryImportController::deleteFileItem(const ImportFileContainerPtr& file) {
  // Compares container pointers, not paths; a container that is not listed leaves the list and the
  // outline as they are.
  auto found = std::find(fileItems_.begin(), fileItems_.end(), file);
  if (found == fileItems_.end()) return;
  fileItems_.erase(found);
  reloadOutline();
}

void LibraryImportController::clearContent() {
  fileItems_.clear();
  reloadOutline();
}

void LibraryImportController::reloadOutline() {
  model_->clear();
  // Clearing the model also drops its columns, and the header modes set below need sections 0 and
  // 1 to exist.
  model_->setColumnCount(2);
  for (const ImportFileContainerPtr& file : fileItems_) {
    auto* fileRow = new QStandardItem(toQString(platform::localizedString(u"File: " + file->name)));
    fileRow->setToolTip(QString::fromStdString(file->url.string()));
    fileRow->setIcon(QIcon::fromTheme(QStringLiteral("text-x-generic")));
    QFont bold = fileRow->font();
    bold.setBold(true);
    fileRow->setFont(bold);
    auto* removeCell = new QStandardItem;
    // The row has to be in the model before setIndexWidget below, because a cell outside a model
    // has no valid index to attach the button to.
    model_->appendRow({fileRow, removeCell});
    appendRows(*fileRow, file->children());
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deleteFileItem"));
    remove->setIcon(QIcon::fromTheme(QStringLiteral("list-remove")));
    remove->setText(tr("Remove"));
    remove->setToolTip(tr("Remove this file from the list"));
    remove->setAutoRaise(true);
    // The handler holds its own reference to the container, so the container outlives its removal
    // from fileItems_ while the click is handled.
    connect(remove, &QToolButton::clicked, this, [this, file] { deleteFileItem(file); });
    outlineView_->setIndexWidget(removeCell->index(), remove);
  }
  // Expands just the rows present now, so it runs after the last one is appended.
  outlineView_->expandAll();
  outlineView_->header()->setStretchLastSection(false);
  outlineView_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  outlineView_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  // Depends on listed files, not on ticks: with a file listed and nothing ticked the button is
  // enabled and the import gets an empty selection.
  importButton_->setEnabled(!fileItems_.empty());
}

// Adds one level of rows and calls itself for what each item holds, so the outline nests as deep
// as the items do.
void LibraryImportController::appendRows(QStandardItem& parent, const std::vector<ImportItemPtr>& items) {
  for (const ImportItemPtr& item : items) {
    auto* row = new QStandardItem(toQString(item->name));
    row->setData(QVariant::fromValue(reinterpret_cast<quintptr>(item.get())), ItemRole);
    // A container gets no check box, only a dimmed name, so the user cannot change its selected
    // flag here.
    if (item->isContainer()) {
      row->setForeground(outlineView_->palette().color(QPalette::PlaceholderText));
    } else {
      row->setCheckable(true);
      // The row is not yet part of the model, so setting its state sends no itemChanged and does
      // not run selectionToggled.
      row->setCheckState(item->selected ? Qt::Checked : Qt::Unchecked);
      if (item->exists) row->setToolTip(tr("Your library holds this item: importing it replaces it."));
    }
    // The empty second cell keeps the row as wide as the file rows, which have their remove button
    // there.
    parent.appendRow({row, new QStandardItem});
    appendRows(*row, item->children);
  }
}

void LibraryImportController::selectionToggled(QStandardItem* row) {
  // File rows give a null item and container rows are not checkable, so neither changes a flag.
  if (ImportItem* item = row ? itemOf(*row) : nullptr; item && row->isCheckable())
    item->selected = row->checkState() == Qt::Checked;
}

std::vector<std::filesystem::path> LibraryImportController::fileListFrom(const QMimeData& data) {
  std::vector<std::filesystem::path> files;
  for (const QUrl& url : data.urls()) {
    // Web addresses and other non-local URLs are skipped; the rest keep their dropped order.
    if (!url.isLocalFile()) continue;
    const std::filesystem::path file = pathOf(url.toLocalFile());
    if (QVCleanerImporter::isValidWithFile(file)) files.push_back(file);
  }
  return files;
}

void LibraryImportController::dragEnterEvent(QDragEnterEvent* event) {
  // Left unaccepted, the drag sends this page no move or drop events.
  if (!fileListFrom(*event->mimeData()).empty()) event->acceptProposedAction();
}

void LibraryImportController::dragMoveEvent(QDragMoveEvent* event) {
  if (!fileListFrom(*event->mimeData()).empty()) event->acceptProposedAction();
}

void LibraryImportController::dropEvent(QDropEvent* event) {
  const auto files = fileListFrom(*event->mimeData());
  if (files.empty()) return;
  event->acceptProposedAction();
  addWithFiles(files);
}

void LibraryImportController::selectFilesAction() {
  QFileDialog* dialog = makeSheet(*this);
  dialog->setFileMode(QFileDialog::ExistingFiles);
  dialog->setNameFilter(importFileFilter());
  // With the page as context object the connection ends when the page is destroyed, so the
  // captured pointer is not used afterwards.
  connect(dialog, &QFileDialog::filesSelected, this, [this](const QStringList& chosen) {
    std::vector<std::filesystem::path> files;
    for (const QString& file : chosen) files.push_back(pathOf(file));
    addWithFiles(files);
  });
  dialog->open();
}

void LibraryImportController::selectPackageAction() {
  QFileDialog* dialog = makeSheet(*this);
  // A library package is a folder, which the file mode of the other dialog would open instead of
  // choosing.
  dialog->setFileMode(QFileDialog::Directory);
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& chosen) {
    // A plain folder holds no library; only the registered package kinds are read.
    if (QVCleanerImporter::isValidWithFile(pathOf(chosen))) addWithFiles({pathOf(chosen)});
  });
  dialog->open();
}

}  // namespace qv::library_window
