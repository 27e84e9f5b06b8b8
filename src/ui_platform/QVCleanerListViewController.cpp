/*
 * Joins a group pop-up, a search field and a table of cleaners, and hands a chosen row to the
 * delegate or else to the front editor. group_ and the search text pass through filteredItems into
 * items_, and reloadItems makes one table row per entry in the same order, so a row number is also
 * an index into items_. Choosing a group, typing, toggling a star and a library notification all
 * end in reloadItems. Keyboard focus moves from the field to the table in eventFilter and back in
 * processCommand.
 */
#include "ui_platform/QVCleanerListViewController.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "client/SharedQuorvaneData2.h"
#include "library/GroupItem.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"
#include "ui_platform/ColorConversion.h"
#include "ui_platform/QtString.h"

namespace qv::ui {

namespace {

constexpr StringView DefaultGroupKey = u"AppDefaultGroup";
// Marks the entry that opens the library window. Items without this role read as false, so the
// entry is recognised whatever its translated text and even if a group has the same name.
constexpr int CustomizeRole = Qt::UserRole + 1;

QPixmap starPixmap(bool filled, const QColor& color) {
  QPixmap pixmap(16, 16);
  // A new pixmap's contents are undefined, so it has to be cleared before the glyph is drawn.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(color);
  QFont font = painter.font();
  font.setPixelSize(14);
  painter.setFont(font);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, filled ? QStringLiteral("★") : QStringLiteral("☆"));
  return pixmap;
}

// In the accent colour, and in the selection's text colour on a selected row.
QIcon starIcon(bool filled, const QPalette& palette) {
  QIcon icon(starPixmap(filled, palette.color(QPalette::Highlight)));
  icon.addPixmap(starPixmap(filled, palette.color(QPalette::HighlightedText)), QIcon::Selected);
  return icon;
}

// Entries count as the same cleaner when their tokens match, even if their names or descriptions
// differ.
bool sameToken(const GroupItem& a, const GroupItem& b) { return listToken(a) == listToken(b); }

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
QVCleanerListViewController::Destinations& defaultDestinations() {
  static QVCleanerListViewController::Destinations destinations;
  return destinations;
}

}  // namespace

void QVCleanerListViewController::setDefaultDestinations(Destinations destinations) {
  defaultDestinations() = std::move(destinations);
}

QVCleanerListViewController::QVCleanerListViewController(QVClient& client, QWidget* parent)
    : QWidget(parent),
      client_(client),
      groupPopup_(new QComboBox(this)),
      searchField_(new QLineEdit(this)),
      table_(new QVCleanerListTableView(this)),
      group_(client.groups().standardGroup()),
      frontEditor_(defaultDestinations().frontEditor),
      openLibraryWindow_(defaultDestinations().openLibraryWindow),
      clientInfoUpdated_(platform::NotificationCenter::defaultCenter(), String(ClientInfoUpdatedNotification)) {
  searchField_->setPlaceholderText(tr("Search"));
  searchField_->setClearButtonEnabled(true);
  // The filter sees keys before the line edit does, which lets Return, Down and Tab act on the
  // table while the field has the focus.
  searchField_->installEventFilter(this);
  table_->setCommandDelegate(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(groupPopup_);
  layout->addWidget(searchField_);
  layout->addWidget(table_, 1);

  // activated is sent only for a choice by the user, so the setCurrentIndex calls in
  // rebuildGroupPopup do not come back through chooseGroup.
  connect(groupPopup_, &QComboBox::activated, this, &QVCleanerListViewController::chooseGroup);
  connect(searchField_, &QLineEdit::textChanged, this, &QVCleanerListViewController::reloadItems);
  connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { emit doubleClicked(index.row()); });
  connect(table_, &QVCleanerListTableView::buttonClicked, this, &QVCleanerListViewController::applyRow);
  connect(table_, &QVCleanerListTableView::starClicked, this, &QVCleanerListViewController::toggleStar);
  connect(&clientInfoUpdated_, &ui::NotificationSignal::posted, this, &QVCleanerListViewController::refreshFromLibrary);

  // No delegate can be set yet, so the edit options are on; embedders switch them off.
  const String start = platform::UserDefaults::standard()->string(DefaultGroupKey);
  // A stored name that matches no group gives an empty optional as well, so both cases end at the
  // standard group.
  std::optional<Group> startGroup = start.empty() ? std::nullopt : client_.groups().groupNamed(start);
  setGroup(startGroup ? std::move(*startGroup) : client_.groups().standardGroup());
}

// An unknown name or id leaves the current group and the list as they were.
bool QVCleanerListViewController::selectGroup(const String& nameOrId) {
  std::optional<Group> found = client_.groups().groupNamed(nameOrId);
  if (!found) return false;
  setGroup(std::move(*found));
  return true;
}

