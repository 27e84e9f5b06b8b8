// QVCoreTextView is the application's text view: a QTextEdit that serves rich and plain text, with
// the editing aids of the editor windows. Positions are UTF-16 units of `string()`, where each block
// break counts as one "\n" (TextDocumentConversion.h), so ranges pass unchanged between the view and
// the engine's attributed strings.
//
// What callers may rely on:
//  - Programmatic changes ask `shouldChangeText` first: it answers false when the view is read-only
//    or the change filter refuses, and the change is then not made. Every operation here that
//    changes the text emits `didChangeText` once afterwards (the caller does for
//    replaceWithAttributedStringArray); so does an edit by the user.
//  - Undo goes through `undoManager()` (UndoManager.h), which tracks the view's document: the
//    view's own until `setUndoManager` gives it one it shares (a document's). A document given
//    with setDocument is taken up (undo, zoom, rulers, change notices) as Qt moves the cursor into
//    it; selections and temporary attributes of the old one are dropped. The Undo and Redo keys
//    and commands use it, and the commands' titles name the step ("Undo Move Line Up"). Typing
//    after a change the view made is an undo step of its own (the change ends its level with a
//    block format set again, which Qt merges nothing into); the document's modified flag is left
//    to the document.
//  - `selectedRanges` is at least one range, sorted by location, none overlapping; several ranges
//    come from setSelectedRanges or from Ctrl+drag, which adds the dragged range to those selected.
//    The first range is held by the text cursor, the others are drawn with extra selections; a
//    click, a key or an edit by the user leaves the cursor's range alone again.
//  - Lines and paragraphs follow the platform's terminators (LineRanges.h).
//  - A plain view lays its document out lazily (LazyPlainTextLayout.h): only the blocks shown or
//    asked about, so a plain text of any size opens and edits at the cost of what is on screen. A
//    rich view gives the document back Qt's own layout.
//  - The current-line band is an extra selection of the full width in `highlightCurrentLineColor`
//    at `highlightCurrentLineAlpha`: the visual line of an insertion point, or every line the
//    selection touches.
//  - The paragraph ruler exists for rich text only: showing it in a plain view is ignored. It and
//    the line-number gutter sit in the viewport's margins (QVZoomableScrollView.h); the invisible
//    characters are marked over the text (QVTextLayoutManager.h); the zoom magnifies the text on
//    screen only (TextZoomOverlay.h), and wrapping keeps it.
//  - With `smartInsertDelete` on, a paste or drop of text that would touch a word of the text
//    gets a space on that side (smartPasteSpaces, TextSubstitutions.h), in the paste's undo step.
//  - A drop whose first URL is an application (a .desktop file or an executable regular file) is
//    refused.
//  - Temporary attributes are display only (extra selections that follow edits); when
//    `usingFindDisplayMode` is on, gaining focus removes them all and turns it off. Qt is given
//    only those over the lines on screen (again as the view scrolls, resizes or zooms), so
//    thousands of find colours cost each refresh a scan of the list, not a repaint region apiece.
//  - Commands (ActionResponder): "undo", "redo", "cut", "copy" (and "onCopy"), "paste", "selectAll",
//    "copyAll", "pasteOver", "moveLineUp", "moveLineDown", "selectLine", "selectParagraph".
//
// Cost: `string()` copies the text; the band, line moves and line selections read only the blocks
// they touch. Main thread only.
#pragma once

#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "editor/textview/QVLineNumbersRulerView.h"
#include "editor/textview/ScaleDelegateProtocol.h"
#include "platform/AttributedString.h"
#include "platform/String.h"
#include "ui_platform/ActionRouter.h"
#include "ui_platform/NotificationSignal.h"
#include "ui_platform/UndoManager.h"

