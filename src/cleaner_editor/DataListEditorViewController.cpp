/*
 * Runs the sheet around one working list, batchList_, which is read from the atom at the start and
 * written back only by finishEditing. The slots and the table's callbacks change that list first
 * and then call model_->reload(), so the view follows the data. Search results are a snapshot:
 * findAll fills matches_, matchCursor_ picks the current one or is -1 for none, and showHighlights
 * passes both to the model. Later edits do not update the snapshot, which is why replacing goes
 * through replaceMatch and its check.
 */
#include "cleaner_editor/DataListEditorViewController.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "cleaner_editor/DataListHighlightDelegate.h"
#include "cleaner_editor/DataListSearchOptionsViewController.h"
#include "cleaner_editor/DataListTableModel.h"
#include "ui_platform/QtString.h"
#include "ui_platform/SaveEditing.h"

namespace qv::cleaner_editor {

using ui::fromQString;
using ui::toQString;

namespace {

constexpr int kDataColumnWidth = 160;
constexpr int kRowColumnWidth = 44;

}  // namespace

DataListEditorViewController::DataListEditorViewController(ActionAtomPtr atom, String startListName, QWidget* parent)
    : QDialog(parent), atom_(std::move(atom)), startListName_(std::move(startListName)) {
  setWindowTitle(tr("List Editor"));
  setWindowModality(Qt::WindowModal);
  // Section rows are kept because finishEditing writes the whole list back; rows dropped here
  // would be lost from the atom. Without an atom the sheet starts on a default list.
  if (atom_) batchList_ = storedCCBatchList(*atom_, CCBatchList::SectionRows::keep);
  // Must come before updateColumns, which divides by this number.
  batchList_.numberOfCols = clampedColumnCount(batchList_.numberOfCols);

  nameField_ = new QLineEdit;
  nameField_->setObjectName(QStringLiteral("listNameField"));
  if (atom_) setListName(atom_->stringParamWithKey(u"list_name"));
  columnsField_ = new QSpinBox;
  columnsField_->setObjectName(QStringLiteral("columnCount"));
  columnsField_->setRange(1, 4);
  // Set before the signal is connected: changeColumnCount ends in updateColumns, which uses
  // tableView_ and model_, and both are still null at this point.
  columnsField_->setValue(int(batchList_.numberOfCols));
  connect(columnsField_, &QSpinBox::valueChanged, this, &DataListEditorViewController::changeColumnCount);
  findButton_ = new QPushButton(tr("Find"));
  findButton_->setObjectName(QStringLiteral("findButton"));
  connect(findButton_, &QPushButton::clicked, this, &DataListEditorViewController::toggleFindbar);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(tr("List Name:")));
  top->addWidget(nameField_, 1);
  top->addSpacing(12);
  top->addWidget(new QLabel(tr("Columns:")));
  top->addWidget(columnsField_);
  top->addWidget(findButton_);

  searchOptions_ = new DataListSearchOptionsViewController(this);
  findBar_ = makeFindBar();
  findBar_->hide();

  model_ = new DataListTableModel(batchList_, this);
  tableView_ = new QVAdvancedTableView;
  tableView_->setObjectName(QStringLiteral("tableView"));
  tableView_->setModel(model_);
  tableView_->setTsDelegate(this);
  // A view does not take ownership of its item delegate, so the table is made the delegate's
  // parent to have it deleted.
  tableView_->setItemDelegate(new DataListHighlightDelegate(tableView_));
  tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tableView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tableView_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
  tableView_->setDragEnabled(true);
  tableView_->setAcceptDrops(true);
  tableView_->setDropIndicatorShown(true);
  tableView_->setDragDropMode(QAbstractItemView::DragDrop);
  tableView_->setDefaultDropAction(Qt::MoveAction);
  tableView_->setAlternatingRowColors(true);
  tableView_->verticalHeader()->hide();
  tableView_->horizontalHeader()->setStretchLastSection(true);
  tableView_->setColumnWidth(0, kRowColumnWidth);
  for (int column = 1; column <= 4; ++column) tableView_->setColumnWidth(column, kDataColumnWidth);
  // Has to follow setModel, which gives the view a new selection model. The lambda reads
  // removeButton_ when the signal arrives, so it may be connected before the button is created
  // below.
  connect(tableView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { removeButton_->setEnabled(canRemove()); });
  connect(model_, &DataListTableModel::rowsDropped, this, [this](int row, int count) { reloadAndSelect(row, count); });
  // A model reset clears the selection without emitting selectionChanged, so the button needs this
  // second trigger.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { removeButton_->setEnabled(canRemove()); });

