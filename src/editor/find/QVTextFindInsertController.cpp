/*
 * Lets the user pick an element by category, previews its text and inserts it into the delegate's
 * editor. Choosing a category refills the active list and the table, then chooses a row; choosing
 * a row or changing an option ends in a fresh sample text. Widget signals and outside callers
 * enter through the same setters, which store the value first and then update the widget with its
 * signals blocked. The table's rows and the active list share one numbering, on which the selected
 * index depends. Insertion works from this stored state and not from the widgets.
 */
#include "editor/find/QVTextFindInsertController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "editor/findfield/QVTextField.h"
#include "platform/Log.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

namespace {

constexpr int SeparatorRowHeight = 12;
constexpr int RowHeight = 25;

QString qs(StringView text) { return ui::toQString(text); }

}  // namespace

QVTextFindInsertController::QVTextFindInsertController(QVTextFindInsertData data, QWidget* parent)
    : QFrame(parent), data_(std::move(data)) {
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(8);

  categoryPopup_ = new QComboBox;
  layout->addWidget(categoryPopup_);

  propertyOptions_ = new QWidget;
  auto* optionsLayout = new QHBoxLayout(propertyOptions_);
  optionsLayout->setContentsMargins(0, 0, 0, 0);
  negateBox_ = new QCheckBox(tr("Not"));
  longNamesBox_ = new QCheckBox(tr("Long names"));
  optionsLayout->addWidget(negateBox_);
  optionsLayout->addWidget(longNamesBox_);
  optionsLayout->addStretch();
  layout->addWidget(propertyOptions_);

  tableView_ = new QListWidget;
  tableView_->setSelectionMode(QAbstractItemView::SingleSelection);
  tableView_->setUniformItemSizes(false);
  layout->addWidget(tableView_, 1);

  countOptionsView_ = new QWidget;
  auto* countLayout = new QHBoxLayout(countOptionsView_);
  countLayout->setContentsMargins(0, 0, 0, 0);
  countTypePopup_ = new QComboBox;
  // The position in this list is the count type itself, and updateOptionsSettings tests those
  // numbers, so the order must not change alone.
  countTypePopup_->addItems({tr("Once"), tr("Zero or more"), tr("One or more"), tr("Exactly"), tr("At least"),
                             tr("Between")});
  minCountField_ = new QSpinBox;
  maxCountField_ = new QSpinBox;
  for (QSpinBox* field : {minCountField_, maxCountField_}) field->setRange(0, 9999);
  toLabel_ = new QLabel(tr("and"));
  captureBox_ = new QCheckBox(tr("Capture"));
  countLayout->addWidget(countTypePopup_);
  countLayout->addWidget(minCountField_);
  countLayout->addWidget(toLabel_);
  countLayout->addWidget(maxCountField_);
  countLayout->addStretch();
  countLayout->addWidget(captureBox_);
  layout->addWidget(countOptionsView_);

  auto* bottom = new QHBoxLayout;
  sampleLabel_ = new QLabel;
  sampleLabel_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  sampleLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  insertButton_ = new QPushButton(tr("Insert"));
  insertButton_->setDefault(true);
  bottom->addWidget(sampleLabel_, 1);
  bottom->addWidget(insertButton_);
  layout->addLayout(bottom);

  // `activated` fires only on a user's choice, so filling or setting the popup in code doesn't
  // change the category.
  connect(categoryPopup_, &QComboBox::activated, this,
          [this](int index) { selectWithCategory(categoryPopup_->itemData(index).toString()); });
  connect(negateBox_, &QCheckBox::toggled, this, &QVTextFindInsertController::setNegate);
  connect(longNamesBox_, &QCheckBox::toggled, this, &QVTextFindInsertController::setUseLongNames);
  connect(captureBox_, &QCheckBox::toggled, this, &QVTextFindInsertController::setCapture);
  connect(countTypePopup_, &QComboBox::currentIndexChanged, this, &QVTextFindInsertController::setCountType);
  connect(minCountField_, &QSpinBox::valueChanged, this, &QVTextFindInsertController::setCountMin);
  connect(maxCountField_, &QSpinBox::valueChanged, this, &QVTextFindInsertController::setCountMax);
  // The row is -1 when the list has no current row, which is no choice.
  connect(tableView_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) chooseItem(row);
  });
  connect(tableView_, &QListWidget::itemDoubleClicked, this, [this] { insertCharacters(); });
  connect(insertButton_, &QPushButton::clicked, this, &QVTextFindInsertController::insertCharacters);

  // Gives the controller a usable category before any delegate is set or the menu is filled. It
  // comes last because it touches nearly all the widgets created above.
  selectWithCategory(QStringLiteral("cat-textchar"));
}