namespace qv::editor {

class ParagraphRulerView;
class QVTextLayoutManager;
class QVZoomableScrollView;
class TextFindIndicator;
class TextZoomOverlay;

class QVCoreTextView : public QTextEdit,
                       public ui::ActionResponder,
                       public CurrentLineHighlight,
                       public ScaleDelegateProtocol {
  Q_OBJECT

 public:
  // Whether `ranges` may be replaced by `strings` (nothing: attributes only or unknown text).
  using ChangeFilter = std::function<bool(const std::vector<Range>& ranges,
                                          const std::vector<std::optional<String>>& strings)>;

  explicit QVCoreTextView(QWidget* parent = nullptr);
  ~QVCoreTextView() override;

  // The text and its pieces.
  String string() const;
  int64_t textLength() const;
  AttributedString attributedSubstring(Range range) const;
  // The attributed substrings of `ranges`, in their order.
  std::vector<AttributedString> arrayOfStringsFromRanges(const std::vector<Range>& ranges) const;
  // Replaces range i by string i as one change, after asking once (shouldChangeText) with the plain
  // strings; from the last range to the first, so the earlier ranges keep their places. With
  // attributes in a rich view; the plain strings, taking the attributes of the text they replace,
  // in a plain view. Emits no didChangeText. Answers the ranges the new texts cover afterwards, in
  // order, or nothing when the change was refused. REQUIRES: as many strings as ranges, ranges
  // sorted and not overlapping.
  std::optional<std::vector<Range>> replaceWithAttributedStringArray(const std::vector<AttributedString>& strings,
                                                                     const std::vector<Range>& ranges);
  // Replaces one range as replaceWithAttributedStringArray does, without asking. Answers the range
  // the new text covers.
  Range replaceCharacters(Range range, const AttributedString& text);

  bool shouldChangeText(const std::vector<Range>& ranges, const std::vector<std::optional<String>>& strings);
  bool shouldChangeText(Range range, const std::optional<String>& string);
  void setChangeFilter(ChangeFilter filter) { changeFilter_ = std::move(filter); }

  ui::UndoManager& undoManager() const;
  // Shares `manager` (nullptr: back to the view's own). REQUIRES: it outlives its use here.
  void setUndoManager(ui::UndoManager* manager);

  std::vector<Range> selectedRanges() const;
  Range selectedRange() const { return selectedRanges().front(); }
  // Clips the ranges to the text, sorts and joins them; an empty list selects (0, 0).
  void setSelectedRanges(std::vector<Range> ranges);
  void setSelectedRange(Range range) { setSelectedRanges({range}); }

  bool isRichText() const { return acceptRichText(); }
  void setRichText(bool rich);
  bool usesRuler() const { return usesRuler_; }
  bool importsGraphics() const { return importsGraphics_; }
  // The whole text replaced by a copy of itself (rich) or by its plain characters (plain), as one
  // undo step; then the switches of that kind of text.
  virtual void convertToRichText();
  virtual void convertToPlainText();

  // The format of what is typed next: the cursor's own, never the text's. With a selection the
  // typing takes the selection's format, as Qt has it, and this changes nothing.
  void setTypingAttributes(const QTextCharFormat& format);

  bool isRulerVisible() const { return paragraphRulerVisible_; }
  void setRulerVisible(bool visible);
  ParagraphRulerView& rulerView() const { return *ruler_; }

  bool showLineNumbers() const { return showLineNumbers_; }
  void setShowLineNumbers(bool show);
  // The layout manager's switch.
  bool showInvisibles() const;
  void setShowInvisibles(bool show);
  bool wrapTextLines() const { return wrapTextLines_; }
  void setWrapTextLines(bool wrap);
  bool useDarkBackground() const { return useDarkBackground_; }
  void setUseDarkBackground(bool dark);
  // Dark on: the view follows its window's palette. Off: it keeps a light palette of its own.
  void refreshForDarkBackground();
  int zoomFactor() const { return zoomFactor_; }
  // Sets the scroll view's zoom to percent / 100, which calls back scaleChanged.
  void setZoomFactor(int percent);
  void scaleChanged(double oldScale, double newScale) override;
  QSizeF standardInsetSize() const { return standardInsetSize_; }
  // The document's margin (Qt has one for all sides: the width). A new size is a step of the
  // document's undo, as Qt records margin changes; the same size changes nothing.
  void setStandardInsetSize(QSizeF inset);

  bool highlightCurrentLine() const override { return highlightCurrentLine_; }
  void setHighlightCurrentLine(bool highlight);
  QColor highlightCurrentLineColor() const override { return highlightCurrentLineColor_; }
  void setHighlightCurrentLineColor(const QColor& color);
  double highlightCurrentLineAlpha() const override { return highlightCurrentLineAlpha_; }
  void setHighlightCurrentLineAlpha(double alpha);
  // The colour of the invisible-character marks; nothing: their default colour.
  virtual std::optional<QColor> invisiblesColor() const { return std::nullopt; }
  // Sets the process-wide colour of the marks from invisiblesColor and makes a new layout manager
  // (the content controller calls it once, when the subclass can answer invisiblesColor).
  void installQVTextLayoutManager();
  QVTextLayoutManager& qvLayoutManager() const { return *layoutManager_; }
  QVLineNumbersRulerView& lineNumbersView() const { return *gutter_; }
  QVZoomableScrollView& zoomableScrollView() const { return *scrollView_; }
  TextZoomOverlay& zoomOverlay() const { return *zoom_; }
  // The process-wide mark colour from invisiblesColor again, and a repaint.
  void resetShowInvisibleColor();
  // Sets the process-wide mark colour; invisiblesColor stays as it is.
  void setInvisiblesColor(const QColor& color);
  void resetCurrentLineOptions();

  bool usingFindDisplayMode() const { return usingFindDisplayMode_; }
  void setUsingFindDisplayMode(bool on) { usingFindDisplayMode_ = on; }
  void addTemporaryAttributes(Range range, const QTextCharFormat& format);
  // Adds every (range, format) at once: one refresh of the view for the whole list.
  void addTemporaryAttributes(const std::vector<std::pair<Range, QTextCharFormat>>& attributes);
  void removeTemporaryAttributes();
  const QList<QTextEdit::ExtraSelection>& temporaryAttributes() const { return temporaryAttributes_; }
  // The marks of what link and data detection found (TextDetectionMarks.h), drawn under the
  // temporary attributes; each call replaces the last one's.
  void setDetectionMarks(const QList<QTextEdit::ExtraSelection>& marks);
  const QList<QTextEdit::ExtraSelection>& detectionMarks() const { return detectionMarks_; }
  // From the start of the first line on screen to the end of the last one.
  Range shownLines() const;
  // Shows the find indicator (TextFindIndicator.h) over `range`, as it stands on screen now.
  void showFindIndicatorForRange(Range range);
  // Nothing until the indicator is first shown.
  const TextFindIndicator* findIndicator() const { return findIndicator_; }

  bool smartInsertDelete() const { return smartInsertDelete_; }
  void setSmartInsertDelete(bool on) { smartInsertDelete_ = on; }

  void copyAll();
  void pasteOver();
  void moveLineUp();
  void moveLineDown();
  void selectLine();
  void selectParagraph();

  // Called where the system beeps (a line that cannot move); QApplication::beep by default.
  void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }

  static bool isApplication(const QUrl& url);

  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

 signals:
  void didChangeText();
  void selectionDidChange();
  void showInvisiblesChanged(bool show);
  void showLineNumbersChanged(bool show);
  void zoomFactorChanged(int percent);
  void richTextChanged(bool rich);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  // Runs `edit` as one change of the document (one undo level) that emits no didChangeText of its
  // own; the caller emits it.
  void editQuietly(const std::function<void(QTextCursor&)>& edit);

 private:
  enum class Unit { line, paragraph };
  Range unitRange(Range range, Unit unit) const;
  QTextCursor cursorFor(Range range) const;
  void replaceInPlace(Range range, const AttributedString& text);
  void moveLine(bool up);
  void selectionChangedByQt();
  void refreshExtraSelections();
  // Refreshes the extra selections when the lines on screen are no longer those they were made for.
  void followShownLines();
  // Binds the undo manager, the zoom, the scroll view and the change notice to document().
  void adoptDocument();
  // Gives document() the layout of the view's kind of text: a plain text is laid out lazily
  // (LazyPlainTextLayout.h), a rich one by Qt's document layout.
  void useLayoutOfKind();
  bool refusesDrop(const QMimeData* data) const;

  ParagraphRulerView* ruler_;
  QVZoomableScrollView* scrollView_;
  QVLineNumbersRulerView* gutter_;
  QVTextLayoutManager* layoutManager_;
  TextZoomOverlay* zoom_;
  TextFindIndicator* findIndicator_ = nullptr;
  ui::UndoManager* ownUndoManager_;
  QPointer<ui::UndoManager> undoManager_;
  QPointer<QTextDocument> boundDocument_;
  QMetaObject::Connection contentsConnection_;
  ChangeFilter changeFilter_;
  std::function<void()> beep_;
  std::vector<QTextCursor> extraRanges_;
  QList<QTextEdit::ExtraSelection> temporaryAttributes_;
  QList<QTextEdit::ExtraSelection> detectionMarks_;
  Range temporaryAttributesShown_;  // the lines whose temporary attributes Qt was given last
  std::vector<std::unique_ptr<ui::NotificationSignal>> colorNotices_;
  int quietEdits_ = 0;
  bool textReplaced_ = false;  // inside editQuietly: whether the edit changed text
  bool settingSelection_ = false;
  bool addingRange_ = false;

  bool paragraphRulerVisible_ = false;
  bool showLineNumbers_ = false;
  bool wrapTextLines_ = true;
  bool useDarkBackground_ = false;
  int zoomFactor_ = 100;
  QSizeF standardInsetSize_{15, 15};
  bool highlightCurrentLine_ = true;
  bool usingFindDisplayMode_ = false;
  QColor highlightCurrentLineColor_ = QColor::fromRgbF(1, 1, 0, 1);
  double highlightCurrentLineAlpha_ = 0.15;
  bool usesRuler_ = true;
  bool importsGraphics_ = true;
  bool smartInsertDelete_ = false;
};

}  // namespace qv::editor