  auto* addButton = new QPushButton(tr("Add Row"));
  auto* addGroupButton = new QPushButton(tr("Add Section"));
  removeButton_ = new QPushButton(tr("Remove"));
  removeButton_->setEnabled(false);
  connect(addButton, &QPushButton::clicked, this, &DataListEditorViewController::add);
  connect(addGroupButton, &QPushButton::clicked, this, &DataListEditorViewController::addGroup);
  connect(removeButton_, &QPushButton::clicked, this, &DataListEditorViewController::deleteSelectedRows);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
  QPushButton* done = buttons->addButton(tr("Done"), QDialogButtonBox::AcceptRole);
  done->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &DataListEditorViewController::finishEditing);
  connect(buttons, &QDialogButtonBox::rejected, this, &DataListEditorViewController::cancelEditing);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(addButton);
  bottom->addWidget(addGroupButton);
  bottom->addWidget(removeButton_);
  bottom->addStretch();
  bottom->addWidget(buttons);

  // What a row means is not visible in the table itself.
  auto* formatHint = new QLabel(
      tr("Each row is one entry: the actions that use the list see its columns A to D as the variables "
         "$v{A} to $v{D} (a Find and Replace over the list finds $v{A} and puts $v{B} in its place). "
         "Paste tab-separated lines to add rows."));
  formatHint->setObjectName(QStringLiteral("formatHint"));
  formatHint->setWordWrap(true);
  formatHint->setForegroundRole(QPalette::PlaceholderText);
  formatHint->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // The widgets above were created without a parent; adding them to the dialog's layout makes them
  // its children, which also settles who deletes them.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(findBar_);
  layout->addWidget(tableView_, 1);
  layout->addWidget(formatHint);
  layout->addLayout(bottom);
  // Comes last because it needs the table and the model, and it applies the stored column count to
  // the view for the first time.
  updateColumns();
}

DataListEditorViewController::~DataListEditorViewController() = default;

QWidget* DataListEditorViewController::makeFindBar() {
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("findBar"));
  searchField_ = new QLineEdit;
  searchField_->setObjectName(QStringLiteral("searchField"));
  searchField_->setPlaceholderText(tr("Find"));
  searchField_->setClearButtonEnabled(true);
  replaceField_ = new QLineEdit;
  replaceField_->setObjectName(QStringLiteral("replaceField"));
  replaceField_->setPlaceholderText(tr("Replace"));
  optionsButton_ = new QToolButton;
  optionsButton_->setObjectName(QStringLiteral("optionsButton"));
  optionsButton_->setText(tr("Options"));
  auto* previous = new QToolButton;
  previous->setArrowType(Qt::LeftArrow);
  previous->setToolTip(tr("Previous"));
  auto* next = new QToolButton;
  next->setArrowType(Qt::RightArrow);
  next->setToolTip(tr("Next"));
  auto* replace = new QPushButton(tr("Replace"));
  auto* replaceAllButton = new QPushButton(tr("Replace All"));
  // Push buttons in a dialog are auto-default, and Return typed in a field can then press one.
  // With this off for both, Return in the search field cannot start a replacement.
  replace->setAutoDefault(false);
  replaceAllButton->setAutoDefault(false);
  connect(searchField_, &QLineEdit::returnPressed, this, &DataListEditorViewController::findAll);
  connect(optionsButton_, &QToolButton::clicked, this, &DataListEditorViewController::selectOptions);
  connect(previous, &QToolButton::clicked, this, &DataListEditorViewController::prevFind);
  connect(next, &QToolButton::clicked, this, &DataListEditorViewController::nextFind);
  connect(replace, &QPushButton::clicked, this, &DataListEditorViewController::replaceFind);
  connect(replaceAllButton, &QPushButton::clicked, this, &DataListEditorViewController::replaceAll);

  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(searchField_, 1);
  layout->addWidget(optionsButton_);
  layout->addWidget(previous);
  layout->addWidget(next);
  layout->addWidget(replaceField_, 1);
  layout->addWidget(replace);
  layout->addWidget(replaceAllButton);
  return bar;
}

String DataListEditorViewController::listName() const { return fromQString(nameField_->text()); }

