/*
 * Extends QTextEdit with several selections, a current-line band, zoom, rulers, line moves and an
 * undo manager that takes over from Qt's undo keys. Edits made by code run inside editQuietly(),
 * which holds back the automatic didChangeText; the commands here ask shouldChangeText() first and
 * emit the signal themselves. Coloured ranges live in separate lists that refreshExtraSelections()
 * joins and hands to Qt. Cursor signals lead to selectionChangedByQt(), which also notices a
 * document swapped in and has adoptDocument() bind everything to it.
 */
#include "editor/textview/QVCoreTextView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

#include "editor/textview/LazyPlainTextLayout.h"
#include "editor/textview/ParagraphRulerView.h"
#include "editor/textview/QVTextLayoutManager.h"
#include "editor/textview/QVZoomableScrollView.h"
#include "editor/textview/TextFindIndicator.h"
#include "editor/textview/TextSubstitutions.h"
#include "editor/textview/TextZoomOverlay.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/FontManager.h"
#include "platform/LineRanges.h"
#include "ui_platform/QtString.h"
#include "ui_platform/TextDocumentConversion.h"

namespace qv::editor {

namespace {

const QString invisiblesColorChanged = QStringLiteral("QVAppearanceInvisiblesColorChangedNotification");
const QString currentLineColorChanged = QStringLiteral("QVAppearanceCurrentLineColorChangedNotification");

// Clamps a range to a text of `length` characters; a negative length counts as 0. In a text of 12,
// {8, 10} becomes {8, 4} and {20, 3} becomes {12, 0}.
Range normalized(Range range, int64_t length) {
  const int64_t begin = std::clamp<int64_t>(range.location, 0, length);
  const int64_t end = std::clamp<int64_t>(begin + std::max<int64_t>(range.length, 0), begin, length);
  return Range{begin, end - begin};
}

// The length of the paragraph terminator that ends `text`: 0, 1, or 2 for CR LF.
int64_t terminatorLength(const String& text) {
  const auto size = static_cast<int64_t>(text.size());
  // Asked at the very end, the paragraph is empty when a terminator stands just before it:
  // "ab\r\n" gives {4, 0} and so 2, while "ab" gives {0, 2} and so 0.
  const Range last = platform::paragraphRangeForRange(text, Range{size, 0});
  if (last.length > 0 || size == 0) return 0;  // the last paragraph runs to the end unterminated
  return size >= 2 && text[size - 2] == u'\r' && text[size - 1] == u'\n' ? 2 : 1;
}

// Sorted by location, overlapping ones joined, insertion points dropped when there are selections;
// (0, 0) for none.
std::vector<Range> joined(std::vector<Range> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](Range a, Range b) { return a.location < b.location; });
  std::vector<Range> result;
  for (Range range : ranges) {
    if (ranges.size() > 1 && range.length == 0) continue;
    // Ranges that only touch are joined too: {0, 3} and {3, 2} make {0, 5}. Taking the larger end
    // keeps {0, 10} whole when {2, 3} lies inside it.
    if (!result.empty() && range.location <= result.back().location + result.back().length) {
      Range& last = result.back();
      last.length = std::max(last.location + last.length, range.location + range.length) - last.location;
    } else {
      result.push_back(range);
    }
  }
  // Several insertion points without any selection were all skipped above; the first one in the
  // text stands for them. The result thus has at least one range, which lets callers use front().
  if (result.empty()) result.push_back(ranges.empty() ? Range{0, 0} : ranges.front());
  return result;
}

// Which end of the selection is the anchor is lost here.
Range rangeOf(const QTextCursor& cursor) {
  return Range{cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

// Fixed colours for the light look, whatever the desktop's theme is. Roles not set here still come
// from the application's palette.
QPalette lightPalette() {
  QPalette palette;
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xEC));
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Highlight, QColor(0xB3, 0xD7, 0xFF));
  palette.setColor(QPalette::HighlightedText, Qt::black);
  palette.setColor(QPalette::Mid, QColor(0xB0, 0xB0, 0xB0));
  return palette;
}

}  // namespace

QVCoreTextView::QVCoreTextView(QWidget* parent)
    : QTextEdit(parent),
      ruler_(new ParagraphRulerView(*this)),
      scrollView_(nullptr),
      gutter_(new QVLineNumbersRulerView(*this, this, this)),
      layoutManager_(nullptr),
      zoom_(nullptr),
      ownUndoManager_(new ui::UndoManager(this)),
      undoManager_(ownUndoManager_),
      beep_([] { QApplication::beep(); }) {
  ruler_->hide();
  // The order matters: scaleChanged() uses the layout manager, and setWrapTextLines() needs the
  // scroll view that adoptDocument() makes. The cursor and scroll signals are connected only after
  // all of these exist.
  installQVTextLayoutManager();
  adoptDocument();
  setWrapTextLines(true);
  refreshForDarkBackground();
  connect(this, &QTextEdit::cursorPositionChanged, this, &QVCoreTextView::selectionChangedByQt);
  connect(this, &QTextEdit::selectionChanged, this, &QVCoreTextView::selectionChangedByQt);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &QVCoreTextView::followShownLines);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &QVCoreTextView::followShownLines);

  auto& distributed = *platform::DistributedNotificationCenter::defaultCenter();
  for (const QString& name : {invisiblesColorChanged, currentLineColorChanged}) {
    auto notice = std::make_unique<ui::NotificationSignal>(distributed, ui::fromQString(name));
    const bool invisibles = name == invisiblesColorChanged;
    connect(notice.get(), &ui::NotificationSignal::posted, this, [this, invisibles] {
      invisibles ? resetShowInvisibleColor() : resetCurrentLineOptions();
    });
    // A connection ends with its sender, so the notices are kept for as long as the view.
    colorNotices_.push_back(std::move(notice));
  }
  refreshExtraSelections();
}

