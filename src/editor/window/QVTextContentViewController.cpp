/*
 * Assembles the content of an editor window around one text view and keeps switches, menu states
 * and counts in step with it. The views are built late, on the first show or through
 * ensureViewLoaded, and much of the code needs them to exist. User actions arrive as button clicks
 * or command names and change the text view; settingsDidChange then copies its state to the
 * buttons. Text and selection changes go to the word counter, whose results return through
 * CountedView to the label. Edit commands go to the focused field or to the text view.
 */
#include "editor/window/QVTextContentViewController.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "editor/sidebar/CleanerListSidebarPanel.h"
#include "editor/window/EditorSettings.h"
#include "editor/textview/QVTextView.h"
#include "editor/sidebar/QVSidebarIconListViewController.h"
#include "editor/sidebar/QVSidebarViewController.h"
#include "editor/window/QVTextContentStatusView.h"
#include "editor/find/QVTextFindViewController.h"
#include "editor/textview/QVZoomValueTransformer.h"
#include "editor/textview/QVZoomableScrollView.h"
#include "editor/textview/SpellingChecker.h"
#include "editor/textview/TextDetectionMarks.h"
#include "editor/window/TextInspectorBar.h"
#include "editor/textview/TextSubstitutions.h"
#include "helpers/QVPreferences.h"
#include "ui_platform/ColorConversion.h"
#include "ui_platform/FontConversion.h"
#include "ui_platform/QVBasicView.h"
#include "ui_platform/QtString.h"
#include "ui_platform/SplitView.h"
#include "ui_platform/WindowFrameAutosave.h"

namespace qv::editor {

namespace {

bool preference(StringView key) { return QVPreferences::boolForKey(key); }

constexpr int defaultSidebarWidth = 250;
constexpr int minimumSidebarWidth = 180;

// The sidebar's width is one for every editor window, kept between runs like a window's frame.
QString sidebarWidthKey() { return QStringLiteral("EditorSidebar/width"); }

int storedSidebarWidth() {
  bool stored = false;
  const int width = ui::windowFrameSettings().value(sidebarWidthKey()).toInt(&stored);
  // A missing or unreadable value and one below the minimum give the default: 150 becomes 250,
  // while 180 stays. There is no upper limit here; limitSidebarWidth fits the width to the window.
  return stored && width >= minimumSidebarWidth ? width : defaultSidebarWidth;
}

void fill(QWidget& container, QWidget* content) {
  auto* layout = new QVBoxLayout(&container);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content);
}

}  // namespace

// One object serves both sides of the word counter: it supplies the text and selection to count
// and receives the results. It reads the owner's text view at each call, because the controller
// makes this object before the text view exists.
class QVTextContentViewController::CountedView : public QVCountedTextView, public QVWordCounterDelegate {
 public:
  explicit CountedView(QVTextContentViewController& owner) : owner_(owner) {}

  String string() const override { return owner_.textView_->string(); }
  Range selectedRange() const override { return owner_.textView_->selectedRange(); }

  // Null until viewDidLoad has made the text view. The two getters above use the text view without
  // a test, so they may be called only after that.
  const QVCountedTextView* textView() const override { return owner_.textView_ != nullptr ? this : nullptr; }
  void wordCounter(QVWordCounter&, const Value& results) override { owner_.showCounts(results); }
  void stopForWordCounter(QVWordCounter&) override { owner_.wordCountLabel().clear(); }

 private:
  QVTextContentViewController& owner_;
};

QVTextContentViewController::QVTextContentViewController(QVClient& client, QWidget* parent)
    : QWidget(parent),
      client_(client),
      countedView_(std::make_unique<CountedView>(*this)),
      wordCounter_([](std::function<void()> work) {
        // Work handed to this function is queued on the application object, so it runs later in
        // that object's event loop and not inside the call that hands it over.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
      }) {
  wordCounter_.setDelegate(countedView_.get());
}

// Defined here, where CountedView is a complete type, since deleting it needs the full definition.
QVTextContentViewController::~QVTextContentViewController() = default;

void QVTextContentViewController::showEvent(QShowEvent* event) {
  // Loading comes first because limitSidebarWidth works on the splitter that viewDidLoad makes.
  ensureViewLoaded();
  QWidget::showEvent(event);
  limitSidebarWidth();
}