void DataListEditorViewController::setListName(const String& name) { nameField_->setText(toQString(name)); }

bool DataListEditorViewController::canRemove() const { return !tableView_->selectedRows().empty(); }

// Asks for the bar's own hidden flag; isVisible() would also answer false while the dialog itself
// is not on screen.
bool DataListEditorViewController::isFindBarVisible() const { return !findBar_->isHidden(); }

// Setting the text starts no search: findAll runs on Return in the field or by a direct call.
void DataListEditorViewController::setSearchText(const QString& text) { searchField_->setText(text); }

void DataListEditorViewController::setReplaceText(const QString& text) { replaceField_->setText(text); }

// Reloads the table and then selects `count` rows from `row`, in that order because a selection
// made earlier would not survive a model reset. Rows beyond the end of the list are left out.
void DataListEditorViewController::reloadAndSelect(int64_t row, int64_t count) {
  model_->reload();
  tableView_->clearSelection();
  for (int64_t selected = row; selected < row + count && selected < batchList_.count(); ++selected)
    tableView_->selectionModel()->select(model_->index(int(selected), 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // NoUpdate moves the current cell without touching the rows selected above. Column 1 is the
  // first data column, since column 0 holds the row number.
  if (row >= 0 && row < batchList_.count())
    tableView_->selectionModel()->setCurrentIndex(model_->index(int(row), 1), QItemSelectionModel::NoUpdate);
  removeButton_->setEnabled(canRemove());
}

void DataListEditorViewController::add() {
  batchList_.list.emplace_back();
  reloadAndSelect(batchList_.count() - 1);
}

void DataListEditorViewController::addGroup() {
  batchList_.list.push_back(CCListItem::groupItem());
  reloadAndSelect(batchList_.count() - 1);
}

void DataListEditorViewController::deleteSelectedRows() {
  // Comes before the selection is read and the rows are removed: an edit committed afterwards
  // could meet rows that have shifted or gone.
  ui::saveEditing(*this);
  deleteRowIndexes(tableView_->selectedRows());
}

void DataListEditorViewController::changeColumnCount(int count) {
  batchList_.numberOfCols = clampedColumnCount(count);
  // setValue emits valueChanged and so enters this method again, now with the clamped count. The
  // values are then equal, which ends the recursion. A call with 7 while the box shows 2 sets it
  // to 4 and nests once.
  if (columnsField_->value() != batchList_.numberOfCols) columnsField_->setValue(int(batchList_.numberOfCols));
  updateColumns();
}

// Hides the data columns above the count and shares the total width evenly among those shown. A
// hidden column reports width 0 and is counted at the minimum of 80. With two columns shown at 160
// and two hidden, the sum is 480 and the width becomes 240. Hidden columns get the new width too,
// ready for when they are shown again.
void DataListEditorViewController::updateColumns() {
  const int64_t shown = batchList_.numberOfCols;
  int sum = 0;
  for (int column = 1; column <= 4; ++column) {
    tableView_->setColumnHidden(column, column > shown);
    sum += std::max(tableView_->columnWidth(column), kDataColumnWidth / 2);
  }
  const int width = int(std::lround(double(sum) / double(shown)));
  for (int column = 1; column <= 4; ++column) tableView_->setColumnWidth(column, width);
  model_->reload();
}

void DataListEditorViewController::toggleFindbar() {
  const bool show = findBar_->isHidden();
  findBar_->setVisible(show);
  findButton_->setText(show ? tr("Done") : tr("Find"));
  if (show) {
    searchField_->setFocus();
  } else {
    // Closing the bar drops the results and their marks, while the search text stays in its field.
    // Opening the bar again shows no marks until the next findAll.
    matches_.clear();
    matchCursor_ = -1;
    model_->setHighlights({}, -1);
  }
}

void DataListEditorViewController::selectOptions() { searchOptions_->showRelativeTo(*optionsButton_); }

void DataListEditorViewController::showHighlights() {
  model_->setHighlights(matches_, matchCursor_);
  if (matchCursor_ >= 0 && matchCursor_ < int64_t(matches_.size())) {
    const DataListMatch& match = matches_[size_t(matchCursor_)];
    // Matches count data columns from 0 and the table has the row number in front, hence the + 1:
    // a match in column 0 scrolls to table column 1.
    tableView_->scrollTo(model_->index(int(match.row), int(match.col + 1)));
  }
}

void DataListEditorViewController::findAll() {
  matches_ = findMatches(batchList_, fromQString(searchField_->text()), searchOptions_->options());
  // No match is current after a search; nextFind then goes to the first one and prevFind to the
  // last.
  matchCursor_ = -1;
  showHighlights();
}

void DataListEditorViewController::nextFind() {
  if (matches_.empty()) return;
  // With 3 matches the cursor goes from -1 to 0 and from 2 back to 0.
  matchCursor_ = matchCursor_ + 1 >= int64_t(matches_.size()) ? 0 : matchCursor_ + 1;
  showHighlights();
}

void DataListEditorViewController::prevFind() {
  if (matches_.empty()) return;
  // Both -1 and 0 lead to the last match, so with 3 matches either one gives 2.
  matchCursor_ = matchCursor_ <= 0 ? int64_t(matches_.size()) - 1 : matchCursor_ - 1;
  showHighlights();
}

// Replaces the current match, searches again and moves on to the next matching cell. If the search
// text was changed since the last search, replaceMatch may refuse the old match, but the new
// search and the move still take place.
void DataListEditorViewController::replaceFind() {
  if (matchCursor_ < 0 || matchCursor_ >= int64_t(matches_.size())) return;
  // A copy, because findAll below assigns matches_ anew and a reference into it would dangle.
  const DataListMatch current = matches_[size_t(matchCursor_)];
  replaceMatch(batchList_, current, fromQString(searchField_->text()), fromQString(replaceField_->text()),
               searchOptions_->options().matchCase, false);
  model_->reload();
  findAll();
  // Continues after the replaced cell even if that cell matches again, so a replacement that
  // contains the search text does not hold the cursor in place. After the last match the cursor
  // becomes -1 instead of wrapping.
  matchCursor_ = firstMatchAfter(matches_, current.row, current.col).value_or(-1);
  showHighlights();
}

void DataListEditorViewController::replaceAll() {
  const String search = fromQString(searchField_->text());
  const String replacement = fromQString(replaceField_->text());
  const bool matchCase = searchOptions_->options().matchCase;
  // matches_ has at most one entry per cell, the first occurrence, so wholeCell is needed to reach
  // the others, and each cell is rewritten at most once.
  for (const DataListMatch& match : matches_) replaceMatch(batchList_, match, search, replacement, matchCase, true);
  model_->reload();
}

void DataListEditorViewController::finishEditing() {
  // Runs before the list is turned into a dictionary; an edit committed later would miss the atom.
  ui::saveEditing(*this);
  if (atom_) {
    atom_->setParamValue(Value(batchList_.dictionary()), u"batchlist");
    atom_->setParamValue(Value(listName()), u"list_name");
  }
  accept();
}

void DataListEditorViewController::cancelEditing() {
  setListName(startListName_);
  reject();
}

// rowsText ends the row with a line feed, which is cut off here: "a", "b" and two empty columns
// give "a", TAB, "b", TAB, TAB. A row outside the list gives an empty text, and the test keeps
// size() - 1 from wrapping around.
String DataListEditorViewController::stringValueForRow(int64_t row) {
  const String text = rowsText(batchList_, {row});
  return text.empty() ? text : text.substr(0, text.size() - 1);
}

void DataListEditorViewController::insertStringArray(const std::vector<String>& lines, int64_t beforeRow) {
  String text;
  for (const String& line : lines) text += line + u'\n';
  std::vector<CCListItem> rows = rowsFromText(text);
  if (rows.empty()) return;
  // A negative position or one past the end means append. In a list of 3 rows, beforeRow 5 becomes
  // 3, and two inserted rows end up selected as rows 3 and 4.
  const int64_t at = beforeRow < 0 || beforeRow > batchList_.count() ? batchList_.count() : beforeRow;
  batchList_.list.insert(batchList_.list.begin() + at, std::make_move_iterator(rows.begin()),
                         std::make_move_iterator(rows.end()));
  // Moving the elements out leaves the vector's size unchanged, so it still gives the number of
  // inserted rows.
  reloadAndSelect(at, int64_t(rows.size()));
}

void DataListEditorViewController::deleteRowIndexes(const std::set<int64_t>& rows) {
  // With nothing to delete, the reload is skipped too, so the table is not rebuilt for no change.
  if (rows.empty()) return;
  batchList_.removeObjectsAtIndexes(rows);
  model_->reload();
}

}  // namespace qv::cleaner_editor