// Releases the document bound before, if there is one, and ties layout, zoom, rulers, margin and
// undo to the present one. It runs from the constructor and again from selectionChangedByQt() when
// the document has been swapped.
void QVCoreTextView::adoptDocument() {
  if (boundDocument_) {
    undoManager_->untrackDocument(*boundDocument_);
    disconnect(contentsConnection_);
  }
  boundDocument_ = document();
  // The cursors in these three lists point into the old document and mean nothing in the new one.
  extraRanges_.clear();
  temporaryAttributes_.clear();
  detectionMarks_.clear();

  useLayoutOfKind();
  // The zoom overlay and the scroll view work on one document each: they are made again for it.
  const int zoom = zoomFactor_;
  // The old overlay goes back to scale 1 before it is deleted, and the old scroll view loses its
  // delegate first, so that its end cannot call scaleChanged().
  if (zoom_ != nullptr) zoom_->setScale(1.0);
  delete zoom_;
  zoom_ = new TextZoomOverlay(*document(), this);
  if (scrollView_ != nullptr) scrollView_->setScaleDelegate(nullptr);
  delete scrollView_;
  // setViewportMargins() is protected in QAbstractScrollArea, so the scroll view gets it as a
  // callback.
  scrollView_ = new QVZoomableScrollView(*this, [this](const QMargins& margins) { setViewportMargins(margins); });
  scrollView_->setVerticalRulerView(gutter_);
  scrollView_->setHorizontalRulerView(ruler_);
  scrollView_->setHasVerticalRuler(showLineNumbers_);
  scrollView_->setHasHorizontalRuler(paragraphRulerVisible_);
  scrollView_->setScaleDelegate(this);

  QTextOption option = document()->defaultTextOption();
  option.setTabStopDistance(36);
  document()->setDefaultTextOption(option);
  const QSizeF inset = standardInsetSize_;
  standardInsetSize_ = {};
  setStandardInsetSize(inset);  // before the undo manager tracks the document
  undoManager_->trackDocument(*document());
  contentsConnection_ = connect(document(), &QTextDocument::contentsChanged, this, [this] {
    // Typing and undo are reported from here. During a quiet edit the code that started it decides
    // when to report.
    if (quietEdits_ == 0) emit didChangeText();
  });
  // The new overlay and scroll view know nothing of the zoom so far. Setting it again, now that
  // the delegate is in place, brings all parts to the same scale.
  if (zoom != 100) setZoomFactor(zoom);
}

// After this body the object is only a QTextEdit, and a scale callback could no longer reach
// scaleChanged().
QVCoreTextView::~QVCoreTextView() { scrollView_->setScaleDelegate(nullptr); }

// --- Text ---------------------------------------------------------------------------------------

String QVCoreTextView::string() const {
  // Each block separator becomes one line feed, character for character, so an index into the
  // string is also a position in the document. A U+2028 inside a block stays as it is.
  QString text = document()->toRawText();
  text.truncate(static_cast<qsizetype>(textLength()));
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return ui::fromQString(text);
}

// Qt counts the separator of the last block as well: "abc" has a count of 4 and a length of 3, an
// empty document a count of 1 and a length of 0.
int64_t QVCoreTextView::textLength() const { return std::max(0, document()->characterCount() - 1); }

AttributedString QVCoreTextView::attributedSubstring(Range range) const {
  return ui::attributedSubstring(*document(), range, *platform::FontManager::shared());
}

std::vector<AttributedString> QVCoreTextView::arrayOfStringsFromRanges(const std::vector<Range>& ranges) const {
  std::vector<AttributedString> strings;
  strings.reserve(ranges.size());
  for (Range range : ranges) strings.push_back(attributedSubstring(range));
  return strings;
}

// Clips first, because setPosition() refuses a position outside the document, and because the
// clipped values fit Qt's int positions. The anchor is at the start and the position at the end.
QTextCursor QVCoreTextView::cursorFor(Range range) const {
  const Range clipped = normalized(range, textLength());
  QTextCursor cursor(document());
  cursor.setPosition(static_cast<int>(clipped.location));
  cursor.setPosition(static_cast<int>(clipped.location + clipped.length), QTextCursor::KeepAnchor);
  return cursor;
}

// Runs `edit` as one edit block, hence one undo step, without emitting didChangeText. The counter,
// unlike a flag, allows calls to nest.
void QVCoreTextView::editQuietly(const std::function<void(QTextCursor&)>& edit) {
  ++quietEdits_;
  QTextCursor block(document());
  block.beginEditBlock();
  // Only replaceInPlace() and convertToPlainText() raise this flag during the edit; other edits
  // get no sealing step.
  textReplaced_ = false;
  edit(block);
  if (std::exchange(textReplaced_, false)) {
    // Qt merges typing that follows an insertion into the insertion's undo level. A block format
    // set again (no visible change) ends the level with a step that merges with nothing, so the
    // typing gets a level, and an undo step, of its own; the document stays modified.
    QTextCursor seal(document());
    seal.setBlockFormat(seal.blockFormat());
  }
  block.endEditBlock();
  // Must come after endEditBlock(): that is when Qt emits contentsChanged for the block, and the
  // handler reads the counter then.
  --quietEdits_;
}