// Without a delegate the field counts as neither replace nor batch, so the count and property
// options stay governed by the category.
bool QVTextFindInsertController::isReplaceField() const {
  return delegate_ != nullptr && QVTextFindInsertData::isReplaceField(delegate_->findFieldType());
}

bool QVTextFindInsertController::isBatchField() const {
  return delegate_ != nullptr && QVTextFindInsertData::isBatchField(delegate_->findFieldType());
}

QColor QVTextFindInsertController::focusedFieldBackgroundColor() {
  QColor color = QApplication::palette().color(QPalette::Highlight);
  color.setAlphaF(0.1f);
  return color;
}

// These four ask for the widget's own hidden flag. isVisible() would answer false for as long as
// the popover itself is not on screen.
bool QVTextFindInsertController::isPropertyOptionsShown() const { return !propertyOptions_->isHidden(); }
bool QVTextFindInsertController::isCountOptionsShown() const { return !countOptionsView_->isHidden(); }
bool QVTextFindInsertController::isMinimumShown() const { return !minCountField_->isHidden(); }
bool QVTextFindInsertController::isMaximumShown() const { return !maxCountField_->isHidden(); }

// An empty string stands for "no such row", which lets callers pass any index, negative ones
// included.
String QVTextFindInsertController::itemAt(int row) const {
  return row >= 0 && row < static_cast<int>(activeList_.size()) ? activeList_[static_cast<size_t>(row)] : String();
}

bool QVTextFindInsertController::isRowSelectable(int row) const {
  const String item = itemAt(row);
  if (item.empty() || data_.definition(item) == nullptr) return false;
  const String special = data_.text(item, u"special");
  return special != u"header" && special != u"separator" && data_.text(item, u"name") != u"-";
}

// The menu comes first, and the sample it produces still uses the old count options. Once these
// are reset, the blockers keep the four widgets from calling the setters one by one, and the final
// call brings fields and sample up to date together.
void QVTextFindInsertController::viewWillAppear() {
  setupCategoryMenu();
  selectedItemIndex_ = 0;
  count_ = CountOptions{};
  const QSignalBlocker blockType(countTypePopup_), blockMin(minCountField_), blockMax(maxCountField_),
      blockCapture(captureBox_);
  countTypePopup_->setCurrentIndex(0);
  minCountField_->setValue(static_cast<int>(count_.countMin));
  maxCountField_->setValue(static_cast<int>(count_.countMax));
  captureBox_->setChecked(false);
  updateOptionsSettings();
}

void QVTextFindInsertController::popUp(QWidget& anchor) {
  // Changing window flags hides a widget, so this has to come before show().
  setWindowFlags(Qt::Popup);
  // Decides which option rows are hidden, and adjustSize() needs that to find the right size.
  viewWillAppear();
  adjustSize();
  QPoint place = anchor.mapToGlobal(QPoint(anchor.width(), 0));
  if (const QScreen* screen = anchor.screen()) {
    const QRect available = screen->availableGeometry();
    // Pulls the popover back when it would cross the right edge: with the edge at 1919 and a width
    // of 300, x is at most 1619. The next line does the same at the bottom.
    place.setX(std::min(place.x(), available.right() - width()));
    place.setY(std::min(place.y(), available.bottom() - height()));
  }
  move(place);
  show();
}

void QVTextFindInsertController::attachTo(QVTextField& field) {
  // With `this` as context, Qt drops the connection when either the field or the popover is
  // destroyed, so the captured reference is not used after the field is gone.
  connect(&field, &QVTextField::insertPopoverRequested, this, [this, &field] { popUp(field); });
}