void QVTextContentViewController::ensureViewLoaded() {
  if (!isViewLoaded()) viewDidLoad();
}

QLabel& QVTextContentViewController::wordCountLabel() const { return statusView_->wordCountLabel(); }

// Builds the views in an order that later steps rely on. The text view comes first, then its
// spelling, substitution and detection helpers, which setupInitialTextViewSharedState configures.
// The status bar must exist before its buttons are connected, and the closing calls to
// settingsDidChange and updateSidebarTab copy the state reached by then to the buttons and the
// icon list.
void QVTextContentViewController::viewDidLoad() {
  textView_ = new QVTextView;
  statusView_ = new QVTextContentStatusView;
  wordCountLabel().clear();

  textView_->setStandardInsetSize(QSizeF(5, 5));
  textView_->setObjectName(QStringLiteral("MainTextView"));
  textView_->setUseDarkBackground(preference(u"TextEditorUseDarkBackground"));
  usesInspectorBar_ = preference(u"TextEditorUseInspectorBar");
  spelling_ = new SpellingChecker(*textView_);
  substitutions_ = new TextSubstitutions(*textView_);
  detectionMarks_ = new TextDetectionMarks(*textView_);

  setupBasicStateWithRichText(initialRichTextState_);
  setupInitialTextViewSharedState(initialRichTextState_);

  // The editor and the sidebar side by side; the user may resize but not collapse the sidebar.
  auto* cleanerList = new CleanerListSidebarPanel(client_);
  sidebarViewController_ =
      new QVSidebarViewController(cleanerList, new QVTextFindViewController);
  sidebarViewController_->setContentViewController(this);
  mainSplitView_ = new ui::SplitView(Qt::Horizontal);
  mainSplitView_->setChildrenCollapsible(false);
  mainSplitView_->addWidget(textView_);
  mainSplitView_->addWidget(sidebarViewController_);
  mainSplitView_->setStretchFactor(0, 1);
  mainSplitView_->setStretchFactor(1, 0);
  // Only remembered here, as the splitter has not been laid out yet; limitSidebarWidth applies it
  // on show and on resize.
  sidebarWidth_ = storedSidebarWidth();
  connect(mainSplitView_, &QSplitter::splitterMoved, this, &QVTextContentViewController::sidebarWasDragged);

  iconList_ = new QVSidebarIconListViewController;
  sidebarViewController_->setIconListViewController(iconList_);
  iconList_->addButtonWithTag(QVSidebarViewController::cleanerListTab, QStringLiteral("icon_bottle"), tr("Cleaners"));
  iconList_->addButtonWithTag(QVSidebarViewController::findTab, QStringLiteral("icon_search"), tr("Search"));
  connect(iconList_, &QVSidebarIconListViewController::iconListViewSelectionChanged, this,
          &QVTextContentViewController::iconListViewSelectionChanged);
  auto* sidebarListContainer = new ui::QVBasicView;
  sidebarListContainer->setColor(palette().color(QPalette::Window));
  sidebarListContainer->border().left = true;
  sidebarListContainer->border().color = palette().color(QPalette::Mid);
  fill(*sidebarListContainer, iconList_);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  top->addWidget(mainSplitView_, 1);
  top->addWidget(sidebarListContainer);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  inspectorBar_ = new TextInspectorBar(*textView_);
  // The text joins the focus chain before the bar's size field, so a window opens with the
  // keyboard in the text.
  layout->addLayout(top, 1);
  // Index 0 places the bar above the text although it is added after it.
  layout->insertWidget(0, inspectorBar_);
  layout->addWidget(statusView_);
  connect(textView_, &QVCoreTextView::richTextChanged, this, &QVTextContentViewController::updateInspectorBar);
  // The text mode was set before the connection above, so the bar is brought in step once by hand.
  updateInspectorBar();

  // Unlike toggled, clicked is not emitted by setChecked. That lets settingsDidChange set the
  // buttons without starting these toggles again.
  connect(&statusView_->showLineNumbersButton(), &QToolButton::clicked, this, &QVTextContentViewController::toggleLineNumbers);
  connect(&statusView_->wrapTextButton(), &QToolButton::clicked, this, &QVTextContentViewController::toggleWrapText);
  connect(&statusView_->showInvisiblesButton(), &QToolButton::clicked, this, &QVTextContentViewController::toggleInvisibles);
  connect(&statusView_->showStatsButton(), &QToolButton::clicked, this, &QVTextContentViewController::toggleWordCount);
  connect(textView_, &QVCoreTextView::showLineNumbersChanged, this, &QVTextContentViewController::settingsDidChange);
  connect(textView_, &QVCoreTextView::showInvisiblesChanged, this, &QVTextContentViewController::settingsDidChange);
  connect(this, &QVTextContentViewController::wordCountEnabledChanged, this, &QVTextContentViewController::settingsDidChange);
  textView_->zoomableScrollView().setupPopupButton(statusView_->scalePopUpButton());
  connect(textView_, &QVCoreTextView::zoomFactorChanged, this, &QVTextContentViewController::showZoom);
  // The signal reports later changes only, so the present zoom is shown here.
  showZoom(textView_->zoomFactor());
  connect(textView_, &QVCoreTextView::didChangeText, this, [this] { wordCounter_.textDidChange(countedView_.get()); });
  connect(textView_, &QVCoreTextView::selectionDidChange, this,
          [this] { wordCounter_.textViewDidChangeSelection(countedView_.get()); });

  settingsDidChange();
  updateSidebarTab();
  textView_->setSelectedRange({0, 0});
}

