// QVTextContentViewController is the content of every editor window (a text document or the
// clipboard workspace): the text view, the status bar with the word count and four switches, and at
// the right the sidebar (cleaner list or find pane) with its icon strip. It applies the editor
// preferences to the text view, owns the word counter and answers the View menu's switches.
//
// What callers may rely on:
//  - Nothing is built until `ensureViewLoaded` (or the first show); an owner may set
//    `setInitialRichTextState` before that (true at creation).
//  - After loading: the text view is named "MainTextView", has a 5 x 5 inset and the preferences of
//    its kind of text applied (setupBasicStateWithRichText, setupInitialTextViewSharedState); the
//    sidebar shows the cleaner list; the selection is (0, 0); counting is off.
//  - The inspector bar (TextInspectorBar.h) shows above a rich text while `usesInspectorBar` is on
//    ("TextEditorUseInspectorBar" at loading); never above plain text. Its toggle also sets the
//    preference, so the next windows open likewise.
//  - The status bar's zoom pop-up holds the scroll view's scales and shows the text view's zoom
//    after every change, however made; a zoom between the scales shows as its percentage.
//  - The status bar's switches mirror the text view's line numbers, wrapping and invisibles and the
//    counter's state after every change made through this controller or by the view's signals.
//  - The sidebar is never wider than the editor plus one pixel; the user cannot collapse it by
//    dragging, only by clicking the selected icon (or the sidebar toggle). It holds its width as the
//    content resizes (the editor takes the change): 250 pixels at first, then the width the user
//    last dragged it to in any editor window, kept between runs.
//  - Commands (ActionResponder): "toggleWrapText", "toggleInvisibles", "toggleLineNumbers",
//    "toggleUseDarkBackground" (disabled unless the application is dark), "toggleUseInspectorBar",
//    "toggleWordCount", "toggleShowCurrentLine" (with their check state), "changeZoomFactor" (to
//    its item's tag), "zoomIn" and "zoomOut" (to the next larger or smaller scale, disabled at the
//    end of the scales), "focusOnEditor", "jumpBack", "toggleSidebar" (titled "Show Sidebar" or
//    "Hide Sidebar"). The
//    edit commands ("undo", "redo", "cut", "copy", "onCopy", "paste", "selectAll", and the text
//    view's others) act on the editable field that has the focus in this content (a sidebar
//    field), and on the text view wherever else in the content the focus is (a button, a list).
//  - Text checking: spelling as the user types, automatic correction and smart quotes and dashes
//    (TextSubstitutions.h), smart copy and paste (QVCoreTextView.h), link and data detection
//    (TextDetectionMarks.h) are live; grammar checking and text replacement have no service on
//    this system and are kept as switches only (textChecking()).
//
// REQUIRES: a QApplication; the client outlives the controller. Main thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "actions/QVWordCounter.h"
#include "client/QVClient.h"
#include "platform/Font.h"
#include "ui_platform/ActionRouter.h"

class QLabel;
class QSplitter;

namespace qv::editor {

class QVTextView;
class QVSidebarIconListViewController;
class QVSidebarItemViewController;
class QVSidebarViewController;
class QVTextContentStatusView;
class TextInspectorBar;
class SpellingChecker;
class TextDetectionMarks;
class TextSubstitutions;

class QVTextContentViewController : public QWidget, public ui::ActionResponder {
  Q_OBJECT

 public:
  using TextView = QVTextView;

  // The switches of text checking as the preferences set them for this view's kind of text.
  struct TextChecking {
    bool substitutionsAllowed = false;
    bool continuousSpellChecking = false;
    bool grammarChecking = false;
    bool smartInsertDelete = false;
    bool automaticLinkDetection = false;
    bool automaticDataDetection = false;
    bool automaticSpellingCorrection = false;
    bool automaticQuoteSubstitution = false;
    bool automaticDashSubstitution = false;
    bool automaticTextReplacement = false;
  };