void QVTextFindInsertController::setupCategoryMenu() {
  // Without a delegate the menu is that of a plain find field, type 0.
  const int64_t fieldType = delegate_ != nullptr ? delegate_->findFieldType() : 0;
  const QSignalBlocker block(categoryPopup_);
  categoryPopup_->clear();
  for (const String& category : data_.categoryList(fieldType)) {
    categoryPopup_->addItem(qs(data_.text(category, u"name")), qs(category));
  }
  // Filling the popup doesn't choose a category by itself, so the first one is selected
  // explicitly. An empty category list leaves the previous category and rows in place.
  if (categoryPopup_->count() > 0) selectWithCategory(categoryPopup_->itemData(0).toString());
}

void QVTextFindInsertController::selectWithCategory(const QString& category) {
  selectedCategory_ = category;
  const String id = ui::fromQString(category);
  // Must be replaced before reloadTable, which builds its rows from it, and chooseItem, which
  // checks the row against it.
  activeList_ = data_.itemsOfCategory(id);
  {
    const QSignalBlocker block(categoryPopup_);
    // A category that isn't in the popup gives -1 and leaves it with no current entry; its items
    // are listed all the same.
    categoryPopup_->setCurrentIndex(categoryPopup_->findData(category));
  }
  // A replace field hides both option groups whatever the category's flags say.
  propertyOptions_->setHidden(!data_.flag(id, u"show-options", false) || isReplaceField());
  countOptionsView_->setHidden(!data_.flag(id, u"show-count", true) || isReplaceField());
  reloadTable();
  chooseItem(0);
}

void QVTextFindInsertController::reloadTable() {
  // Clearing and refilling can change the current row, and the signal would call chooseItem on a
  // half-built table.
  const QSignalBlocker block(tableView_);
  tableView_->clear();
  for (int row = 0; row < static_cast<int>(activeList_.size()); ++row) {
    const String& item = activeList_[static_cast<size_t>(row)];
    const String special = data_.text(item, u"special");
    // Passing the list appends the entry to it and gives it ownership. Each item gets an entry,
    // even one left blank below, because a skipped one would shift later rows against
    // `activeList_`.
    auto* entry = new QListWidgetItem(tableView_);
    entry->setSizeHint(QSize(0, special == u"separator" ? SeparatorRowHeight : RowHeight));
    // Without flags the entry can be neither selected nor clicked, in step with the test in
    // chooseItem.
    if (!isRowSelectable(row)) entry->setFlags(Qt::NoItemFlags);
    if (special == u"separator") {
      auto* line = new QFrame;
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      tableView_->setItemWidget(entry, line);
      continue;
    }
    if (!special.empty() && special != u"header" && special != u"group") continue;  // a kind this popover does not show
    entry->setText(qs(data_.text(item, u"name")));
    if (special == u"header") {
      QFont bold = tableView_->font();
      bold.setBold(true);
      entry->setFont(bold);
      entry->setForeground(QApplication::palette().color(QPalette::PlaceholderText));
    }
  }
}

void QVTextFindInsertController::chooseItem(int row) {
  // A header, separator or out-of-range row leaves the earlier choice and sample untouched.
  if (!isRowSelectable(row)) return;
  selectedItemIndex_ = row;
  {
    // Otherwise setCurrentRow would report the new row and run this method a second time.
    const QSignalBlocker block(tableView_);
    tableView_->setCurrentRow(row);
  }
  updateSampleText();
}

void QVTextFindInsertController::setNegate(bool negate) {
  negate_ = negate;
  // The checkbox's own signal leads here, and so may a direct call. Blocking it keeps the direct
  // call from re-entering through the box; the other setters follow the same pattern.
  const QSignalBlocker block(negateBox_);
  negateBox_->setChecked(negate);
  updateOptionsSettings();
}

void QVTextFindInsertController::setUseLongNames(bool useLongNames) {
  useLongNames_ = useLongNames;
  const QSignalBlocker block(longNamesBox_);
  longNamesBox_->setChecked(useLongNames);
  updateOptionsSettings();
}

void QVTextFindInsertController::setCapture(bool capture) {
  count_.capture = capture;
  const QSignalBlocker block(captureBox_);
  captureBox_->setChecked(capture);
  updateOptionsSettings();
}