void QVTextContentViewController::setupBasicStateWithRichText(bool rich) {
  textView_->setRichText(rich);
  textView_->setRulerVisible(rich);
  textView_->setShowInvisibles(preference(u"TextEditorShowInvisibles"));
  textView_->setHighlightCurrentLine(preference(u"TextEditorShowCurrentLine"));
  // Without a stored colour the text view keeps the one it has.
  if (const std::optional<Color> color = QVPreferences::colorForKey(u"TextEditorCurrentLineColor2")) {
    textView_->setHighlightCurrentLineColor(ui::toQColor(*color));
  }
}

// Reads the checking preferences into textChecking_ and passes them to the text view and its
// helpers. Spell checking, smart paste, links and data detection follow their own preference in
// both modes, while the automatic substitutions also need substitutionsAllowed. For plain text
// with TextEditorSubstitutionsInRichTextOnly on, that is false || !true = false, so smart quotes
// stay off even when their own preference is on. The helpers must exist before this is called.
void QVTextContentViewController::setupInitialTextViewSharedState(bool rich) {
  TextChecking& checking = textChecking_;
  checking.substitutionsAllowed = rich || !preference(u"TextEditorSubstitutionsInRichTextOnly");
  checking.continuousSpellChecking = preference(u"TextEditorCheckSpellingAsYouType");
  checking.grammarChecking = preference(u"TextEditorCheckGrammarWithSpelling");
  checking.smartInsertDelete = preference(u"TextEditorSmartCopyPaste");
  checking.automaticLinkDetection = preference(u"TextEditorSmartLinks");
  checking.automaticDataDetection = preference(u"TextEditorDataDetectors");
  const bool allowed = checking.substitutionsAllowed;
  checking.automaticSpellingCorrection = allowed && preference(u"TextEditorCorrectSpellingAutomatically");
  checking.automaticQuoteSubstitution = allowed && preference(u"TextEditorSmartQuotes");
  checking.automaticDashSubstitution = allowed && preference(u"TextEditorSmartDashes");
  checking.automaticTextReplacement = allowed && preference(u"TextEditorTextReplacement");
  spelling_->setEnabled(checking.continuousSpellChecking);
  substitutions_->setSmartQuotes(checking.automaticQuoteSubstitution);
  substitutions_->setSmartDashes(checking.automaticDashSubstitution);
  substitutions_->setCorrectsSpelling(checking.automaticSpellingCorrection);
  textView_->setSmartInsertDelete(checking.smartInsertDelete);
  detectionMarks_->setDetectsLinks(checking.automaticLinkDetection);
  detectionMarks_->setDetectsDates(checking.automaticDataDetection);

  // Rich text that is already there keeps its own fonts. Plain text of any length and an empty
  // rich document go on to get the default font.
  if (rich && textView_->textLength() > 0) return;
  const QFont font = ui::toQFont(defaultTextFont(rich));
  textView_->setFont(font);
  textView_->document()->setDefaultFont(font);
  // The current character format decides how the next typed text looks, so it gets the font as
  // well as the widget and the document.
  QTextCharFormat typing;
  typing.setFont(font);
  textView_->setCurrentCharFormat(typing);
}