// Changes the document without asking shouldChangeText(). Call it inside editQuietly(), which
// reads textReplaced_ to seal the undo step.
void QVCoreTextView::replaceInPlace(Range range, const AttributedString& text) {
  textReplaced_ = true;
  QTextCursor cursor = cursorFor(range);
  if (isRichText()) {
    ui::insertAttributedString(cursor, text);
    return;
  }
  // A plain text keeps the attributes of what it replaces: those of the first replaced character,
  // for an insertion those of the character before (at 0, after).
  QTextCursor probe(document());
  // charFormat() gives the format of the character before the cursor, so the probe steps over one
  // character to read the one after it. For the range {3, 2} it stops at 4 and reads character 3.
  probe.setPosition(cursor.selectionStart());
  if (cursor.hasSelection() || cursor.selectionStart() == 0) probe.movePosition(QTextCursor::NextCharacter);
  cursor.insertText(ui::toQString(text.string()), probe.charFormat());
}

// Neither asks for permission nor emits didChangeText; that is up to the caller. Returns the range
// the new text covers, measured by the document's growth: replacing 3 characters in a text of 10
// that then has 12 gives 3 + 12 - 10 = 5.
Range QVCoreTextView::replaceCharacters(Range range, const AttributedString& text) {
  const Range clipped = normalized(range, textLength());
  const int64_t before = textLength();
  editQuietly([&](QTextCursor&) { replaceInPlace(clipped, text); });
  return Range{clipped.location, clipped.length + textLength() - before};
}

// REQUIRES: `ranges` ascending and not overlapping. Returns where each replacement ended up, or
// nullopt when the change is refused. Strings without a range, and ranges without a string, are
// not used for replacing. The caller emits didChangeText.
std::optional<std::vector<Range>> QVCoreTextView::replaceWithAttributedStringArray(
    const std::vector<AttributedString>& strings, const std::vector<Range>& ranges) {
  std::vector<std::optional<String>> plain;
  plain.reserve(strings.size());
  for (const AttributedString& text : strings) plain.emplace_back(text.string());
  if (!shouldChangeText(ranges, plain)) return std::nullopt;
  const size_t count = std::min(strings.size(), ranges.size());
  std::vector<Range> replaced(count);
  std::vector<Range> covered(count);
  editQuietly([&](QTextCursor&) {
    // Working from the back keeps the positions of the ranges still to come valid.
    for (size_t i = count; i-- > 0;) {
      const int64_t before = textLength();
      replaced[i] = normalized(ranges[i], before);
      replaceInPlace(replaced[i], strings[i]);
      covered[i] = Range{replaced[i].location, replaced[i].length + textLength() - before};
    }
  });
  // Each range moves by what the replacements before it added or removed.
  int64_t shift = 0;
  // Replacing {0, 2} by three characters and {5, 1} by none gives changes of +1 and -1, so the
  // second covered range is {6, 0}.
  for (size_t i = 0; i < count; ++i) {
    const int64_t change = covered[i].length - replaced[i].length;
    covered[i].location += shift;
    shift += change;
  }
  return covered;
}

// A read-only view refuses before the filter is asked; without a filter every other change is
// allowed.
bool QVCoreTextView::shouldChangeText(const std::vector<Range>& ranges,
                                      const std::vector<std::optional<String>>& strings) {
  if (isReadOnly()) return false;
  return !changeFilter_ || changeFilter_(ranges, strings);
}

bool QVCoreTextView::shouldChangeText(Range range, const std::optional<String>& string) {
  return shouldChangeText(std::vector<Range>{range}, std::vector<std::optional<String>>{string});
}

// --- Undo ---------------------------------------------------------------------------------------

ui::UndoManager& QVCoreTextView::undoManager() const { return *undoManager_; }

// Null brings back the view's own manager. The old manager lets go of the document before the new
// one takes it, so the two do not both record its steps.
void QVCoreTextView::setUndoManager(ui::UndoManager* manager) {
  ui::UndoManager* next = manager != nullptr ? manager : ownUndoManager_;
  if (next == undoManager_) return;
  if (undoManager_) undoManager_->untrackDocument(*document());
  undoManager_ = next;
  undoManager_->trackDocument(*document());
}

// --- Selection ----------------------------------------------------------------------------------

std::vector<Range> QVCoreTextView::selectedRanges() const {
  // Qt knows one selection only, its text cursor; the others are in extraRanges_. The result is
  // sorted and never empty, and Qt's cursor drops out if it is a mere insertion point beside other
  // selections.
  std::vector<Range> ranges{rangeOf(textCursor())};
  for (const QTextCursor& extra : extraRanges_) ranges.push_back(rangeOf(extra));
  return joined(std::move(ranges));
}

// The first range in the text becomes Qt's cursor and the rest become extra cursors, which move
// along with later edits. An empty list puts the insertion point at 0.
void QVCoreTextView::setSelectedRanges(std::vector<Range> ranges) {
  const int64_t length = textLength();
  for (Range& range : ranges) range = normalized(range, length);
  ranges = joined(std::move(ranges));
  // setTextCursor() calls selectionChangedByQt() through its signals. The flag stops that from
  // emitting selectionDidChange before the extra ranges are in place; it is emitted once, below.
  settingSelection_ = true;
  setTextCursor(cursorFor(ranges.front()));
  extraRanges_.clear();
  for (size_t i = 1; i < ranges.size(); ++i) extraRanges_.push_back(cursorFor(ranges[i]));
  settingSelection_ = false;
  refreshExtraSelections();
  emit selectionDidChange();
}