void QVTextFindInsertController::setCountType(int countType) {
  count_.countType = countType;
  const QSignalBlocker block(countTypePopup_);
  // A type outside the popup's entries leaves the shown entry as it is.
  if (countType >= 0 && countType < countTypePopup_->count()) countTypePopup_->setCurrentIndex(countType);
  updateOptionsSettings();
}

void QVTextFindInsertController::setCountMin(int countMin) {
  count_.countMin = countMin;
  const QSignalBlocker block(minCountField_);
  minCountField_->setValue(countMin);
  updateOptionsSettings();
}

void QVTextFindInsertController::setCountMax(int countMax) {
  count_.countMax = countMax;
  const QSignalBlocker block(maxCountField_);
  maxCountField_->setValue(countMax);
  updateOptionsSettings();
}

void QVTextFindInsertController::updateOptionsSettings() {
  // The maximum and the word before it belong to type 5, "Between", alone. The minimum serves
  // types 3 to 5, so "At least", type 4, shows one field and "Once", type 0, shows none.
  maxCountField_->setHidden(count_.countType != 5);
  toLabel_->setHidden(count_.countType != 5);
  minCountField_->setHidden(count_.countType < 3 || count_.countType > 5);
  updateSampleText();
}

void QVTextFindInsertController::updateSampleText() {
  const String item = itemAt(selectedItemIndex_);
  if (item.empty()) return;
  // The steps build on each other: the long-name choice picks the value, the category and negation
  // adjust it, and capture and count are applied to that result. insertCharacters repeats the same
  // sequence, so a change here is needed there too.
  if (const std::optional<String> value = data_.itemValue(item, useLongNames_)) {
    const String adjusted = data_.templateAdjustedValue(*value, ui::fromQString(selectedCategory_), negate_);
    sampleText_ = qs(QVTextFindInsertData::adjustForCaptureAndCount(adjusted, count_));
  }
  currentDefinition_ = data_.definition(item);
  sampleLabel_->setText(sampleText_);
}

void QVTextFindInsertController::insertCharacters() {
  if (delegate_ == nullptr) {
    platform::Log::system("Insert Character delegate not properly set up. Insert ignored.");
    return;
  }
  QTextEdit* editor = delegate_->currentFieldEditor();
  if (editor == nullptr) {
    platform::Log::system("Could not find current field editor. Insert ignored.");
    return;
  }
  const String item = itemAt(selectedItemIndex_);
  if (item.empty()) return;
  QTextCursor cursor = editor->textCursor();
  // A group is handled before any value is looked up, since it only needs its two tags.
  if (data_.text(item, u"special") == u"group") {
    // The tags go around the selection, which stays as it is (token pills included).
    const QString open = qs(data_.text(item, u"tag-open"));
    const QString close = qs(data_.text(item, u"tag-close"));
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Joins both insertions into one undo step.
    cursor.beginEditBlock();
    // The closing tag goes in first because text added at the end doesn't move the start. With 2
    // to 5 selected and tags "(" and ")", ")" goes in at 5 and "(" at 2, and the caret lands at 7,
    // after the closing tag. With nothing selected at 4 the result is "()" and the caret is at 6.
    cursor.setPosition(end);
    cursor.insertText(close);
    cursor.setPosition(start);
    cursor.insertText(open);
    cursor.endEditBlock();
    cursor.setPosition(end + static_cast<int>(open.size() + close.size()));
  } else {
    const std::optional<String> value = data_.itemValue(item, useLongNames_);
    if (!value) return;
    const String adjusted = data_.templateAdjustedValue(*value, ui::fromQString(selectedCategory_), negate_);
    // insertText replaces the cursor's selection, if there is one.
    cursor.insertText(qs(QVTextFindInsertData::adjustForCaptureAndCount(adjusted, count_)));
  }
  // textCursor() returned a copy, so the editor's caret moves only when it is handed back.
  editor->setTextCursor(cursor);
}

void QVTextFindInsertController::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  // Hanging this on the hide event covers each way of closing, including the click outside that
  // dismisses a Qt popup.
  if (delegate_ != nullptr) delegate_->popoverClosed();
}

}  // namespace qv::editor