Font QVTextContentViewController::defaultTextFont(bool rich) {
  return rich ? QVPreferences::defaultRichFont() : QVPreferences::defaultPlainFont();
}

void QVTextContentViewController::setWordCountEnabled(bool enabled) {
  if (enabled) {
    wordCounter_.startCounting();
  } else {
    wordCounter_.stopCounting();
  }
  // Reports the counter's own state rather than the argument, so listeners see what took effect.
  // The signal is sent even when nothing changed.
  emit wordCountEnabledChanged(wordCounter_.isEnabled());
}

void QVTextContentViewController::setZoomFactor(int64_t percent) {
  // Lets a caller set the zoom before the window is shown. changeZoomFactor neither loads the
  // views nor limits its value.
  ensureViewLoaded();
  textView_->setZoomFactor(clampedZoomFactor(percent));
}

void QVTextContentViewController::showCounts(const Value& results) {
  wordCountLabel().setText(ui::toQString(QVWordCounter::stringFromCountDictionary(results)));
}

void QVTextContentViewController::focusOnEditor() { textView_->setFocus(Qt::OtherFocusReason); }

void QVTextContentViewController::jumpBack() { sidebarViewController_->setFocusOnSearch(); }

void QVTextContentViewController::toggleWrapText() {
  textView_->setWrapTextLines(!textView_->wrapTextLines());
  // viewDidLoad connects no change signal for wrapping, so this call is what updates the wrap
  // button. Line numbers and invisibles also have signals that lead to settingsDidChange.
  settingsDidChange();
}

void QVTextContentViewController::toggleInvisibles() {
  textView_->setShowInvisibles(!textView_->showInvisibles());
  settingsDidChange();
}

void QVTextContentViewController::toggleLineNumbers() {
  textView_->setShowLineNumbers(!textView_->showLineNumbers());
  settingsDidChange();
}

void QVTextContentViewController::toggleUseDarkBackground() {
  // Changes this text view only; the preference is not written, so the next window starts from the
  // stored value.
  textView_->setUseDarkBackground(!textView_->useDarkBackground());
}

void QVTextContentViewController::toggleUseInspectorBar() {
  usesInspectorBar_ = !usesInspectorBar_;
  QVPreferences::setBool(usesInspectorBar_, u"TextEditorUseInspectorBar");  // the next windows show it likewise
  updateInspectorBar();
}

void QVTextContentViewController::updateInspectorBar() {
  // The bar needs both its switch and rich text, so it goes away in plain text while
  // usesInspectorBar_ keeps the choice. The null test comes before any use of the text view, which
  // allows a call before viewDidLoad.
  if (inspectorBar_ != nullptr) inspectorBar_->setVisible(usesInspectorBar_ && textView_->isRichText());
}

void QVTextContentViewController::toggleShowCurrentLine() {
  textView_->setHighlightCurrentLine(!textView_->highlightCurrentLine());
  textView_->resetCurrentLineOptions();
}

void QVTextContentViewController::toggleWordCount() {
  // Off empties the count text at once; on shows counts when the first count arrives.
  setWordCountEnabled(!wordCounter_.isEnabled());
}

void QVTextContentViewController::changeZoomFactor(int tag) { textView_->setZoomFactor(tag); }

// Finds the scale next to the present zoom, and relies on scales() running from small to large.
// Going up, the first larger scale is the nearest; going down, the last smaller one is, so the
// loop runs on. With scales of 100, 125 and 150, say, and a zoom of 130, up returns 150, while
// down finds 100, then 125, and returns 125. Beyond either end the result is empty.
std::optional<int> QVTextContentViewController::neighbourScale(bool larger) const {
  const int now = textView_->zoomFactor();
  std::optional<int> found;
  for (const QVZoomableScrollView::Scale& scale : QVZoomableScrollView::scales()) {
    if (larger && scale.tag > now) return scale.tag;
    if (!larger && scale.tag < now) found = scale.tag;
  }
  return found;
}

void QVTextContentViewController::zoomIn() {
  if (const std::optional<int> tag = neighbourScale(true)) changeZoomFactor(*tag);
}

void QVTextContentViewController::zoomOut() {
  if (const std::optional<int> tag = neighbourScale(false)) changeZoomFactor(*tag);
}