void QVCleanerListViewController::setGroup(Group group) {
  group_ = std::move(group);
  // Stars go off with each change of group, so a caller that wants them has to turn them on after
  // this. A refresh from the library does not pass through here and keeps them.
  showStars_ = false;
  // Needs group_ assigned already, since the pop-up marks the entry that bears its name.
  rebuildGroupPopup();
  reloadItems();
}

String QVCleanerListViewController::currentGroupName() const { return group_.name(); }

int QVCleanerListViewController::selectedRow() const { return table_->selectedRow(); }

void QVCleanerListViewController::enableDoubleAction() {
  // The unique connection makes repeated calls harmless; a second plain one would apply the row
  // twice for each double click.
  connect(this, &QVCleanerListViewController::doubleClicked, this, &QVCleanerListViewController::applyRow,
          Qt::UniqueConnection);
}

void QVCleanerListViewController::rebuildGroupPopup() {
  // Keeps the pop-up from announcing index changes that come from the rebuilding and not from the
  // user.
  const QSignalBlocker quiet(groupPopup_);
  groupPopup_->clear();
  auto addGroups = [this](const std::vector<String>& names) {
    for (const String& name : names) {
      // A name of "-" in a list stands for a separator line; the call between the two group lists
      // below uses the same convention.
      if (name == u"-") {
        groupPopup_->insertSeparator(groupPopup_->count());
        continue;
      }
      groupPopup_->addItem(toQString(name));
      if (name == group_.name()) groupPopup_->setCurrentIndex(groupPopup_->count() - 1);
    }
  };
  groupPopup_->setCurrentIndex(-1);
  addGroups(client_.grouplist(static_cast<int64_t>(QVGroupType::builtin)));
  addGroups({u"-"});
  addGroups(client_.grouplist(static_cast<int64_t>(QVGroupType::user)));
  if (showEditOption_) {
    if (showUserGroups_) groupPopup_->insertSeparator(groupPopup_->count());
    // Cleaner List Customize Menu Item
    groupPopup_->addItem(toQString(platform::localizedString(u"Customize…")));
    groupPopup_->setItemData(groupPopup_->count() - 1, true, CustomizeRole);
  }
  if (groupPopup_->currentIndex() == -1) groupPopup_->setPlaceholderText(toQString(group_.name()));
}

void QVCleanerListViewController::chooseGroup(int index) {
  if (groupPopup_->itemData(index, CustomizeRole).toBool()) {
    rebuildGroupPopup();  // the pop-up keeps showing the current group
    if (openLibraryWindow_) openLibraryWindow_();
    return;
  }
  // The modifiers of the click that chose the item, read before anything else happens.
  const bool storesDefault = QApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier);
  selectGroup(fromQString(groupPopup_->itemText(index)));
  // Holding Control or Alt while choosing makes the group the one to start with. It stores the
  // name in group_, so it has to follow selectGroup.
  if (storesDefault) saveDefaultGroup();
}

void QVCleanerListViewController::saveDefaultGroup() {
  platform::UserDefaults::standard()->set(DefaultGroupKey, Value(group_.name()));
}

void QVCleanerListViewController::refreshFromLibrary() {
  // Looked up by id, so a renamed group is still found. If the library no longer has it, the last
  // known group stays on show.
  if (std::optional<Group> current = client_.groups().groupWithID(group_.uuid())) group_ = std::move(*current);
  rebuildGroupPopup();
  reloadItems();
}

void QVCleanerListViewController::focusSearchField() {
  searchField_->setFocus(Qt::OtherFocusReason);
  searchField_->selectAll();
}

// Lets Return in the search field apply the first match. Labels and separators are passed over:
// with a label in row 0 and cleaners in rows 1 and 2, row 1 is selected. An empty search selects
// nothing, and neither does one that finds no cleaner.
void QVCleanerListViewController::selectFirstFoundCleaner() {
  if (searchField_->text().isEmpty()) return;
  const auto found = std::find_if(items_.begin(), items_.end(),
                                  [](const GroupItem& row) { return row.type == GroupItem::ItemType::token; });
  if (found != items_.end()) table_->setCurrentRow(static_cast<int>(found - items_.begin()));
}

bool QVCleanerListViewController::isFavorite(const GroupItem& row) {
  const std::vector<GroupItem>& favorites = client_.groups().favoritesAndRecents().favoritesGroup.items();
  return std::any_of(favorites.begin(), favorites.end(), [&](const GroupItem& favorite) { return sameToken(favorite, row); });
}

