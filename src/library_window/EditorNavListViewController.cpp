/*
 * Connects the search field, the outline and the item menu with the data source and the
 * coordinator. Reloads and filter changes both run inside a model reset, after which the folders
 * are expanded and the row of `currentID_` is selected again. A new selection travels the other
 * way: `selectionChanged` records the id, has the coordinator show the item, stores the id in the
 * preferences and then runs a reload that was asked for meanwhile. The delete, duplicate and
 * rename commands act on `currentID_`, not on the view's selection.
 */
#include "library_window/EditorNavListViewController.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

#include "engine/QuorvaneEngine.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "library_window/EditorNavItemModel.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "ui_platform/AlertPresenter.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {

namespace {

QString localized(const char16_t* key) { return ui::toQString(platform::localizedString(key)); }

}  // namespace

EditorNavListViewController::EditorNavListViewController(EditorNavDataSource& dataSource, ui::AlertPresenter& alerts,
                                                         EditorNavListActions* coordinator, QWidget* parent)
    : QWidget(parent),
      dataSource_(dataSource),
      alerts_(alerts),
      coordinator_(coordinator),
      model_(new EditorNavItemModel(dataSource, this)),
      searchField_(new QLineEdit(this)),
      outlineView_(new QTreeView(this)),
      itemMenu_(new QMenu(this)) {
  setObjectName(QStringLiteral("EditorNavListViewController"));
  searchField_->setObjectName(QStringLiteral("searchField"));
  searchField_->setPlaceholderText(tr("Search"));
  searchField_->setClearButtonEnabled(true);
  outlineView_->setObjectName(QStringLiteral("outlineView"));
  outlineView_->setModel(model_);
  outlineView_->setHeaderHidden(true);
  outlineView_->setRootIsDecorated(false);
  outlineView_->setIndentation(12);
  outlineView_->setUniformRowHeights(true);
  outlineView_->setSelectionMode(QAbstractItemView::SingleSelection);
  outlineView_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
  outlineView_->setFrameShape(QFrame::NoFrame);
  outlineView_->setContextMenuPolicy(Qt::CustomContextMenu);
  outlineView_->setStyleSheet(QStringLiteral("QTreeView { background: transparent; } QTreeView::item { padding: 3px 2px; }"));
  // This stops the user from collapsing a folder; `expandAll` still works from code.
  outlineView_->setItemsExpandable(false);
  // A selected row keeps the active selection colour when the window is not key.
  QPalette palette = outlineView_->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::HighlightedText));
  outlineView_->setPalette(palette);

  itemMenu_->setObjectName(QStringLiteral("itemMenu"));
  itemMenu_->addAction(tr("New Cleaner"), this, &EditorNavListViewController::addCleaner);
  itemMenu_->addAction(tr("New Group"), this, &EditorNavListViewController::addGroup);
  itemMenu_->addSeparator();
  itemMenu_->addAction(tr("Rename"), this, &EditorNavListViewController::renameItem);
  itemMenu_->addAction(tr("Duplicate"), this, &EditorNavListViewController::duplicateItem);
  itemMenu_->addAction(tr("Export…"), this, &EditorNavListViewController::exportItem);
  itemMenu_->addSeparator();
  itemMenu_->addAction(tr("Delete…"), this, &EditorNavListViewController::removeItem);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(searchField_);
  layout->addWidget(outlineView_);

  // Must come before the first `reload` below, which selects this id. Without a stored value the
  // id is empty and `select` does nothing.
  currentID_ = QVPreferences::stringForKey(QVPrefKey::CCEditorCurrentID).value_or(String());
  // `setModel` gives the view a new selection model, so this connection has to follow it. It also
  // has to precede `reload`, or the first selection would not reach the coordinator.
  connect(outlineView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &EditorNavListViewController::selectionChanged);
  connect(outlineView_, &QWidget::customContextMenuRequested, this, &EditorNavListViewController::showContextMenu);
  // The rename waits until the editor is closed: it rebuilds the tree under it.
  connect(model_, &EditorNavItemModel::renameRequested, this, [this](const String& uuid, const QString& name) {
    // Only the uuid is captured, and the node is looked up when the timer fires, because a reload
    // in between replaces the nodes; if the item has gone by then, nothing is renamed. With `this`
    // as the timer's context, the call is dropped when the controller is destroyed first.
    QTimer::singleShot(0, this, [this, uuid, name] {
      if (const EditorNavNodePtr item = dataSource_.item(uuid); item && coordinator_)
        coordinator_->renameItem(*item, ui::fromQString(name));
    });
  });
  connect(searchField_, &QLineEdit::textChanged, this, &EditorNavListViewController::setFilterText);
  reload();
  groupsChanged_ = platform::NotificationCenter::defaultCenter().addObserver(
      String(GroupsChangedLocalNotification), [this](const platform::Notification&) { reload(); });
}

void EditorNavListViewController::reload() {
  // `showItem` is still running here, and a reset now would change the tree beneath the selection
  // being handled. Several requests during one selection change end in a single reload.
  if (inSelectionChange_) {
    reloadPending_ = true;
    return;
  }
  model_->reset([this] { dataSource_.reloadData(); });
  expandAll();
  // The reset cleared the selection, so selecting the current row counts as a change and
  // `showItem` runs again, this time with the new node.
  selectCurrent();
}