void QVTextContentViewController::showZoom(int percent) {
  QComboBox& popUp = statusView_->scalePopUpButton();
  // A zoom between the scales (from the default-zoom preference) shows as its percentage.
  popUp.setPlaceholderText(QVZoomValueTransformer::transformedValue(percent));
  // findData gives -1 when no scale has this percentage. Index -1 means no selection, and the
  // pop-up then shows the placeholder set above.
  popUp.setCurrentIndex(popUp.findData(percent, QVZoomableScrollView::TagRole));
}

// The buttons take their state from the text view and the word counter. A click has already
// flipped a checkable button by itself, so this also puts it right when the change did not take
// effect. Calls before the status bar exists do nothing.
void QVTextContentViewController::settingsDidChange() {
  if (statusView_ == nullptr) return;
  statusView_->showLineNumbersButton().setChecked(textView_->showLineNumbers());
  statusView_->wrapTextButton().setChecked(textView_->wrapTextLines());
  statusView_->showInvisiblesButton().setChecked(textView_->showInvisibles());
  statusView_->showStatsButton().setChecked(wordCounter_.isEnabled());
}

void QVTextContentViewController::updateSidebarTab() {
  iconList_->changeSelectedTag(sidebarViewController_->selectedTab(), false);
}

void QVTextContentViewController::iconListViewSelectionChanged() {
  const int tag = iconList_->selectedTag();
  if (tag == QVSidebarViewController::noneTab) {
    setSidebarCollapsed(true);
    return;
  }
  // Another tag leaves the selected tab as it is, but still opens the sidebar below.
  if (tag == QVSidebarViewController::cleanerListTab || tag == QVSidebarViewController::findTab) {
    sidebarViewController_->setSelectedTab(tag);
  }
  setSidebarCollapsed(false);
}