void QVCoreTextView::selectionChangedByQt() {
  // QTextEdit::setDocument is not virtual; the cursor it moves to the new document tells.
  if (document() != boundDocument_) adoptDocument();
  if (settingSelection_) return;
  // A cursor change by key or click leaves a single selection, as in any editor. While a Ctrl drag
  // is under way, the earlier ranges stay.
  if (!addingRange_) extraRanges_.clear();
  refreshExtraSelections();
  emit selectionDidChange();
}

// Widens `range` to whole lines or paragraphs, terminators included. Only the first and the last
// block are read, so the cost does not grow with the text between them. With "ab\ncd\n", {1, 3}
// gives {0, 3} for the start and {3, 3} for the end, together {0, 6}.
Range QVCoreTextView::unitRange(Range range, Unit unit) const {
  const Range clipped = normalized(range, textLength());
  const auto unitIn = [&](Range local, const QTextBlock& block) {
    // One block with its break as "\n": the units of the blocks between the ends do not matter.
    String text = ui::fromQString(block.text());
    if (block.next().isValid()) text += u'\n';
    const Range found = unit == Unit::line ? platform::lineRangeForRange(text, local)
                                           : platform::paragraphRangeForRange(text, local);
    return Range{found.location + block.position(), found.length};
  };
  const QTextBlock first = document()->findBlock(static_cast<int>(clipped.location));
  const Range start = unitIn(Range{clipped.location - first.position(), 0}, first);
  if (clipped.length == 0) return start;
  // The last selected character counts, not the position after it: a selection that ends just
  // behind a line break does not take in the next line.
  const int64_t last = clipped.location + clipped.length - 1;
  const QTextBlock lastBlock = document()->findBlock(static_cast<int>(last));
  const Range end = unitIn(Range{last - lastBlock.position(), 1}, lastBlock);
  return Range{start.location, end.location + end.length - start.location};
}

void QVCoreTextView::selectLine() { setSelectedRange(unitRange(selectedRange(), Unit::paragraph)); }

void QVCoreTextView::selectParagraph() { setSelectedRange(unitRange(selectedRange(), Unit::paragraph)); }

// --- Rich and plain -----------------------------------------------------------------------------

void QVCoreTextView::setRichText(bool rich) {
  setAcceptRichText(rich);
  // Asks isRichText(), so the new kind must be set first.
  useLayoutOfKind();
  usesRuler_ = rich;
  importsGraphics_ = rich;
  if (!rich) setRulerVisible(false);
  emit richTextChanged(rich);
}

void QVCoreTextView::useLayoutOfKind() {
  QTextDocument& text = *document();
  auto* lazy = qobject_cast<LazyPlainTextLayout*>(text.documentLayout());
  // Plain text goes with the lazy layout and rich text with Qt's own. When they already match,
  // nothing is replaced and the finished layout work is kept.
  if ((lazy != nullptr) == !isRichText()) return;
  // The document deletes the layout it had; none given, it makes Qt's own when next asked.
  lazy = isRichText() ? nullptr : new LazyPlainTextLayout(text);
  text.setDocumentLayout(lazy);
  // A new layout does not know the zoom: at 150 percent it is told 1.5.
  if (lazy != nullptr) lazy->setScale(zoomFactor_ / 100.0);
}

// A refusal by the filter only keeps the text from being replaced; the view becomes rich all the
// same. The copy is taken before the switch and put back after it, because replaceInPlace() drops
// attributes while the view is plain.
void QVCoreTextView::convertToRichText() {
  const Range whole{0, textLength()};
  if (shouldChangeText(whole, string())) {
    if (whole.length > 0) {
      const AttributedString copy = attributedSubstring(whole);
      setRichText(true);  // so the copy keeps its attributes
      replaceCharacters(whole, copy);
    }
    emit didChangeText();
  }
  setRichText(true);
  setRulerVisible(false);
}

void QVCoreTextView::convertToPlainText() {
  const Range whole{0, textLength()};
  const String plain = string();
  if (shouldChangeText(whole, plain)) {
    if (whole.length > 0) {
      editQuietly([&](QTextCursor&) {
        // replaceInPlace() would keep the old attributes if the view is plain already. This
        // inserts directly instead, and so has to raise the flag for the undo seal itself.
        textReplaced_ = true;
        QTextCursor cursor = cursorFor(whole);
        ui::insertAttributedString(cursor, AttributedString(plain));  // no attributes at all
      });
    }
    emit didChangeText();
  }
  setRichText(false);
  setTypingAttributes(QTextCharFormat());
}

void QVCoreTextView::setTypingAttributes(const QTextCharFormat& format) {
  QTextCursor cursor = textCursor();
  // With a selection, setCharFormat() would reformat the selected text instead of what is typed
  // next.
  if (cursor.hasSelection()) return;
  cursor.setCharFormat(format);
  // textCursor() returned a copy; the format takes effect only once the cursor is set back.
  setTextCursor(cursor);
}

// A plain text can hide the ruler but not show it. The wish is stored because adoptDocument()
// applies it to each new scroll view.
void QVCoreTextView::setRulerVisible(bool visible) {
  if (visible && !isRichText()) return;
  paragraphRulerVisible_ = visible;
  scrollView_->setHasHorizontalRuler(visible);
}

// --- Switches -----------------------------------------------------------------------------------

void QVCoreTextView::setShowLineNumbers(bool show) {
  const bool changed = show != showLineNumbers_;
  showLineNumbers_ = show;
  scrollView_->setHasVerticalRuler(show);
  if (changed) emit showLineNumbersChanged(show);
}

