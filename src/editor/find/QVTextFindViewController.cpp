/*
 * Runs the find and replace panel of a text view: it builds the controls, turns fields and options
 * into a search handler and shows the result. Most option changes end in regexDidChange or
 * optionsDidChange, which refresh the controls and rerun the find while live preview is on.
 * performFindAll stores a snapshot of the text with its matches and captures, colours the text and
 * fills the match table. Selecting a table row then drives the selection in the text and the
 * capture list, so stepping only moves the row. Replacing edits the document and finds again,
 * because stored ranges fit only the text they were computed from.
 */
#include "editor/find/QVTextFindViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "editor/find/FindPasteboard.h"
#include "editor/find/QVFindMatchesTable.h"
#include "editor/textview/QVCoreTextView.h"
#include "editor/textview/QVTextView.h"
#include "editor/find/QVTextFindHistory.h"
#include "engine/RegexFindReplaceHandler.h"
#include "helpers/QVPreferences.h"
#include "helpers/QVPrefKey.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"
#include "ui_platform/TextDocumentConversion.h"

namespace qv::editor {

namespace {

// A pattern typed by the user runs while the window waits, on every keystroke with live preview.
constexpr std::chrono::milliseconds InteractiveTimeLimit{1000};

// Grey goes over the whole searched text and blue over the matches on top of it.
const QColor AllTextColor(0xA8, 0xA8, 0xA8);
const QColor MatchColor(0x00, 0x00, 0xFF);

// The English text itself is the lookup key. Some keys carry place markers such as %1 that callers
// fill with arg(), so a translation has to keep them.
QString localized(const char16_t* key) { return ui::toQString(platform::localizedString(key)); }

// Gives location and length, not start and end: a match of three characters at 4 reads "{4, 3}".
std::string describe(Range range) {
  return "{" + std::to_string(range.location) + ", " + std::to_string(range.length) + "}";
}

// The button starts without a parent. It gets one when its row joins the panel's layout, and that
// parent then deletes it, so a button left out of the layouts would leak.
QToolButton* makeButton(const QString& text, const QString& name, const QString& tip = {}) {
  auto* button = new QToolButton;
  button->setText(text);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setAutoRaise(false);
  return button;
}

// Signals are blocked so that filling one field does not start a live find while the other field
// still holds its old text. The caller has to run the find itself once both are set.
void setFieldText(QVTextField& field, const QString& text) {
  const QSignalBlocker quiet(field);
  field.setStringValue(text);
  field.moveCursor(QTextCursor::End);
}

}  // namespace

// The order matters: the saved options are read first because the options popover takes its check
// marks from them, and regexDidChange needs the fields and buttons that buildInterface creates.
QVTextFindViewController::QVTextFindViewController(QWidget* parent)
    : QVSidebarItemViewController(parent),
      beep_([] { QApplication::beep(); }),
      findField_(new QVFindTextField),
      replaceField_(new QVReplaceTextField) {
  setObjectName(QStringLiteral("find"));
  // Any non-zero stored find type switches to regular expressions. Only these three settings come
  // from the preferences; the other options keep the defaults of their type.
  options_.regularExpression = QVPreferences::integerForKey(QVPrefKey::SearchFindType) != 0;
  options_.matchCase = QVPreferences::boolForKey(QVPrefKey::SearchMatchCase);
  options_.matchLines = QVPreferences::boolForKey(QVPrefKey::SearchMatchLines);
  buildInterface();
  regexDidChange();
  updateOptionsTitle();
}

QVTextFindViewController::~QVTextFindViewController() = default;

// Only the pointer is kept, so the history has to outlive this object or be replaced first. The
// popover is bound to its history on construction, hence a new one; the new one has no delegate
// until showSearchesList sets it. A null history selects the shared one, here and in
// updateHistoryUsingCurrentInfo.
void QVTextFindViewController::setHistory(QVTextFindHistory* history) {
  history_ = history;
  delete searchController_;
  searchController_ = new QVTextFindSearchesController(history, this);
}

// A view set explicitly wins over the associated one. The result can be null, so callers check it
// before use.
QVCoreTextView* QVTextFindViewController::textObjectToSearchIn() const {
  if (view_) return view_;
  return associatedTextView();
}


const std::vector<QVFindMatchLine>& QVTextFindViewController::matchedLines() const {
  return matchesTableView_->matches().lines();
}

// ---- interface

void QVTextFindViewController::buildInterface() {
  // Widgets come first, then the popovers, then the connections, so nothing set up here can call
  // back into a half-built panel.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);

  findField_->setObjectName(QStringLiteral("findField"));
  findField_->setPlaceholderText(localized(u"Find"));
  replaceField_->setObjectName(QStringLiteral("replaceField"));
  replaceField_->setPlaceholderText(localized(u"Replace"));
  searchButton_ = makeButton(QStringLiteral("\u25BE"), QStringLiteral("searchButton"), localized(u"Recent Searches"));
  auto* insertButton = makeButton(QStringLiteral("+"), QStringLiteral("insertButton"), localized(u"Insert Pattern"));
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(findField_, 1);
  findRow->addWidget(searchButton_);
  layout->addLayout(findRow);
  auto* replaceRow = new QHBoxLayout;
  replaceRow->addWidget(replaceField_, 1);
  replaceRow->addWidget(insertButton);
  layout->addLayout(replaceRow);

  typePopUp_ = new QComboBox;
  typePopUp_->setObjectName(QStringLiteral("typePopUp"));
  // Each title carries its tag as item data. Choices are read back with itemData and shown with
  // findData, so rows can be reordered without touching other code, but each tag must stay unique.
  const std::pair<const char16_t*, int> types[] = {
      {u"Contains", FindTypeTag::Contains},       {u"Begins With", FindTypeTag::BeginsWith},
      {u"Ends With", FindTypeTag::EndsWith},      {u"Matches Word", FindTypeTag::MatchesWord},
      {u"Whole Words", FindTypeTag::WholeWords},  {u"Regular Expression", FindTypeTag::RegularExpression},
  };
  for (const auto& [title, tag] : types) typePopUp_->addItem(localized(title), tag);
  matchCaseButton_ = makeButton(QStringLiteral("Aa"), QStringLiteral("matchCaseButton"), localized(u"Match Case"));
  matchCaseButton_->setCheckable(true);
  optionsButton_ = makeButton({}, QStringLiteral("optionsButton"));
  optionsButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(typePopUp_, 1);
  typeRow->addWidget(matchCaseButton_);
  layout->addLayout(typeRow);
  layout->addWidget(optionsButton_, 0, Qt::AlignLeft);

  auto* previous = makeButton(QStringLiteral("\u25C0"), QStringLiteral("previousMatch"), localized(u"Previous"));
  auto* next = makeButton(QStringLiteral("\u25B6"), QStringLiteral("nextMatch"), localized(u"Next"));
  auto* findAll = new QPushButton(localized(u"Find All"));
  findAll->setObjectName(QStringLiteral("findAllButton"));
  auto* replaceOne = new QPushButton(localized(u"Replace"));
  replaceOne->setObjectName(QStringLiteral("replaceButton"));
  auto* replaceEvery = new QPushButton(localized(u"Replace All"));
  replaceEvery->setObjectName(QStringLiteral("replaceAllButton"));
  auto* actionRow = new QHBoxLayout;
  actionRow->setSpacing(2);
  actionRow->addWidget(previous);
  actionRow->addWidget(next);
  actionRow->addSpacing(6);
  actionRow->addWidget(findAll);
  actionRow->addStretch(1);
  actionRow->addWidget(replaceOne);
  actionRow->addWidget(replaceEvery);
  layout->addLayout(actionRow);

  captureListButton_ = makeButton(localized(u"Captures"), QStringLiteral("captureListButton"));
  livePreviewButton_ = makeButton(localized(u"Live"), QStringLiteral("livePreviewButton"), localized(u"Live Preview"));
  livePreviewButton_->setCheckable(true);
  matchCountLabel_ = new QLabel;
  matchCountLabel_->setObjectName(QStringLiteral("matchCount"));
  auto* resultRow = new QHBoxLayout;
  resultRow->addWidget(livePreviewButton_);
  resultRow->addWidget(captureListButton_);
  resultRow->addStretch(1);
  resultRow->addWidget(matchCountLabel_);
  layout->addLayout(resultRow);

  matchesTableView_ = new QVFindMatchesTableView;
  layout->addWidget(matchesTableView_, 1);

  searchController_ = new QVTextFindSearchesController(nullptr, this);
  optionsController_ = buildOptionsPopover();
  captureListController_ = buildCaptureListPopover();
  insertTextController_ = new QVTextFindInsertController(QVTextFindInsertData::load(), this);
  insertTextController_->hide();  // a child until it pops up as a window of its own

  // Both fields behave alike: typing reruns a live find, since the replacement text affects the
  // preview too, and Return in either one finds all matches.
  for (QVTextField* field : {static_cast<QVTextField*>(findField_), static_cast<QVTextField*>(replaceField_)}) {
    connect(field, &QTextEdit::textChanged, this, &QVTextFindViewController::runLiveFindIfOn);
    connect(field, &QVTextField::returnPressed, this, &QVTextFindViewController::findAllMatches);
    connect(field, &QVTextField::insertPopoverRequested, this, [this, field] { insertIntoField(*field); });
  }
  connect(insertButton, &QToolButton::clicked, this, &QVTextFindViewController::insertSpecialTextChars);
  connect(searchButton_, &QToolButton::clicked, this, &QVTextFindViewController::showSearchesList);
  // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
  // updateOptionsTitle can move the pop-up without coming back here.
  connect(typePopUp_, &QComboBox::activated, this, [this](int index) { changeFindType(typePopUp_->itemData(index).toInt()); });
  connect(matchCaseButton_, &QToolButton::toggled, this, &QVTextFindViewController::setMatchCase);
  connect(optionsButton_, &QToolButton::clicked, this, &QVTextFindViewController::selectOptions);
  connect(previous, &QToolButton::clicked, this, &QVTextFindViewController::findPrevious);
  connect(next, &QToolButton::clicked, this, &QVTextFindViewController::findNext);
  connect(findAll, &QPushButton::clicked, this, &QVTextFindViewController::findAllMatches);
  connect(replaceOne, &QPushButton::clicked, this, &QVTextFindViewController::replace);
  connect(replaceEvery, &QPushButton::clicked, this, &QVTextFindViewController::replaceAll);
  connect(captureListButton_, &QToolButton::clicked, this, &QVTextFindViewController::showCaptureList);
  connect(livePreviewButton_, &QToolButton::toggled, this, &QVTextFindViewController::setLivePreview);
  // This link makes a row selected in code act like one the user clicks. It belongs to the table's
  // present selection model: calling setModel on the table later would install a new one, and the
  // text and captures would stop following the rows.
  connect(matchesTableView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &QVTextFindViewController::showCurrentSelectedMatch);
}

// As a Qt::Popup it closes by itself on a click outside. The order of the rows is shared with the
// flags array in updateOptionsTitle, which pairs boxes and options by position, so both must
// change together.
QWidget* QVTextFindViewController::buildOptionsPopover() {
  auto* popover = new QFrame(this, Qt::Popup);
  popover->setObjectName(QStringLiteral("optionsController"));
  popover->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(popover);
  const std::tuple<const char16_t*, bool QVTextFindOptions::*, void (QVTextFindViewController::*)(bool)> rows[] = {
      {u"Anchors match lines (m)", &QVTextFindOptions::matchLines, &QVTextFindViewController::setMatchLines},
      {u"Dot matches line breaks (s)", &QVTextFindOptions::dotMatchesAll, &QVTextFindViewController::setDotMatchesAll},
      {u"Unicode word boundaries (w)", &QVTextFindOptions::unicodeWords, &QVTextFindViewController::setUnicodeWords},
      {u"Allow comments and white space (x)", &QVTextFindOptions::allowComments,
       &QVTextFindViewController::setAllowComments},
  };
  for (const auto& [title, member, setter] : rows) {
    auto* box = new QCheckBox(localized(title), popover);
    // Set before the connection below, so the starting state does not call the setter.
    box->setChecked(options_.*member);
    layout->addWidget(box);
    connect(box, &QCheckBox::toggled, this, setter);
  }
  return popover;
}

// A Qt::Tool window stays open while the user works elsewhere, so it is closed by its button, or
// by the resize and hide handlers.
QWidget* QVTextFindViewController::buildCaptureListPopover() {
  auto* popover = new QFrame(this, Qt::Tool);
  popover->setObjectName(QStringLiteral("captureListController"));
  popover->setWindowTitle(localized(u"Captures"));
  auto* layout = new QVBoxLayout(popover);
  captureTable_ = new QTableWidget(0, 2, popover);
  captureTable_->setObjectName(QStringLiteral("captureTable"));
  captureTable_->setHorizontalHeaderLabels({localized(u"Group"), localized(u"Value")});
  captureTable_->horizontalHeader()->setStretchLastSection(true);
  captureTable_->verticalHeader()->hide();
  captureTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  replacementPreview_ = new QLabel(popover);
  replacementPreview_->setObjectName(QStringLiteral("replacementPreview"));
  replacementPreview_->setWordWrap(true);
  // Without this the label would guess the format, and a replacement that contains HTML tags would
  // be rendered instead of shown as typed.
  replacementPreview_->setTextFormat(Qt::PlainText);
  layout->addWidget(captureTable_, 1);
  layout->addWidget(new QLabel(localized(u"Replacement:"), popover));
  layout->addWidget(replacementPreview_);
  popover->resize(280, 220);
  return popover;
}

// ---- settings

void QVTextFindViewController::setRegularExpression(bool on) {
  // The setters return early on an unchanged value, which saves a needless live find and a refresh
  // of the controls.
  if (options_.regularExpression == on) return;
  options_.regularExpression = on;
  regexDidChange();
}

void QVTextFindViewController::setAllowComments(bool on) {
  if (options_.allowComments == on) return;
  options_.allowComments = on;
  regexDidChange();
}

void QVTextFindViewController::setMatchCase(bool on) {
  if (options_.matchCase == on) return;
  options_.matchCase = on;
  optionsDidChange();
}

void QVTextFindViewController::setMatchLines(bool on) {
  if (options_.matchLines == on) return;
  options_.matchLines = on;
  optionsDidChange();
}

void QVTextFindViewController::setDotMatchesAll(bool on) {
  if (options_.dotMatchesAll == on) return;
  options_.dotMatchesAll = on;
  optionsDidChange();
}

void QVTextFindViewController::setUnicodeWords(bool on) {
  if (options_.unicodeWords == on) return;
  options_.unicodeWords = on;
  optionsDidChange();
}

void QVTextFindViewController::setGranularity(int64_t granularity) {
  if (options_.granularity == granularity) return;
  options_.granularity = granularity;
  optionsDidChange();
}

// The change is made on a copy so old and new can be compared. Both settings are stored before
// either handler runs, so a live find never sees the new regex flag with the old granularity. The
// title is refreshed even if neither changed, which puts the pop-up back in step with the options.
void QVTextFindViewController::changeFindType(int tag) {
  QVTextFindOptions changed = options_;
  changed.changeFindType(tag);
  const bool regexChanged = changed.regularExpression != options_.regularExpression;
  const bool granularityChanged = changed.granularity != options_.granularity;
  options_ = changed;
  if (regexChanged) regexDidChange();
  if (granularityChanged) optionsDidChange();
  updateOptionsTitle();
}

void QVTextFindViewController::setLivePreview(bool on) {
  if (livePreview_ == on) return;
  livePreview_ = on;
  livePreviewChanged();
}

// The fields get their syntax mode before the live find, which reads its pattern from them. The
// captures button is shown only for regular expressions.
void QVTextFindViewController::regexDidChange() {
  findField_->setUseRegexSyntax(options_.regularExpression);
  replaceField_->setUseRegexSyntax(options_.regularExpression);
  captureListButton_->setVisible(options_.regularExpression);
  runLiveFindIfOn();
  updateOptionsTitle();
}

void QVTextFindViewController::optionsDidChange() {
  runLiveFindIfOn();
  updateOptionsTitle();
}

// Highlights are cleared in both directions: switching off removes the colours, and switching on
// starts from plain text. The button is set with its signals blocked because its toggled signal
// leads back to setLivePreview, and the state may also have been changed by the menu command.
void QVTextFindViewController::livePreviewChanged() {
  clearFindHighlights();
  const QSignalBlocker quiet(livePreviewButton_);
  livePreviewButton_->setChecked(livePreview_);
  if (livePreview_) setFocusOnSearch();  // which runs the live find
}

void QVTextFindViewController::runLiveFindIfOn() {
  if (livePreview_) refreshFind();
}

void QVTextFindViewController::updateOptionsTitle() {
  optionsButton_->setText(ui::toQString(options_.optionsTitle()));
  // The controls follow the settings, without echoing the change back.
  const QSignalBlocker quietType(typePopUp_);
  // findData gives -1 for a find type without a row, and the pop-up then shows no choice.
  typePopUp_->setCurrentIndex(typePopUp_->findData(findType()));
  const QSignalBlocker quietCase(matchCaseButton_);
  matchCaseButton_->setChecked(options_.matchCase);
  // Same order as the rows in buildOptionsPopover: findChildren lists the boxes in the order they
  // were created, so box 0 is matchLines and box 3 is allowComments. A new row needs a new entry
  // here and a higher bound in the loop below.
  const bool QVTextFindOptions::* const flags[] = {&QVTextFindOptions::matchLines, &QVTextFindOptions::dotMatchesAll,
                                                   &QVTextFindOptions::unicodeWords, &QVTextFindOptions::allowComments};
  const QList<QCheckBox*> boxes = optionsController_ ? optionsController_->findChildren<QCheckBox*>() : QList<QCheckBox*>();
  for (qsizetype i = 0; i < boxes.size() && i < 4; ++i) {
    const QSignalBlocker quiet(boxes[i]);
    boxes[i]->setChecked(options_.*flags[i]);
    // These four options apply to regular expressions only, so the boxes keep their marks but are
    // disabled for literal searches.
    boxes[i]->setEnabled(options_.regularExpression);
  }
}

// ---- finding

// What the fields search with: their texts, each pattern token written as its expression.
QString QVTextFindViewController::findText() const { return ui::toQString(findField_->patternString()); }
QString QVTextFindViewController::replaceText() const { return ui::toQString(replaceField_->patternString()); }

// Builds a new handler from the present fields and options on each call. Null means there is
// nothing to search for, and callers must check for it. The third argument asks to ignore case, so
// it is the opposite of matchCase.
std::unique_ptr<FindReplaceHandler> QVTextFindViewController::findHandlerFromParameters() const {
  const String find = ui::fromQString(findText());
  // An empty find text finds nothing; the literal handler would take the whole text for it.
  if (find.empty()) return nullptr;
  const String replacement = ui::fromQString(replaceText());
  if (options_.regularExpression) {
    auto handler = std::make_unique<RegexFindReplaceHandler>(find, replacement, !options_.matchCase,
                                                             options_.regexOptionBits());
    handler->setTimeLimit(InteractiveTimeLimit);
    return handler;
  }
  return std::make_unique<FindReplaceHandler>(find, replacement, !options_.matchCase, options_.granularity);
}

// Live finds update the colours, the table and the captures but leave the history and the keyboard
// focus alone, so typing is not interrupted and half-typed patterns are not recorded.
void QVTextFindViewController::performFindAll(bool live) {
  QVCoreTextView* view = textObjectToSearchIn();
  // The snapshot is what the match ranges index into; the table lines and the capture preview are
  // computed from it, not from the view, which may change later. Old results are dropped first, so
  // an empty pattern or a missing view leaves no stale matches.
  searchedText_ = view ? view->string() : String();
  matchesArray_.clear();
  allCapturesArray_ = AllMatches();
  if (auto handler = findHandlerFromParameters(); handler && view) {
    handler->calcAllMatchesInString(searchedText_);
    matchesArray_ = handler->matchArray();
    allCapturesArray_ = handler->allCapturesMatchArray();
  }
  processMatchedText();
  if (!matchesArray_.empty()) {
    matchesTableView_->selectRow(0);  // shows the match and its captures
  } else {
    // No row gets selected in this case, so the captures of the previous find would otherwise stay
    // on show.
    updateCurrentCaptureStringListForIndex(-1);
  }
  if (live) return;
  updateHistoryUsingCurrentInfo();
  // With several matches the focus moves to the list; with one or none it stays where it is.
  if (matchesArray_.size() >= 2) matchesTableView_->setFocus();
}

// Expects searchedText_ and matchesArray_ to be set already. The old colours go first, and that
// step also turns the find display mode off, so it is turned on again at the end.
void QVTextFindViewController::processMatchedText() {
  clearTempAttributes();
  // Selecting first spares the view a second pass over the colours: it redraws its current line
  // band, and with it all its temporary attributes, whenever the selection moves.
  if (!matchesArray_.empty()) selectInText(matchesArray_.front());
  QVCoreTextView* view = textObjectToSearchIn();
  if (view) {
    // A transparent background makes each colour an overlay of its own, so a match's blue lies
    // over the grey of the whole text.
    auto colour = [](const QColor& foreground) {
      QTextCharFormat format;
      format.setForeground(foreground);
      format.setBackground(Qt::transparent);
      return format;
    };
    std::vector<std::pair<Range, QTextCharFormat>> colours;
    colours.reserve(matchesArray_.size() + 1);
    // The grey entry has to come before the matches, since later ones lie on top. For "cat" in "a
    // cat" the list is grey {0, 5}, then blue {2, 3}. Without a match the grey is still applied.
    colours.emplace_back(Range{0, static_cast<int64_t>(searchedText_.size())}, colour(AllTextColor));
    const QTextCharFormat match = colour(MatchColor);
    for (const Range range : matchesArray_) colours.emplace_back(range, match);
    view->addTemporaryAttributes(colours);
  }
  matchesTableView_->matches().setLines(calculateLinesForMatches(searchedText_, matchesArray_));
  matchCountLabel_->setText(matchesArray_.empty() ? QString() : localized(u"%1 matches").arg(matchesArray_.size()));
  if (view) view->setUsingFindDisplayMode(true);
}

// Leaves the matches and the table as they are; only the look of the text returns to normal.
void QVTextFindViewController::clearTempAttributes() {
  QVCoreTextView* view = textObjectToSearchIn();
  if (!view) return;
  view->removeTemporaryAttributes();
  view->setUsingFindDisplayMode(false);
}

void QVTextFindViewController::clearFindHighlights() { clearTempAttributes(); }

void QVTextFindViewController::selectInText(Range range) {
  QVCoreTextView* view = textObjectToSearchIn();
  if (!view) return;
  // Setting an equal selection is skipped, because a selection change makes the view redraw its
  // temporary colours. This matters after a find, where the first match is selected once in
  // processMatchedText and again through row 0.
  if (view->selectedRange() != range) view->setSelectedRange(range);
  view->ensureCursorVisible();
}

// Runs on each selection change of the table. The row is checked against the match array because
// there may be no selection, and because the array is refilled before the table's lines are.
void QVTextFindViewController::showCurrentSelectedMatch() {
  const int row = matchesTableView_->selectedRow();
  if (row < 0 || row >= static_cast<int>(matchesArray_.size())) return;
  const Range match = matchesArray_[static_cast<size_t>(row)];
  selectInText(match);
  if (QVCoreTextView* view = textObjectToSearchIn()) view->showFindIndicatorForRange(match);
  updateCurrentCaptureStringListForIndex(row);
}

// An index of -1 stands for no match and is used to empty the list. The row count is set first,
// since setItem needs an existing row; the table owns the items and deletes those they replace.
void QVTextFindViewController::updateCurrentCaptureStringListForIndex(int64_t index) {
  preview_ = capturePreview(searchedText_, allCapturesArray_, index, options_.regularExpression,
                            ui::fromQString(replaceText()));
  captureTable_->setRowCount(static_cast<int>(preview_.selectedCaptureStringList.size()));
  int row = 0;
  for (const QVCaptureString& capture : preview_.selectedCaptureStringList) {
    captureTable_->setItem(row, 0, new QTableWidgetItem(QString::number(capture.index)));
    captureTable_->setItem(row, 1, new QTableWidgetItem(ui::toQString(capture.value)));
    ++row;
  }
  replacementPreview_->setText(ui::toQString(preview_.selectedReplacementText));
}

// Records the pattern with all its options, so that applyTextParams can later restore the same
// search.
void QVTextFindViewController::updateHistoryUsingCurrentInfo() {
  QVTextFindParams params;
  params.type = options_.regularExpression ? QVTextFindParams::RegexType : QVTextFindParams::LiteralType;
  params.granularity = options_.granularity;
  params.matchCase = options_.matchCase;
  params.matchLines = options_.matchLines;
  params.dotMatchesAll = options_.dotMatchesAll;
  params.unicodeWords = options_.unicodeWords;
  params.allowComments = options_.allowComments;
  params.findValue = ui::fromQString(findText());
  params.replaceValue = ui::fromQString(replaceText());
  (history_ ? *history_ : QVTextFindHistory::shared()).addFindHistoryItem(params);
}

void QVTextFindViewController::writeFindStringToPasteboard() const {
  const QString text = findText();
  // Returning before clearContents keeps the find text already on the pasteboard when the field is
  // empty.
  if (text.isEmpty()) return;
  platform::Pasteboard& pasteboard = findPasteboard();
  pasteboard.clearContents();
  pasteboard.setString(ui::fromQString(text), platform::PasteboardTypeString);
}

// ---- stepping

void QVTextFindViewController::findNext() {
  // A find run here already shows the first match; stepping on would skip it.
  if (matchesArray_.empty()) return performFindAll(false);
  showNextMatch();
}

void QVTextFindViewController::findPrevious() {
  if (matchesArray_.empty()) return performFindAll(false);
  showPrevMatch();
}

void QVTextFindViewController::showNextMatch() {
  const int rows = matchesTableView_->matches().rowCount();
  const int selected = matchesTableView_->selectedRow();
  // Stepping does not wrap round. With three rows, row 2 is the last and beeps; with no selection
  // the row is -1, so the step lands on row 0.
  if (rows > 0 && selected < rows - 1) {
    matchesTableView_->selectRow(selected + 1);
  } else {
    beep();
  }
}

void QVTextFindViewController::showPrevMatch() {
  const int rows = matchesTableView_->matches().rowCount();
  const int selected = matchesTableView_->selectedRow();
  // Row 0 beeps, and so does having no selection, unlike in showNextMatch.
  if (rows > 0 && selected >= 1) {
    matchesTableView_->selectRow(selected - 1);
  } else {
    beep();
  }
}

// ---- replacing

void QVTextFindViewController::replaceAndFind() {
  replaceMatchedText();
  findNext();
}

void QVTextFindViewController::replaceAndFindPrevious() {
  replaceMatchedText();
  findPrevious();
}

// Replaces the match of the selected table row, not the text selection, then finds again and
// selects the match that follows.
void QVTextFindViewController::replaceMatchedText() {
  QVCoreTextView* view = textObjectToSearchIn();
  const int row = matchesTableView_->selectedRow();
  if (row < 0 || row >= static_cast<int>(matchesArray_.size()) || !view) return;
  const Range match = matchesArray_[static_cast<size_t>(row)];
  // An empty match, such as one of the pattern "^", has no text to replace.
  if (!match.found() || match.length == 0) return beep();
  const String text = view->string();
  const Range whole{0, static_cast<int64_t>(text.size())};
  // The text may have changed since the find; a match no longer inside it is not replaced.
  if (match.location < 0 || match.end() > whole.length) {
    platform::Log::system("Warning: Error in replaceMatchedText:\ntextRange = " + describe(whole) +
                          "\nreplaceRange = " + describe(match) + "\n\n");
    return;
  }
  // Starts as a copy of the matched text, which the handler rewrites in place into the final
  // replacement.
  String replacement = text.substr(static_cast<size_t>(match.location), static_cast<size_t>(match.length));
  auto handler = findHandlerFromParameters();
  if (!handler) return;
  handler->replaceAllText(replacement);
  // The view can refuse the edit. The document then stays untouched, but the find below still
  // runs.
  if (view->shouldChangeText(match, replacement)) {
    // Through the document, which records the change for undo; the new text takes the format
    // of the text it replaces.
    QTextCursor cursor(view->document());
    cursor.setPosition(static_cast<int>(match.location));
    cursor.setPosition(static_cast<int>(match.end()), QTextCursor::KeepAnchor);
    cursor.insertText(ui::toQString(replacement));
    emit view->didChangeText();
  }
  performFindAll(true);
  // Picks the first match at or after the replaced position. Replacing {4, 3} in "cat cat cat"
  // with "dog" leaves matches at 0 and 8, and the first one from 4 on is row 1. After replacing
  // the last match none qualifies, and next stays -1.
  int next = -1;
  for (size_t i = 0; i < matchesArray_.size(); ++i) {
    if (matchesArray_[i].location >= match.location) {
      next = static_cast<int>(i);
      break;
    }
  }
  matchesTableView_->selectRow(next);
}

void QVTextFindViewController::replaceAll() {
  updateHistoryUsingCurrentInfo();
  replaceAllMatchedText();
}

// Works on an attributed copy of the whole text and puts it back as a single edit, so formatting
// is carried along and the view is asked for permission once.
void QVTextFindViewController::replaceAllMatchedText() {
  clearFindHighlights();
  writeFindStringToPasteboard();
  auto handler = findHandlerFromParameters();
  QVCoreTextView* view = textObjectToSearchIn();
  if (!handler || !view) return;
  ui::UndoManager& undo = view->undoManager();
  // Must be paired with endUndoGrouping below. The group is closed before the early return for a
  // refused change, so it does not stay open.
  undo.beginUndoGrouping();
  const Range whole{0, view->textLength()};
  AttributedString copy = view->attributedSubstring(whole);
  // Counted before replaceAll, while the copy still holds the original matches.
  const int64_t replaced = handler->calcAllMatchesInString(copy.string()) ? handler->matchCount() : 0;
  handler->replaceAll(copy);
  const bool changed = view->shouldChangeText(whole, copy.string());
  if (changed) {
    QTextCursor cursor(view->document());
    cursor.select(QTextCursor::Document);
    ui::insertAttributedString(cursor, copy);
    emit view->didChangeText();
  }
  undo.setActionName(localized(u"Replace All"));
  undo.endUndoGrouping();
  if (!changed) return;
  // The list shows what is left to find in the new text, and the count what was replaced.
  performFindAll(true);
  // Must follow the find, which writes its own count into this label. If "a" is replaced by "aa"
  // in a text with two of them, the label reports 2 replaced and 4 matches.
  matchCountLabel_->setText(matchesArray_.empty()
                                ? localized(u"%1 replaced").arg(replaced)
                                : localized(u"%1 replaced, %2 matches").arg(replaced).arg(matchesArray_.size()));
}

// ---- other commands

void QVTextFindViewController::takeFindStringFromSelection() {
  QVCoreTextView* view = textObjectToSearchIn();
  if (!view) return;
  const QTextCursor cursor = view->textCursor();
  if (!cursor.hasSelection()) return;
  QString selected = cursor.selectedText();
  // QTextCursor gives paragraph breaks in a selection as U+2029, which would not match the line
  // feeds a search text uses.
  selected.replace(QChar(0x2029), QChar(u'\n'));
  findField_->setStringValue(selected);
  writeFindStringToPasteboard();
}

void QVTextFindViewController::jumpToSelection() {
  if (QVCoreTextView* view = textObjectToSearchIn()) view->ensureCursorVisible();
}

void QVTextFindViewController::setFocusOnEditor() {
  if (QVCoreTextView* view = textObjectToSearchIn()) view->setFocus();
}

// Selecting the whole pattern lets the next keystroke replace it.
void QVTextFindViewController::setFocusOnSearch() {
  findField_->setFocus();
  findField_->selectAll();
  runLiveFindIfOn();
}

void QVTextFindViewController::clearFind() {
  clearFindHighlights();
  setFocusOnEditor();
}

// The options are written directly instead of through the setters, and the fields are filled
// silently, so a live find starts only when the whole search is in place. The handlers at the end
// then bring the controls up to date.
void QVTextFindViewController::applyTextParams(const QVTextFindParams& params) {
  options_.regularExpression = params.isRegex();
  options_.granularity = params.granularity;
  options_.matchCase = params.matchCase;
  options_.matchLines = params.matchLines;
  options_.dotMatchesAll = params.dotMatchesAll;
  options_.unicodeWords = params.unicodeWords;
  options_.allowComments = params.allowComments;
  setFieldText(*findField_, ui::toQString(params.findValue));
  setFieldText(*replaceField_, ui::toQString(params.replaceValue));
  searchController_->hide();
  regexDidChange();
  optionsDidChange();
}

// ---- popovers

void QVTextFindViewController::showSearchesList() {
  if (searchController_->isVisible()) return;
  // Set on each opening because setHistory may have replaced the popover since the last one.
  searchController_->setDelegate(this);
  searchController_->showRelativeTo(findField_);
}

void QVTextFindViewController::showCaptureList() {
  if (captureListController_->isVisible()) {
    captureListController_->hide();
    return;
  }
  // A window of its own is placed in screen coordinates, so the button's top right corner is
  // mapped first. It does not follow the panel afterwards, which is why a resize hides it.
  captureListController_->move(captureListButton_->mapToGlobal(QPoint(captureListButton_->width(), 0)));
  captureListController_->show();
}

void QVTextFindViewController::selectOptions() {
  if (optionsController_->isVisible()) {
    optionsController_->hide();
    return;
  }
  optionsController_->adjustSize();
  optionsController_->move(optionsButton_->mapToGlobal(QPoint(optionsButton_->width(), 0)));
  optionsController_->show();
}

// A click does not give a QToolButton the focus, so the field the user was typing in still has it
// here. Without focus in the replace field, the find field is used.
void QVTextFindViewController::insertSpecialTextChars() {
  insertIntoField(replaceField_->hasFocus() ? static_cast<QVTextField&>(*replaceField_) : *findField_);
}

void QVTextFindViewController::insertIntoField(QVTextField& field) {
  // A second call while the popover is open would save the highlight colour as the normal
  // background, or lose track of the field that has to be restored.
  if (insertTextController_->isVisible()) return;
  // Remembered for currentFieldEditor and popoverClosed, which run later and have to act on the
  // same field.
  replaceFieldEditor_ = &field == replaceField_;
  fieldBackground_ = field.palette().color(QPalette::Base);
  QPalette focused = field.palette();
  focused.setColor(QPalette::Base, QVTextFindInsertController::focusedFieldBackgroundColor());
  field.setPalette(focused);
  insertTextController_->setDelegate(this);
  insertTextController_->popUp(field);
}

// The caret moves to the end only if the field had lost the focus. Otherwise it stays put, so the
// text goes in where the user left the caret.
QTextEdit* QVTextFindViewController::currentFieldEditor() {
  QVTextField& field = replaceFieldEditor_ ? static_cast<QVTextField&>(*replaceField_) : *findField_;
  if (!field.hasFocus()) {
    field.setFocus();
    field.moveCursor(QTextCursor::End);
  }
  return &field;
}

// Undoes the highlight from insertIntoField. Only the base colour is put back, so other palette
// changes made in the meantime survive.
void QVTextFindViewController::popoverClosed() {
  QVTextField& field = replaceFieldEditor_ ? static_cast<QVTextField&>(*replaceField_) : *findField_;
  QPalette restored = field.palette();
  restored.setColor(QPalette::Base, fieldBackground_);
  field.setPalette(restored);
}

void QVTextFindViewController::resizeEvent(QResizeEvent* event) {
  captureListController_->hide();
  QWidget::resizeEvent(event);
}

void QVTextFindViewController::hideEvent(QHideEvent* event) {
  captureListController_->hide();
  QWidget::hideEvent(event);
}

void QVTextFindViewController::beep() const {
  // An empty beep function means silence; calling it unchecked would throw.
  if (beep_) beep_();
}

// ---- the Find menu

namespace {

using Command = void (QVTextFindViewController::*)();

struct NamedCommand {
  const char* name;
  Command command;
};

// Maps command names to methods for both validateCommand and performCommand, so one new entry here
// makes a command known to both.
constexpr NamedCommand findCommands[] = {
    {"findNext", &QVTextFindViewController::findNext},
    {"findPrevious", &QVTextFindViewController::findPrevious},
    {"replace", &QVTextFindViewController::replace},
    {"replaceAndFind", &QVTextFindViewController::replaceAndFind},
    {"replaceAndFindPrevious", &QVTextFindViewController::replaceAndFindPrevious},
    {"replaceAll", &QVTextFindViewController::replaceAll},
    {"takeFindStringFromSelection", &QVTextFindViewController::takeFindStringFromSelection},
    {"jumpToSelection", &QVTextFindViewController::jumpToSelection},
    {"toggleLivePreview", &QVTextFindViewController::toggleLivePreview},
};

// The comparison is exact, including case; null means the name is not a find command.
const NamedCommand* findCommand(const QString& name) {
  for (const NamedCommand& command : findCommands)
    if (name == QLatin1String(command.name)) return &command;
  return nullptr;
}

}  // namespace

// The result tells whether the name is known here, not whether there is a text to act on; the
// commands check that themselves. Only the live preview command sets a check mark, and the state
// is otherwise left as passed in.
bool QVTextFindViewController::validateCommand(const QString& command, State& state) {
  if (!findCommand(command)) return false;
  if (command == QLatin1String("toggleLivePreview")) state.checked = livePreview_;
  return true;
}

// Unknown names are ignored, so a caller may pass on a command without validating it first.
void QVTextFindViewController::performCommand(const QString& command) {
  if (const NamedCommand* named = findCommand(command)) (this->*named->command)();
}

}  // namespace qv::editor