  explicit QVTextContentViewController(QVClient& client, QWidget* parent = nullptr);
  ~QVTextContentViewController() override;

  void ensureViewLoaded();
  bool isViewLoaded() const { return textView_ != nullptr; }

  bool initialRichTextState() const { return initialRichTextState_; }
  void setInitialRichTextState(bool rich) { initialRichTextState_ = rich; }

  // Null until the view is loaded.
  TextView* textView() const { return textView_; }
  QVSidebarViewController* sidebarViewController() const { return sidebarViewController_; }
  QVSidebarIconListViewController* sidebarIconListViewController() const { return iconList_; }
  QVTextContentStatusView* statusView() const { return statusView_; }
  TextInspectorBar* inspectorBar() const { return inspectorBar_; }
  QLabel& wordCountLabel() const;
  QSplitter* mainSplitView() const { return mainSplitView_; }
  const TextChecking& textChecking() const { return textChecking_; }
  bool usesInspectorBar() const { return usesInspectorBar_; }

  // The document whose window shows this content, if an owner set one.
  QObject* document() const { return document_; }
  void setDocument(QObject* document) { document_ = document; }

  bool wordCountEnabled() const { return wordCounter_.isEnabled(); }
  void setWordCountEnabled(bool enabled);
  // 100 to 400 per cent; any other value zooms to 100.
  void setZoomFactor(int64_t percent);
  bool isSidebarCollapsed() const;

  // Applies the rich-text switches and the display preferences for `rich` text.
  void setupBasicStateWithRichText(bool rich);
  // Applies the text-checking preferences for `rich` text and, unless the view is rich and already
  // holds text, the default font of that kind of text.
  void setupInitialTextViewSharedState(bool rich);
  static Font defaultTextFont(bool rich);

  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;
  void performTaggedCommand(const QString& command, int tag) override;

 public slots:
  void focusOnEditor();
  void jumpBack();
  void toggleWrapText();
  void toggleInvisibles();
  void toggleLineNumbers();
  void toggleUseDarkBackground();
  void toggleUseInspectorBar();
  void toggleShowCurrentLine();
  void toggleWordCount();
  // The zoom of a zoom menu's item, as its tag gives it, unclamped.
  void changeZoomFactor(int tag);
  void zoomIn();
  void zoomOut();
  void toggleSidebar();
  void settingsDidChange();
  void updateSidebarTab();

 signals:
  void wordCountEnabledChanged(bool enabled);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The counter's view of the text view and the counter's delegate.
  class CountedView;

  void viewDidLoad();
  void iconListViewSelectionChanged();
  void setSidebarCollapsed(bool collapsed);
  void limitSidebarWidth();
  void sidebarWasDragged();
  bool validateEditCommand(const QString& command, State& state);
  // The focus widget when it lies in this content but is not the text view; null otherwise.
  QWidget* focusBesideTheText() const;
  void showCounts(const Value& results);
  void showZoom(int percent);
  void updateInspectorBar();
  // The tag of the next scale above (or below) the zoom; none at the end of the scales.
  std::optional<int> neighbourScale(bool larger) const;

  QVClient& client_;
  bool initialRichTextState_ = true;
  TextView* textView_ = nullptr;
  QVTextContentStatusView* statusView_ = nullptr;
  TextInspectorBar* inspectorBar_ = nullptr;
  QSplitter* mainSplitView_ = nullptr;
  QVSidebarViewController* sidebarViewController_ = nullptr;
  QVSidebarIconListViewController* iconList_ = nullptr;
  SpellingChecker* spelling_ = nullptr;
  TextSubstitutions* substitutions_ = nullptr;
  TextDetectionMarks* detectionMarks_ = nullptr;
  std::unique_ptr<CountedView> countedView_;
  QVWordCounter wordCounter_;
  TextChecking textChecking_;
  bool usesInspectorBar_ = false;
  int sidebarWidth_ = 0;  // what the user gave the sidebar; the window's room may allow less
  QPointer<QObject> document_;
};

}  // namespace qv::editor