bool QVCoreTextView::showInvisibles() const { return layoutManager_->showsInvisibleCharacters(); }

void QVCoreTextView::setShowInvisibles(bool show) {
  const bool changed = show != showInvisibles();
  layoutManager_->setShowsInvisibleCharacters(show);
  viewport()->update();
  if (changed) emit showInvisiblesChanged(show);
}

void QVCoreTextView::setWrapTextLines(bool wrap) {
  wrapTextLines_ = wrap;
  // Taking the horizontal scroller away resets the zoom; the zoom comes back afterwards.
  const int zoom = zoomFactor_;
  if (zoom != 100) setZoomFactor(100);
  setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  scrollView_->setHasHorizontalScroller(!wrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  if (zoom != 100) setZoomFactor(zoom);
}

void QVCoreTextView::setUseDarkBackground(bool dark) {
  useDarkBackground_ = dark;
  refreshForDarkBackground();
}

void QVCoreTextView::refreshForDarkBackground() {
  if (useDarkBackground_) {
    // Going dark takes no colours of its own: it drops the fixed light palette again.
    setPalette(QPalette());
    setAttribute(Qt::WA_SetPalette, false);  // follow the window's palette, dark or light
  } else {
    setPalette(lightPalette());
  }
  // The gutter and the extra selections hold colours taken from the palette, so both get them
  // anew.
  gutter_->setBackgroundColor(palette().color(QPalette::Base));
  refreshExtraSelections();
}

void QVCoreTextView::setZoomFactor(int percent) {
  scrollView_->setZoomFactor(percent / 100.0);
  zoomFactor_ = percent;  // also a factor the scale callback refuses
}

// Every zoom ends here, also one the scroll view's pop-up sets.
void QVCoreTextView::scaleChanged(double, double newScale) {
  if (newScale <= 0) return;
  const int old = zoomFactor_;
  // Rounding, not cutting off: 1.15 * 100 comes out just under 115 in floating point and would
  // otherwise become 114.
  zoomFactor_ = static_cast<int>(std::lround(newScale * 100));
  if (auto* lazy = qobject_cast<LazyPlainTextLayout*>(document()->documentLayout())) lazy->setScale(newScale);
  zoom_->setScale(newScale);
  layoutManager_->setScale(newScale);
  gutter_->invalidateHashMarks();
  // Does nothing while the document still has this margin, and restores it otherwise.
  setStandardInsetSize(standardInsetSize_);
  // Another scale shows other lines, so other temporary attributes may be needed.
  followShownLines();
  if (zoomFactor_ != old) emit zoomFactorChanged(zoomFactor_);
}

// Only the width reaches the document; the height is merely stored.
void QVCoreTextView::setStandardInsetSize(QSizeF inset) {
  standardInsetSize_ = inset;
  if (document()->documentMargin() == inset.width()) return;
  // Qt has one margin for all four sides and records its change on the document's undo stack. A
  // document without history forgets it; otherwise it stays a step, to keep both stacks in step.
  const bool withoutHistory = !document()->isUndoAvailable() && !document()->isRedoAvailable();
  // A document that was swapped in but not yet adopted is not tracked, and must be neither
  // released nor tracked here.
  const bool tracked = boundDocument_ == document();
  // The manager looks away while the margin step is made and cleared; otherwise it would hold a
  // step that the document no longer has.
  if (withoutHistory && tracked) undoManager_->untrackDocument(*document());
  document()->setDocumentMargin(inset.width());
  if (withoutHistory) document()->clearUndoRedoStacks();
  if (withoutHistory && tracked) undoManager_->trackDocument(*document());
}

// --- Current line and extra selections ----------------------------------------------------------

void QVCoreTextView::setHighlightCurrentLine(bool highlight) {
  highlightCurrentLine_ = highlight;
  refreshExtraSelections();
}

void QVCoreTextView::setHighlightCurrentLineColor(const QColor& color) {
  highlightCurrentLineColor_ = color;
  refreshExtraSelections();
}

void QVCoreTextView::setHighlightCurrentLineAlpha(double alpha) {
  highlightCurrentLineAlpha_ = alpha;
  refreshExtraSelections();
}

void QVCoreTextView::installQVTextLayoutManager() {
  QVTextLayoutManager::setInvisiblesDrawingColor(invisiblesColor());
  // Read before the old manager is deleted, so that a new one goes on showing or hiding the
  // invisible characters.
  const bool shown = layoutManager_ != nullptr && layoutManager_->showsInvisibleCharacters();
  delete layoutManager_;
  // The view observes the colour notice itself (resetShowInvisibleColor), so the manager needs none.
  layoutManager_ = new QVTextLayoutManager(*this, [this] { return invisiblesColor(); }, nullptr);
  layoutManager_->setParent(this);
  layoutManager_->setScale(zoomFactor_ / 100.0);
  layoutManager_->setShowsInvisibleCharacters(shown);
}

// The colour is set on the class rather than on this view's manager, but only this viewport is
// repainted here.
void QVCoreTextView::resetShowInvisibleColor() {
  QVTextLayoutManager::setInvisiblesDrawingColor(invisiblesColor());
  viewport()->update();
}

void QVCoreTextView::setInvisiblesColor(const QColor& color) {
  QVTextLayoutManager::setInvisiblesDrawingColor(color);
  viewport()->update();
}

void QVCoreTextView::resetCurrentLineOptions() {
  refreshExtraSelections();
  viewport()->update();
  if (showLineNumbers_) gutter_->update();
}

void QVCoreTextView::paintEvent(QPaintEvent* event) {
  // The text comes first, so that the invisible characters are drawn on top of it.
  QTextEdit::paintEvent(event);
  layoutManager_->drawInvisibles(event->rect());
}

// The range is kept as a cursor, so the attributes move with the text when it is edited.
void QVCoreTextView::addTemporaryAttributes(Range range, const QTextCharFormat& format) {
  temporaryAttributes_.append(QTextEdit::ExtraSelection{cursorFor(range), format});
  refreshExtraSelections();
}

// Adds many ranges with a single refresh at the end; adding them one by one would rebuild the
// whole list for each.
void QVCoreTextView::addTemporaryAttributes(const std::vector<std::pair<Range, QTextCharFormat>>& attributes) {
  temporaryAttributes_.reserve(temporaryAttributes_.size() + static_cast<qsizetype>(attributes.size()));
  const LazyPlainTextLayout::Unmeasured unmeasured(*document());  // the blocks shown are laid out when painted
  for (const auto& [range, format] : attributes)
    temporaryAttributes_.append(QTextEdit::ExtraSelection{cursorFor(range), format});
  refreshExtraSelections();
}

void QVCoreTextView::removeTemporaryAttributes() {
  temporaryAttributes_.clear();
  refreshExtraSelections();
}

void QVCoreTextView::setDetectionMarks(const QList<QTextEdit::ExtraSelection>& marks) {
  if (marks.isEmpty() && detectionMarks_.isEmpty()) return;
  detectionMarks_ = marks;
  refreshExtraSelections();
}

// Builds Qt's list anew from the view's own state. The current-line band goes in first, so that
// marks, temporary attributes and extra selections come after it where they overlap.
void QVCoreTextView::refreshExtraSelections() {
  QList<QTextEdit::ExtraSelection> selections;
  if (highlightCurrentLine_) {
    const Range selection = rangeOf(textCursor());
    // With a selection the band covers whole lines from its first to its last. A bare cursor with
    // the full-width property marks just the displayed line it stands in.
    QTextCursor band = selection.length > 0 ? cursorFor(unitRange(selection, Unit::line)) : textCursor();
    if (!band.hasSelection()) band.clearSelection();
    QColor color = highlightCurrentLineColor();
    // The two opacities multiply: a colour at 0.5 with a highlight alpha of 0.4 is drawn at 0.2.
    color.setAlphaF(static_cast<float>(color.alphaF() * highlightCurrentLineAlpha_));
    QTextCharFormat format;
    format.setBackground(color);
    format.setProperty(QTextFormat::FullWidthSelection, true);
    selections.append(QTextEdit::ExtraSelection{band, format});
  }
  selections.append(detectionMarks_);
  // Of the temporary attributes only those near the visible lines are passed on, which keeps Qt's
  // list short after a search with many hits. The range is remembered so that followShownLines()
  // can tell when it is out of date.
  temporaryAttributesShown_ = temporaryAttributes_.isEmpty() ? Range{} : shownLines();
  const int64_t shownEnd = temporaryAttributesShown_.location + temporaryAttributesShown_.length;
  for (const QTextEdit::ExtraSelection& attribute : temporaryAttributes_) {
    // Both ends count as inside: with {100, 50} shown, an attribute that starts at 150 is passed
    // on and one that starts at 151 is not.
    if (attribute.cursor.selectionStart() <= shownEnd &&
        attribute.cursor.selectionEnd() >= temporaryAttributesShown_.location) {
      selections.append(attribute);
    }
  }
  QTextCharFormat selected;
  selected.setBackground(palette().color(QPalette::Highlight));
  selected.setForeground(palette().color(QPalette::HighlightedText));
  // Qt draws only its own cursor as selected, so the other ranges are given the same colours here.
  for (const QTextCursor& extra : extraRanges_) selections.append(QTextEdit::ExtraSelection{extra, selected});
  // Qt asks where each selection stands only to repaint it; a block never laid out was never painted.
  const LazyPlainTextLayout::Unmeasured unmeasured(*document());
  setExtraSelections(selections);
}

// Runs on every scroll, resize and zoom, and therefore rebuilds the list only when there are
// temporary attributes and the visible range has changed.
void QVCoreTextView::followShownLines() {
  if (!temporaryAttributes_.isEmpty() && shownLines() != temporaryAttributesShown_) refreshExtraSelections();
}

// The corners are in viewport coordinates. Where the text ends above the lower corner, the nearest
// position, at the end of the text, is used.
Range QVCoreTextView::shownLines() const {
  QTextCursor first = cursorForPosition(QPoint(0, 0));
  first.movePosition(QTextCursor::StartOfLine);
  QTextCursor last = cursorForPosition(QPoint(viewport()->width(), viewport()->height()));
  last.movePosition(QTextCursor::EndOfLine);
  return {first.position(), last.position() - first.position()};
}

void QVCoreTextView::showFindIndicatorForRange(Range range) {
  if (findIndicator_ == nullptr) findIndicator_ = new TextFindIndicator(*this);
  const Range clipped = normalized(range, textLength());
  findIndicator_->showOver(static_cast<int>(clipped.location), static_cast<int>(clipped.location + clipped.length));
}

void QVCoreTextView::resizeEvent(QResizeEvent* event) {
  // The base class lays the text out for the new size first; only then do the visible lines come
  // out right.
  QTextEdit::resizeEvent(event);
  followShownLines();
}

// --- Whole-text and line operations -------------------------------------------------------------

void QVCoreTextView::copyAll() {
  selectAll();
  copy();
}

void QVCoreTextView::pasteOver() {
  selectAll();
  paste();
}

void QVCoreTextView::insertFromMimeData(const QMimeData* source) {
  if (!smartInsertDelete_ || !source->hasText()) {
    QTextEdit::insertFromMimeData(source);
    return;
  }
  QTextCursor cursor = textCursor();
  // At the start of the text this asks for position -1, for which Qt returns a null character.
  const QChar before = document()->characterAt(cursor.selectionStart() - 1);
  const QChar after = document()->characterAt(cursor.selectionEnd());
  const SmartPasteSpaces spaces = smartPasteSpaces(before, source->text(), after);
  // The spaces and the pasted text become one undo step.
  cursor.beginEditBlock();
  if (spaces.before) {
    cursor.removeSelectedText();
    cursor.insertText(QStringLiteral(" "));
    // QTextEdit pastes at the view's cursor, so it has to stand behind the new space, with the old
    // selection already removed.
    setTextCursor(cursor);
  }
  QTextEdit::insertFromMimeData(source);
  if (spaces.after) {
    // After the paste the view's cursor is at the end of the pasted text, where the closing space
    // belongs.
    QTextCursor end = textCursor();
    end.insertText(QStringLiteral(" "));
  }
  cursor.endEditBlock();
}

void QVCoreTextView::moveLineUp() { moveLine(true); }
void QVCoreTextView::moveLineDown() { moveLine(false); }

// Swaps the paragraphs touched by the selection with the one above or below, by replacing both at
// once. In "a\nb" with the cursor in b, moving up replaces {0, 3} by "b\na" and selects {0, 2}.
void QVCoreTextView::moveLine(bool up) {
  const Range moved = unitRange(selectedRange(), Unit::paragraph);
  const int64_t end = moved.location + moved.length;
  // There is no neighbour beyond either end. In "a\nb\n" the line b ends at 4, the text's length,
  // so moving it down only beeps.
  if (up ? moved.location == 0 : end >= textLength()) {
    beep_();
    return;
  }
  // The character just before the moved text is the neighbour's line break, and the one at `end`
  // is the first of the next line; either is enough to find the whole paragraph.
  const Range neighbour = up ? unitRange(Range{moved.location - 1, 1}, Unit::paragraph) : unitRange(Range{end, 1}, Unit::paragraph);
  const Range upper = up ? neighbour : moved;
  const Range lower = up ? moved : neighbour;
  const Range both{upper.location, upper.length + lower.length};

  ui::UndoManager& undo = undoManager();
  undo.beginUndoGrouping();
  std::optional<Range> selection;
  if (shouldChangeText(both, std::nullopt)) {
    // `first` is what will come first after the swap, hence the lower paragraph.
    AttributedString first = attributedSubstring(lower);
    AttributedString second = attributedSubstring(upper);
    // A last line without a terminator takes the one of the line it trades places with, so that the
    // two lines never join.
    if (!first.empty() && terminatorLength(first.string()) == 0) {
      // Moving the terminator from one to the other leaves the total length unchanged: "b" and
      // "a\n" become "b\n" and "a".
      const int64_t terminator = terminatorLength(second.string());
      const Range kept{0, second.length() - terminator};
      first.append(second.attributedSubstring(Range{kept.length, terminator}));
      second = second.attributedSubstring(kept);
    }
    AttributedString replacement = first;
    replacement.append(second);
    replaceCharacters(both, replacement);
    // Moving up, the moved text now starts the pair. Moving down, it starts behind `first`, whose
    // length already includes a terminator taken over above.
    const int64_t start = up ? both.location : both.location + first.length();
    selection = unitRange(Range{start, (up ? first : second).length()}, Unit::paragraph);
  }
  emit didChangeText();
  // Set before the group is closed, so that the name belongs to this group.
  undo.setActionName(up ? tr("Move Line Up") : tr("Move Line Down"));
  undo.endUndoGrouping();
  if (selection) setSelectedRange(*selection);
}

// --- Events -------------------------------------------------------------------------------------

void QVCoreTextView::focusInEvent(QFocusEvent* event) {
  // Marks from a find display last only until the text gets the focus again.
  if (usingFindDisplayMode_) {
    removeTemporaryAttributes();
    usingFindDisplayMode_ = false;
  }
  QTextEdit::focusInEvent(event);
}

void QVCoreTextView::keyPressEvent(QKeyEvent* event) {
  // Qt's own keys would undo the document alone; the undo manager undoes whole steps.
  if (event->matches(QKeySequence::Undo)) {
    undoManager().undo();
  } else if (event->matches(QKeySequence::Redo)) {
    undoManager().redo();
  } else {
    QTextEdit::keyPressEvent(event);
  }
}

void QVCoreTextView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
    // The selection so far stays; the drag selects one more range.
    const std::vector<Range> kept = selectedRanges();
    extraRanges_.clear();
    // Insertion points are left out; only real selections are kept beside the new one.
    for (Range range : kept) {
      if (range.length > 0) extraRanges_.push_back(cursorFor(range));
    }
    // Set before Qt handles the press: the press moves the cursor, and selectionChangedByQt()
    // would otherwise clear the ranges just stored.
    addingRange_ = true;
    // Qt gets the press without the Control key, so that it starts an ordinary selection.
    QMouseEvent plain(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers() & ~Qt::ControlModifier);
    QTextEdit::mousePressEvent(&plain);
    return;
  }
  QTextEdit::mousePressEvent(event);
}

