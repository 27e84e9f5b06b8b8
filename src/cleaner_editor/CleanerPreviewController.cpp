/*
 * Runs a cleaner on a copy of an open window's text and shows the result beside the source.
 * Showing the widget refills the pop-up, settles which title is remembered and schedules a run;
 * picking a title runs at once. Both paths end in the same update, which looks the window up again
 * by its remembered title, so no window pointer is kept between runs. Hiding empties the panes,
 * and the delayed run checks visibility so that it does not fill them again.
 */
#include "cleaner_editor/CleanerPreviewController.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <new>

#include "editor/window/EditWindowRegistry.h"
#include "engine/CleanLimit.h"
#include "editor/window/QVEditWindow.h"
#include "editor/textview/QVTextView.h"
#include "helpers/QVPreferences.h"
#include "library/MyCleanersContainer.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"
#include "ui_platform/TextDocumentConversion.h"

namespace qv::cleaner_editor {
namespace {

// The divider widths: the pane-splitter style when the source pane can be toggled, else thin.
constexpr int paneSplitterWidth = 7;
constexpr int thinDividerWidth = 1;
constexpr int previewDelayMilliseconds = 100;

// The title as the window shows it: without the place of a document's edited mark.
QString shownTitle(const editor::QVEditWindow& window) { return window.windowTitle().remove(QStringLiteral("[*]")); }

void setText(editor::QVCoreTextView& view, const AttributedString& text) {
  ui::setAttributedString(*view.document(), text);
}

// Runs the cleaner directly on `text`, under the bound of a clean: a cleaner that grows the text
// without end stops there instead of taking all memory or throwing through the event loop. False
// when it was stopped.
bool performBounded(const ICleaner& cleaner, AttributedString& text) {
  // The bound comes from the length before cleaning and holds while this object lives, so it must
  // stay in scope across performAction.
  const CleanLimit::Scope limit(text.length());
  try {
    // A cleaner without an action leaves the text as it is and still counts as finished, so the
    // result equals the source.
    if (cleaner.action()) cleaner.action()->performAction(text);
    return true;
  } catch (const TextTooLarge&) {
    // Only running out of room is turned into false; other exceptions pass on to the caller. After
    // false the text may be half cleaned and must not be shown.
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

CleanerPreviewController::CleanerPreviewController(QWidget* parent)
    : CleanerPreviewController(editor::EditWindowRegistry::shared(), parent) {}

CleanerPreviewController::CleanerPreviewController(editor::EditWindowRegistry& windows, QWidget* parent)
    : QWidget(parent), windows_(windows) {
  viewDidLoad();
}

void CleanerPreviewController::viewDidLoad() {
  sourcePopup_ = new QComboBox;
  sourcePopup_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  sourcePopup_->setMinimumContentsLength(16);
  // activated fires for the user's choice only, so setting the index while the pop-up is rebuilt
  // does not start a preview.
  connect(sourcePopup_, &QComboBox::activated, this, &CleanerPreviewController::sourceTextChanged);
  toggleButton_ = new QToolButton;
  toggleButton_->setIcon(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
  toggleButton_->setAutoRaise(true);
  connect(toggleButton_, &QToolButton::clicked, this, &CleanerPreviewController::toggleBeforeText);

  // The results first, the source text to their right, collapsed.
  splitView_ = new QSplitter(Qt::Horizontal);
  splitView_->setChildrenCollapsible(true);
  resultsTextView_ = makeTextView();
  resultsTextView_->setObjectName(QStringLiteral("ResultsTextView"));
  startTextView_ = makeTextView();
  startTextView_->setObjectName(QStringLiteral("StartTextView"));
  splitView_->addWidget(resultsTextView_);
  splitView_->addWidget(startTextView_);
  // The splitter shares out its real width in proportion to these numbers: {1, 0} gives all of it
  // to the results, {1, 1} halves it.
  splitView_->setSizes({1, 0});
  // Needs the button and the splitter to exist already. Hiding the button explicitly here also
  // keeps it hidden when the page itself is shown.
  setAllowTextToggle(allowTextToggle_);

  auto* bar = new QHBoxLayout;
  bar->addWidget(sourcePopup_);
  bar->addStretch();
  bar->addWidget(toggleButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);
  layout->addLayout(bar);
  layout->addWidget(splitView_, 1);

  setWindowTitle(ui::toQString(platform::localizedString(u"Preview")));
}

editor::QVCoreTextView* CleanerPreviewController::makeTextView() const {
  auto* view = new editor::QVCoreTextView;
  view->installQVTextLayoutManager();
  view->setShowInvisibles(true);
  view->setRichText(true);
  view->setReadOnly(true);
  view->setHighlightCurrentLine(false);  // no insertion point to follow in a read-only preview
  view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view->setUseDarkBackground(QVPreferences::boolForKey(u"TextEditorUseDarkBackground"));
  // Every preview replaces the whole text; keeping those steps would only hold old copies.
  view->document()->setUndoRedoEnabled(false);
  return view;
}

void CleanerPreviewController::setAllowTextToggle(bool allow) {
  allowTextToggle_ = allow;
  toggleButton_->setVisible(allow);
  splitView_->setHandleWidth(allow ? paneSplitterWidth : thinDividerWidth);
}

bool CleanerPreviewController::isStartTextCollapsed() const { return splitView_->sizes().value(1) == 0; }

void CleanerPreviewController::toggleBeforeText() {
  splitView_->setSizes(isStartTextCollapsed() ? QList<int>{1, 1} : QList<int>{1, 0});
}

void CleanerPreviewController::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Must come before the delayed update, which finds its window through the title remembered here.
  rebuildSourcePopup();
  // A preview hidden again before the delay is over stays empty.
  QTimer::singleShot(previewDelayMilliseconds, this, [this] {
    if (isVisible()) updatePreview();
  });
}

void CleanerPreviewController::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  startTextView_->clear();
  resultsTextView_->clear();
}

void CleanerPreviewController::rebuildSourcePopup() {
  sourcePopup_->clear();
  std::optional<QString> workspace;
  QStringList titles;
  for (editor::QVEditWindow* window : windows_.orderedWindows()) {
    if (window->isClipboardWorkspace()) {
      workspace = shownTitle(*window);
    } else {
      titles.append(shownTitle(*window));
    }
  }
  if (workspace) {
    sourcePopup_->addItem(*workspace);
    // The separator takes an index of its own: a workspace and windows A and B give workspace 0,
    // separator 1, A 2 and B 3.
    sourcePopup_->insertSeparator(1);
  }
  sourcePopup_->addItems(titles);

  // The pop-up must be filled by now, because the fallback reads its first item.
  if (!lastSource_) lastSource_ = firstSourceWithText();
  if (!lastSource_) return;
  if (const int found = sourcePopup_->findText(*lastSource_, Qt::MatchExactly); found >= 0) {
    sourcePopup_->setCurrentIndex(found);
  } else {
    // The remembered title has no item any more. With an empty pop-up the index becomes -1 and the
    // title is forgotten, so the next showing chooses afresh.
    sourcePopup_->setCurrentIndex(sourcePopup_->count() > 0 ? 0 : -1);
    lastSource_ = sourcePopup_->count() > 0 ? std::optional(sourcePopup_->currentText()) : std::nullopt;
  }
}

std::optional<QString> CleanerPreviewController::firstSourceWithText() const {
  const std::vector<editor::QVEditWindow*> windows = windows_.orderedWindows();
  const auto holdsText = [](const editor::QVEditWindow* window) {
    return window->mainTextView() != nullptr && window->mainTextView()->textLength() > 0;
  };
  // Two passes put the workspace last whatever its place in the window order. With a workspace
  // holding text in front, then an empty A, then B with text, the first pass already answers B.
  for (const bool workspace : {false, true}) {
    for (const editor::QVEditWindow* window : windows) {
      if (window->isClipboardWorkspace() == workspace && holdsText(window)) return shownTitle(*window);
    }
  }
  return sourcePopup_->count() > 0 ? std::optional(sourcePopup_->itemText(0)) : std::nullopt;
}

void CleanerPreviewController::sourceTextChanged() {
  lastSource_ = sourcePopup_->currentText();
  updatePreview();
}

editor::QVTextView* CleanerPreviewController::sourceTextView() const {
  const QString wanted = lastSource_.value_or(QString());
  editor::QVEditWindow* titled = nullptr;
  editor::QVEditWindow* workspace = nullptr;
  for (editor::QVEditWindow* window : windows_.orderedWindows()) {
    // The loop runs on after a match, so a later window with the same title replaces an earlier
    // one.
    if (shownTitle(*window) == wanted) titled = window;
    if (window->isClipboardWorkspace()) workspace = window;
  }
  // A window closed or retitled since it was chosen no longer matches, and the workspace stands in
  // for it.
  editor::QVEditWindow* source = titled != nullptr ? titled : workspace;
  return source != nullptr ? source->mainTextView() : nullptr;
}

void CleanerPreviewController::updatePreview() {
  editor::QVTextView* source = sourceTextView();
  if (source == nullptr) return;
  // Made before the source is checked for text, so a missing cleaner is logged and the panes keep
  // their content even when the source is empty.
  const CleanerPtr runnable = makeNCleaner(testCleaner_.lock());
  if (!runnable) {
    platform::Log::system("Cleaner not setup for preview.");
    return;
  }
  if (source->textLength() == 0) {
    startTextView_->clear();
    resultsTextView_->clear();
    return;
  }
  const AttributedString text = source->attributedSubstring(Range{0, source->textLength()});
  // The cleaner changes its argument, so it gets a second copy; the first stays as read for the
  // source pane.
  AttributedString cleaned = text;
  const bool finished = performBounded(*runnable, cleaned);
  setText(*startTextView_, text);
  // A stopped run can leave partly cleaned text, which would pass for a real result, so the pane
  // is emptied instead.
  if (finished) {
    setText(*resultsTextView_, cleaned);
  } else {
    resultsTextView_->clear();
  }
}

}  // namespace qv::cleaner_editor