// Rebuilds every row, so the selection and current row are lost; a caller that wants to keep its
// place has to note the row first, as toggleStar does.
void QVCleanerListViewController::reloadItems() {
  items_ = client_.groups().filteredItems(group_, fromQString(searchField_->text()), true);
  const QColor accent = palette().color(QPalette::Highlight);
  const QColor text = palette().color(QPalette::Text);
  QFont cleanerFont = font();
  cleanerFont.setPixelSize(14);
  table_->clear();
  for (const GroupItem& row : items_) {
    QStandardItem* item = &table_->appendRow(row.type);
    switch (row.type) {
      case GroupItem::ItemType::separator:
        break;
      case GroupItem::ItemType::label: {
        item->setText(toQString(row.name).toUpper());
        item->setForeground(accent);
        item->setToolTip(toQString(row.desc));
        break;
      }
      case GroupItem::ItemType::token:
        item->setText(toQString(row.name));
        item->setFont(cleanerFont);
        item->setForeground(row.colorTag == GroupItem::ItemColor::automatic ? text : ui::toQColor(colorOf(row.colorTag)));
        item->setToolTip(toQString(row.desc));
        // The icon is also what partAt looks for: a row without one has no star part and is a
        // button over its whole width.
        if (showStars_) item->setIcon(starIcon(row.starred || isFavorite(row), palette()));
        break;
    }
  }
  selectFirstFoundCleaner();
}

void QVCleanerListViewController::applyRow(int row) {
  // Covers the -1 that selectedRow gives when nothing is selected.
  if (row < 0 || static_cast<size_t>(row) >= items_.size()) {
    QApplication::beep();
    return;
  }
  // A copy, so that it stays valid if the calls below lead to a reload that replaces items_.
  const GroupItem chosen = items_[static_cast<size_t>(row)];
  String token = listToken(chosen);
  // A delegate takes the choice over completely: the editor is not touched, and the token is
  // passed on even when empty, whereas the editor gets the name in its place.
  if (delegate_ != nullptr) {
    delegate_->didChooseCleaner(token, chosen.name, chosen.desc);
    return;
  }
  if (token.empty()) token = chosen.name;
  CleanerTextTarget* editor = frontEditor_ ? frontEditor_() : nullptr;
  if (editor == nullptr) return;
  editor->applyCleaner(token);
  // Activates the window this list is in, after the editor has received the cleaner.
  window()->activateWindow();
}

void QVCleanerListViewController::toggleStar(int row) {
  if (row < 0 || static_cast<size_t>(row) >= items_.size()) return;
  // A reference into items_, so it must not be used after reloadItems below, which replaces them.
  const GroupItem& starred = items_[static_cast<size_t>(row)];
  Group& favorites = client_.groups().favoritesAndRecents().favoritesGroup;
  std::vector<GroupItem> entries = favorites.items();
  // Takes out every entry with the same token, so duplicates go together: A, B, A with A toggled
  // leaves B. Only when nothing was removed is the cleaner added, at the end.
  const auto kept = std::remove_if(entries.begin(), entries.end(), [&](const GroupItem& entry) { return sameToken(entry, starred); });
  if (kept == entries.end()) {
    entries.push_back(starred);
  } else {
    entries.erase(kept, entries.end());
  }
  favorites.setItems(std::move(entries));
  // Read before the reload, which clears the table. The place is restored by number, so if the
  // list has changed, the row now at that number is selected; setCurrentRow ignores -1 and numbers
  // past the end.
  const int current = table_->currentRow();
  reloadItems();
  table_->setCurrentRow(current);
}

bool QVCleanerListViewController::processCommand(QVCleanerListTableView& table, int command) {
  switch (command) {
    case upFromTop:
      // Up leaves the table only from the first row; elsewhere the false result lets the table
      // move up by itself. From the first row it does the same as cancel.
      if (table.currentRow() != 0) return false;
      [[fallthrough]];
    case cancel:
      table.clearSelection();
      searchField_->setFocus(Qt::OtherFocusReason);
      return true;
    case accept: {
      // Not handled here, so the key goes on to the table's own handling.
      if (ignoreReturnKey_) return false;
      // The row has to be applied before the selection is cleared, since afterwards selectedRow
      // would give -1.
      applyRow(selectedRow());
      table.clearSelection();
      return true;
    }
    default:
      return false;
  }
}

bool QVCleanerListViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == searchField_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Without a selected row, Return is left to the search field.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !ignoreReturnKey_ && selectedRow() != -1) {
      applyRow(selectedRow());
      return true;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Tab) {
      // A row that the search has selected is kept; otherwise the first row is taken, whatever its
      // kind, so that the arrow keys have a place to start.
      if (selectedRow() == -1 && table_->count() > 0) table_->setCurrentRow(0);
      table_->setFocus(Qt::TabFocusReason);
      // Stops the key here, so that Tab does not also move the focus on from the field.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void QVCleanerListViewController::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  groupPopup_->setVisible(showGroupPopup_);
  // A row left selected from an earlier showing is dropped, and the first match is selected again
  // if the field still holds a search.
  table_->clearSelection();
  selectFirstFoundCleaner();
  if (autoFocusOnSearch_) searchField_->setFocus(Qt::OtherFocusReason);
}

}  // namespace qv::ui