void QVCoreTextView::mouseReleaseEvent(QMouseEvent* event) {
  QTextEdit::mouseReleaseEvent(event);
  if (addingRange_) {
    addingRange_ = false;
    // Joins the dragged range with those it overlaps or touches, and makes the first range in the
    // text Qt's cursor.
    setSelectedRanges(selectedRanges());
  }
}

void QVCoreTextView::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  for (QAction* action : menu->actions()) {
    // Qt marks its standard actions by object name, which does not change with the language as the
    // label does.
    const bool isUndo = action->objectName() == QLatin1String("edit-undo");
    if (!isUndo && action->objectName() != QLatin1String("edit-redo")) continue;
    // Without this, Qt's own undo would run as well as the manager's.
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    action->setEnabled(isUndo ? undoManager().canUndo() : undoManager().canRedo());
    connect(action, &QAction::triggered, this, [this, isUndo] { isUndo ? undoManager().undo() : undoManager().redo(); });
  }
  menu->exec(event->globalPos());
}

// True for a local file that is a desktop entry, executable or not, or that has execute
// permission. Folders are ruled out by isFile() first, because their execute permission only means
// that they can be entered.
bool QVCoreTextView::isApplication(const QUrl& url) {
  if (!url.isLocalFile()) return false;
  const QFileInfo file(url.toLocalFile());
  if (!file.isFile()) return false;
  return file.suffix() == QLatin1String("desktop") || file.isExecutable();
}