void EditorNavListViewController::setFilterText(const QString& text) {
  model_->reset([this, &text] {
    dataSource_.setFilterValue(ui::fromQString(text));
    dataSource_.applyFilter();
  });
  expandAll();
  // Filtering leaves `currentID_` alone when its row is hidden, so the item is selected again once
  // a later text lets it through.
  selectCurrent();
}

void EditorNavListViewController::expandAll() { outlineView_->expandAll(); }

void EditorNavListViewController::select(const String& id) {
  // `indexOf` also finds folders, but `item` never does, so this check refuses a folder's uuid as
  // well as an unknown one.
  if (id.empty() || !dataSource_.item(id)) return;
  const QModelIndex index = model_->indexOf(id);
  if (!index.isValid()) return;
  outlineView_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void EditorNavListViewController::selectionChanged() {
  const QModelIndexList rows = outlineView_->selectionModel()->selectedIndexes();
  // An empty selection keeps `currentID_` and the page as they are.
  if (!rows.isEmpty()) {
    // The shared pointer keeps the node alive while the coordinator works with it.
    if (const EditorNavNodePtr item = model_->node(rows.first())) {
      currentID_ = item->uuid();
      inSelectionChange_ = true;
      if (coordinator_) coordinator_->showItem(*item);
      inSelectionChange_ = false;
      QVPreferences::setString(currentID_, QVPrefKey::CCEditorCurrentID);
    }
  }
  // The flag is cleared before `reload` runs, since that reload selects a row and so enters this
  // method again; a flag still set would start one reload after another.
  if (std::exchange(reloadPending_, false)) reload();
}

QMenu* EditorNavListViewController::menuForIndex(const QModelIndex& index) const {
  const EditorNavNodePtr item = model_->node(index);
  if (!item || item->isFolder() || item->type() == EditorNavType::library) return nullptr;
  // The menu's commands work on `currentID_`, so a menu opened on a row that is not selected would
  // act on a different item.
  if (!outlineView_->selectionModel()->isSelected(index)) return nullptr;
  return itemMenu_;
}

void EditorNavListViewController::showContextMenu(const QPoint& position) {
  // The position is in viewport coordinates, which both `indexAt` and the mapping to the screen
  // expect. Empty space gives an invalid index and so no menu.
  if (QMenu* menu = menuForIndex(outlineView_->indexAt(position)))
    menu->popup(outlineView_->viewport()->mapToGlobal(position));
}

void EditorNavListViewController::addCleaner() {
  if (coordinator_) coordinator_->addNewCleaner();
}

void EditorNavListViewController::addGroup() {
  if (coordinator_) coordinator_->addNewGroup();
}

void EditorNavListViewController::removeItem() {
  const EditorNavNodePtr item = dataSource_.item(currentID_);
  if (!item || !dataSource_.canModifyItem(true, currentID_)) return;
  // Worked out while the item still has its place in the tree; after the deletion it has no
  // neighbours to look for.
  const String nextID = dataSource_.idAfterRemoving(currentID_);
  ui::Alert alert;
  alert.messageText = localized(u"Delete ") + ui::toQString(editorNavTypeSingularName(item->type()));
  alert.informativeText = localized(u"Are you sure you want to delete ") + QLatin1Char('"') + ui::toQString(item->name()) +
                          QLatin1Char('"') + QLatin1Char('?');
  alert.buttons = {localized(u"Delete"), localized(u"Cancel")};
  // The answer may arrive after the controller is gone, hence the guarded pointer. The callback
  // also holds `item` itself, so the node outlives any reload made while the question is open.
  QPointer<EditorNavListViewController> self(this);
  alerts_.present(alert, window(), [self, item, nextID](const ui::AlertAnswer& answer) {
    if (!self || answer.button != ui::AlertAnswer::FirstButtonReturn) return;
    if (self->coordinator_) self->coordinator_->deleteItem(*item);
    // Runs after the deletion, and changes nothing when the neighbour has no row, for example
    // because the filter hides it.
    self->select(nextID);
  });
}

void EditorNavListViewController::duplicateItem() {
  const EditorNavNodePtr item = dataSource_.item(currentID_);
  // The slot is public and can be called with any current id, so it checks for itself. Like
  // `removeItem`, it looks in the data source and therefore also works on an item the filter
  // hides.
  if (item && dataSource_.canModifyItem(false, currentID_) && coordinator_) coordinator_->duplicateItem(*item);
}

void EditorNavListViewController::renameItem() {
  const QModelIndex index = model_->indexOf(currentID_);
  // Editing needs a visible row, so a hidden item cannot be renamed here. Checking the flag first
  // avoids asking the view to edit a row that refuses it.
  if (index.isValid() && (model_->flags(index) & Qt::ItemIsEditable)) outlineView_->edit(index);
}

void EditorNavListViewController::exportItem() { platform::Log::out(std::string_view("Should export item here!")); }

}  // namespace qv::library_window