// Qt marks a widget that has never been shown as hidden too, so isHidden alone would report a
// collapse before the first show. The attribute is set once show or hide has been called on the
// widget. Before the views exist the sidebar counts as collapsed.
bool QVTextContentViewController::isSidebarCollapsed() const {
  // Hidden by a collapse, not merely not shown yet with a window that has not shown.
  return sidebarViewController_ == nullptr ||
         (sidebarViewController_->isHidden() && sidebarViewController_->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

void QVTextContentViewController::setSidebarCollapsed(bool collapsed) {
  // A hidden pane of a splitter takes no room: the editor has the whole width.
  sidebarViewController_->setHidden(collapsed);
  // limitSidebarWidth sets no pane sizes while the sidebar is collapsed, so the split has to be
  // worked out again once it is back.
  if (!collapsed) limitSidebarWidth();
}

void QVTextContentViewController::toggleSidebar() { setSidebarCollapsed(!isSidebarCollapsed()); }

void QVTextContentViewController::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A resize may arrive before the first show, when there is no splitter yet.
  if (isViewLoaded()) limitSidebarWidth();
}

void QVTextContentViewController::limitSidebarWidth() {
  // sidebar ≤ (room + 1) / 2 keeps the sidebar at most one pixel wider than the editor. The sidebar
  // holds its width and the editor takes the rest, so the splitter's own sharing out (by the
  // panes' size hints) never decides.
  const int room = mainSplitView_->width() - mainSplitView_->handleWidth();
  // A splitter 1005 pixels wide with a 5-pixel handle has a room of 1000, so widest is 1001 / 2 =
  // 500. The lower bound of 0 covers a splitter narrower than its handle, where room is negative.
  const int widest = std::max(0, (room + 1) / 2);
  // In a narrow window the usual minimum gives way: a room of 301 makes widest 151, and narrowest
  // becomes 151 instead of 180. std::clamp below needs its lower bound not to exceed its upper
  // one.
  const int narrowest = std::min(minimumSidebarWidth, widest);
  sidebarViewController_->setMaximumWidth(widest);
  sidebarViewController_->setMinimumWidth(narrowest);
  if (isSidebarCollapsed()) return;
  // sidebarWidth_ itself is left alone, so a width cut down by a small window returns when the
  // window grows. A wish for 400 shows as 300 in a room of 600, and as 400 again from a room of
  // 799.
  const int width = std::clamp(sidebarWidth_, narrowest, widest);
  const QList<int> wanted{room - width, width};
  // setSizes does not emit splitterMoved, so a width limited here is not stored as the user's
  // choice.
  if (mainSplitView_->sizes() != wanted) mainSplitView_->setSizes(wanted);
}

void QVTextContentViewController::sidebarWasDragged() {
  const QList<int> sizes = mainSplitView_->sizes();
  // A hidden pane reports size 0, which is not a width to remember.
  if (sizes.size() != 2 || sizes.at(1) <= 0) return;
  sidebarWidth_ = sizes.at(1);
  // Stored at each move of the handle. Other open windows keep their own sidebarWidth_, since the
  // setting is read only while the views load.
  ui::windowFrameSettings().setValue(sidebarWidthKey(), sidebarWidth_);
}

// The result says whether the command is answered here, which is separate from state.enabled:
// zoomOut at the smallest scale returns true with enabled set to false. Before the views are
// loaded nothing is answered, because the checks read the text view. A new command needs an entry
// here and in performCommand.
bool QVTextContentViewController::validateCommand(const QString& command, State& state) {
  if (!isViewLoaded()) return false;
  if (command == u"toggleWrapText") {
    state.checked = textView_->wrapTextLines();
  } else if (command == u"toggleLineNumbers") {
    state.checked = textView_->showLineNumbers();
  } else if (command == u"toggleInvisibles") {
    state.checked = textView_->showInvisibles();
  } else if (command == u"toggleShowCurrentLine") {
    state.checked = textView_->highlightCurrentLine();
  } else if (command == u"toggleWordCount") {
    state.checked = wordCounter_.isEnabled();
  } else if (command == u"toggleUseInspectorBar") {
    state.checked = usesInspectorBar_;
  } else if (command == u"toggleUseDarkBackground") {
    state.enabled = isAppInDarkMode();
    // In a light appearance the item is disabled and its check mark is left as the caller passed
    // it.
    if (state.enabled) state.checked = textView_->useDarkBackground();
  } else if (command == u"toggleSidebar") {
    state.title = isSidebarCollapsed() ? tr("Show Sidebar") : tr("Hide Sidebar");
  } else if (command == u"zoomIn" || command == u"zoomOut") {
    // The same search as in zoomIn and zoomOut, so the item is enabled exactly when the command
    // would find a scale to go to.
    state.enabled = neighbourScale(command == u"zoomIn").has_value();
  } else if (command != u"changeZoomFactor" && command != u"focusOnEditor" && command != u"jumpBack") {
    // The three names tested above are answered with the state unchanged. Any name not known by
    // now is tried as an edit command.
    return validateEditCommand(command, state);
  }
  return true;
}

namespace {

// What an editable field can do now: the states of its edit commands.
struct FieldEditing {
  bool editable = false;
  bool canUndo = false;
  bool canRedo = false;
  bool hasSelection = false;
  bool canPaste = false;
};

std::optional<FieldEditing> fieldEditing(const QWidget& focus) {
  if (const auto* line = qobject_cast<const QLineEdit*>(&focus)) {
    const bool editable = !line->isReadOnly();
    // QLineEdit has no query for whether it can paste, so an editable line counts as ready even
    // when the clipboard is empty.
    return FieldEditing{editable, line->isUndoAvailable(), line->isRedoAvailable(), line->hasSelectedText(), editable};
  }
  if (const auto* text = qobject_cast<const QTextEdit*>(&focus)) {
    // The document is asked about undo and redo, as QTextEdit itself announces them only through
    // signals.
    return FieldEditing{!text->isReadOnly(), text->document()->isUndoAvailable(), text->document()->isRedoAvailable(),
                        text->textCursor().hasSelection(), !text->isReadOnly() && text->canPaste()};
  }
  // An empty result tells the callers that the focus is on no text field, and they turn to the
  // text view.
  return std::nullopt;
}

// The field's slot for an edit command; null for a command no field answers.
const char* fieldSlot(const QString& command) {
  // The second names go to QMetaObject::invokeMethod, so each must be a slot of both QLineEdit and
  // QTextEdit. A wrong name would compile and fail only when the command runs. onCopy is a second
  // name for copy.
  static const std::pair<QLatin1String, const char*> fieldSlots[] = {
      {QLatin1String("undo"), "undo"},   {QLatin1String("redo"), "redo"},   {QLatin1String("cut"), "cut"},
      {QLatin1String("copy"), "copy"},   {QLatin1String("onCopy"), "copy"}, {QLatin1String("paste"), "paste"},
      {QLatin1String("selectAll"), "selectAll"},
  };
  for (const auto& [name, slot] : fieldSlots) {
    if (command == name) return slot;
  }
  return nullptr;
}

bool fieldCommandEnabled(const FieldEditing& field, const QString& command) {
  if (command == u"undo") return field.editable && field.canUndo;
  if (command == u"redo") return field.editable && field.canRedo;
  // Copying changes nothing, so a read-only field with a selection allows it, while cut also needs
  // the field to be editable.
  if (command == u"copy" || command == u"onCopy") return field.hasSelection;
  if (command == u"cut") return field.editable && field.hasSelection;
  if (command == u"paste") return field.canPaste;
  // Of the commands in fieldSlots only selectAll gets this far; validateEditCommand turns away
  // names without a slot before it calls this function.
  return true;
}

}  // namespace

// Gives the focused widget when it lies inside this content but is not the text view. The result
// is null with no focus, with the focus in the text view itself, or with it outside this content,
// and the edit command code then does nothing.
QWidget* QVTextContentViewController::focusBesideTheText() const {
  QWidget* focus = ui::ActionRouter::firstResponder();  // not the menu bar, while it has the keyboard
  return focus != nullptr && focus != textView_ && isAncestorOf(focus) ? focus : nullptr;
}

// The edit commands of the editable field that has the focus in this content (a sidebar field),
// or, when the focus is on a control that edits nothing (a button, a list), of the text view: the
// window's text stays the one the Edit menu works on.
bool QVTextContentViewController::validateEditCommand(const QString& command, State& state) {
  QWidget* focus = focusBesideTheText();
  if (focus == nullptr) return false;
  if (const std::optional<FieldEditing> field = fieldEditing(*focus)) {
    // While a field has the focus, a command it has no slot for is refused instead of going to the
    // text view, so the text does not change behind the user's typing.
    if (fieldSlot(command) == nullptr) return false;
    state.enabled = fieldCommandEnabled(*field, command);
    return true;
  }
  return textView_->validateCommand(command, state);
}

// Looks the name up in the table first and treats the rest as edit commands, choosing the target
// by the same tests as validateEditCommand. changeZoomFactor is absent from the table because it
// needs a tag, which performTaggedCommand supplies.
void QVTextContentViewController::performCommand(const QString& command) {
  static const std::pair<const char16_t*, void (QVTextContentViewController::*)()> commands[] = {
      {u"toggleWrapText", &QVTextContentViewController::toggleWrapText},
      {u"toggleLineNumbers", &QVTextContentViewController::toggleLineNumbers},
      {u"toggleInvisibles", &QVTextContentViewController::toggleInvisibles},
      {u"toggleShowCurrentLine", &QVTextContentViewController::toggleShowCurrentLine},
      {u"toggleWordCount", &QVTextContentViewController::toggleWordCount},
      {u"toggleUseInspectorBar", &QVTextContentViewController::toggleUseInspectorBar},
      {u"toggleUseDarkBackground", &QVTextContentViewController::toggleUseDarkBackground},
      {u"focusOnEditor", &QVTextContentViewController::focusOnEditor},
      {u"jumpBack", &QVTextContentViewController::jumpBack},
      {u"toggleSidebar", &QVTextContentViewController::toggleSidebar},
      {u"zoomIn", &QVTextContentViewController::zoomIn},
      {u"zoomOut", &QVTextContentViewController::zoomOut},
  };
  for (const auto& [name, perform] : commands) {
    if (command == QStringView(name)) return (this->*perform)();
  }
  QWidget* focus = focusBesideTheText();
  if (focus == nullptr) return;
  if (fieldEditing(*focus)) {
    // Calling the slot by name serves both field classes without a cast. The return below applies
    // even when there is no slot, so the command does not fall through to the text view.
    if (const char* slot = fieldSlot(command)) QMetaObject::invokeMethod(focus, slot);
    return;
  }
  textView_->performCommand(command);
}

void QVTextContentViewController::performTaggedCommand(const QString& command, int tag) {
  // The one command here that uses the tag; for the others it is dropped.
  if (command == u"changeZoomFactor") return changeZoomFactor(tag);
  performCommand(command);
}

}  // namespace qv::editor