// The first URL alone decides.
bool QVCoreTextView::refusesDrop(const QMimeData* data) const {
  return data != nullptr && data->hasUrls() && !data->urls().isEmpty() && isApplication(data->urls().front());
}

void QVCoreTextView::dragEnterEvent(QDragEnterEvent* event) {
  if (refusesDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  QTextEdit::dragEnterEvent(event);
}

// Repeats the test of dragEnterEvent(), because QTextEdit's own handler may accept the drag again
// at each move.
void QVCoreTextView::dragMoveEvent(QDragMoveEvent* event) {
  if (refusesDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  QTextEdit::dragMoveEvent(event);
}

void QVCoreTextView::dropEvent(QDropEvent* event) {
  if (refusesDrop(event->mimeData())) {
    event->ignore();
    return;
  }
  QTextEdit::dropEvent(event);
}

// --- Commands -----------------------------------------------------------------------------------

namespace {

// The view's commands besides undo and redo: when each is enabled, and what it does.
struct ViewCommand {
  // Refers to a literal's characters without owning them.
  QLatin1String name;
  bool (*enabled)(const QVCoreTextView&);
  void (*perform)(QVCoreTextView&);
};

bool always(const QVCoreTextView&) { return true; }
bool hasSelection(const QVCoreTextView& view) { return view.textCursor().hasSelection(); }
bool editable(const QVCoreTextView& view) { return !view.isReadOnly(); }
bool canCut(const QVCoreTextView& view) { return hasSelection(view) && editable(view); }
bool canPasteHere(const QVCoreTextView& view) { return editable(view) && view.canPaste(); }

// Undo and redo are not in the table, since their state and titles come from the undo manager. The
// move commands stay enabled at the ends of the text, where moveLine() beeps.
const ViewCommand viewCommands[] = {
    {QLatin1String("copy"), hasSelection, [](QVCoreTextView& view) { view.copy(); }},
    {QLatin1String("onCopy"), hasSelection, [](QVCoreTextView& view) { view.copy(); }},
    {QLatin1String("cut"), canCut, [](QVCoreTextView& view) { view.cut(); }},
    {QLatin1String("paste"), canPasteHere, [](QVCoreTextView& view) { view.paste(); }},
    {QLatin1String("selectAll"), always, [](QVCoreTextView& view) { view.selectAll(); }},
    {QLatin1String("copyAll"), always, [](QVCoreTextView& view) { view.copyAll(); }},
    {QLatin1String("pasteOver"), canPasteHere, [](QVCoreTextView& view) { view.pasteOver(); }},
    {QLatin1String("moveLineUp"), editable, [](QVCoreTextView& view) { view.moveLineUp(); }},
    {QLatin1String("moveLineDown"), editable, [](QVCoreTextView& view) { view.moveLineDown(); }},
    {QLatin1String("selectLine"), always, [](QVCoreTextView& view) { view.selectLine(); }},
    {QLatin1String("selectParagraph"), always, [](QVCoreTextView& view) { view.selectParagraph(); }},
};

// Null for a name that is not in the table. The pointer stays valid, as the table is static.
const ViewCommand* viewCommand(const QString& name) {
  for (const ViewCommand& command : viewCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace

// Returns false and leaves `state` alone for a command this view does not know. A title is set for
// undo and redo only.
bool QVCoreTextView::validateCommand(const QString& command, State& state) {
  if (command == QLatin1String("undo") || command == QLatin1String("redo")) {
    const bool undo = command == QLatin1String("undo");
    state.enabled = undo ? undoManager().canUndo() : undoManager().canRedo();
    state.title = undo ? undoManager().undoMenuItemTitle() : undoManager().redoMenuItemTitle();
    return true;
  }
  const ViewCommand* found = viewCommand(command);
  if (found == nullptr) return false;
  state.enabled = found->enabled(*this);
  return true;
}

// Does not look at whether the command is enabled; that is what validateCommand() answers
// beforehand. Unknown names do nothing.
void QVCoreTextView::performCommand(const QString& command) {
  if (command == QLatin1String("undo")) {
    undoManager().undo();
  } else if (command == QLatin1String("redo")) {
    undoManager().redo();
  } else if (const ViewCommand* found = viewCommand(command)) {
    found->perform(*this);
  }
}

}  // namespace qv::editor
