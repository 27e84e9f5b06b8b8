// QVTextFindViewController is the find-and-replace pane of an editor window's sidebar. It searches
// the editor's text view (associatedTextView, or the view given to setTextObjectToSearchIn) for literal text or a regular expression with the engine's find handlers, lists
// every match with its line, colours the matches in the text (display only), steps through them,
// replaces the selected one or all of them, previews the replacement of the selected match, and
// records each search in the search history.
//
// What callers may rely on:
//  - The match lists describe the text as it was at the last find or Replace All; editing does not
//    refresh them.
//    With live preview on, every change of a field or an option finds again (a live find does not
//    touch the history or the focus).
//  - A find that matches nothing (an empty find text, a pattern that does not compile) empties the
//    lists and leaves the whole text grey until the colours are cleared. Patterns run under the
//    regular-expression guard and a time limit, so a runaway pattern ends the find instead of
//    freezing the window.
//  - Stepping past either end, or replacing an empty or missing match, beeps (setBeep).
//  - The find colours are the view's temporary attributes (display only): the whole text grey, the
//    matches blue; the view drops them when it next takes the focus.
//  - Replace All is one undo step named "Replace All", built in one pass over the text; then the
//    match list shows the matches of the new text and the count line says how many were replaced
//    ("2 replaced", or "2 replaced, 1 matches" while matches remain).
// Main thread only. A view given to setTextObjectToSearchIn must outlive the pane or be replaced.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "editor/find/QVCapturePreview.h"
#include "editor/find/QVFindMatchLines.h"
#include "editor/sidebar/QVSidebarItemViewController.h"
#include "editor/findfield/QVTextField.h"
#include "editor/find/QVTextFindInsertController.h"
#include "editor/find/QVTextFindOptions.h"
#include "editor/find/QVTextFindSearchesController.h"
#include "engine/FindReplaceHandler.h"
#include "ui_platform/ActionRouter.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QToolButton;

namespace qv::editor {

class QVCoreTextView;
class QVFindMatchesTableView;
class QVTextFindHistory;

class QVTextFindViewController : public QVSidebarItemViewController,
                                 public QVTextFindSearchesDelegate,
                                 public QVTextFindInsertDelegate,
                                 public ui::ActionResponder {
  Q_OBJECT
 public:
  // The settings start from the user defaults "SearchFindType" (non-zero: a regular expression),
  // "SearchMatchCase" and "SearchMatchLines"; the rest off.
  explicit QVTextFindViewController(QWidget* parent = nullptr);
  ~QVTextFindViewController() override;

  // The text view searched: the one set here, else the editor's (associatedTextView); with none,
  // finds find nothing.
  QVCoreTextView* textObjectToSearchIn() const;
  void setTextObjectToSearchIn(QVCoreTextView* view) { view_ = view; }
  // Called where the pane beeps; the default is the application's beep.
  void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }
  // The history searches are recorded in; the default (null) is the shared one.
  void setHistory(QVTextFindHistory* history);

  // Settings. Each setter runs what its change implies (colouring, the options title, a live find).
  const QVTextFindOptions& options() const { return options_; }
  void setRegularExpression(bool on);
  void setMatchCase(bool on);
  void setMatchLines(bool on);
  void setDotMatchesAll(bool on);
  void setUnicodeWords(bool on);
  void setAllowComments(bool on);
  void setGranularity(int64_t granularity);
  bool livePreview() const { return livePreview_; }
  void setLivePreview(bool on);
  // The type pop-up's tag (see QVTextFindOptions).
  int findType() const { return options_.findType(); }
  void changeFindType(int tag);

  // Match state of the last find.
  const std::vector<Range>& matchesArray() const { return matchesArray_; }
  const AllMatches& allCapturesArray() const { return allCapturesArray_; }
  const std::vector<QVFindMatchLine>& matchedLines() const;
  // Preview of the selected match.
  const std::vector<QVCaptureString>& selectedCaptureStringList() const { return preview_.selectedCaptureStringList; }
  const String& selectedReplacementText() const { return preview_.selectedReplacementText; }

  QVTextField& findField() const { return *findField_; }
  QVTextField& replaceField() const { return *replaceField_; }
  QVFindMatchesTableView& matchesTableView() const { return *matchesTableView_; }
  QToolButton& optionsButton() const { return *optionsButton_; }
  QComboBox& typePopUp() const { return *typePopUp_; }
  QVTextFindSearchesController& searchController() const { return *searchController_; }
  QWidget& captureListController() const { return *captureListController_; }
  QVTextFindInsertController& insertTextController() const { return *insertTextController_; }

  // A chosen recent search: its type, granularity, options and texts, then the popover closes.
  void applyTextParams(const QVTextFindParams& params) override;

  // The insert popover's questions: which field it inserts into (0 find, 1 replace) and that
  // field; closing gives the field its background back.
  int64_t findFieldType() const override { return replaceFieldEditor_ ? 1 : 0; }
  QTextEdit* currentFieldEditor() override;
  void popoverClosed() override;

  // The Find menu's commands (the objectNames of its actions): "findNext", "findPrevious",
  // "replace", "replaceAndFind", "replaceAndFindPrevious", "replaceAll",
  // "takeFindStringFromSelection", "jumpToSelection", "toggleLivePreview" (checked when on).
  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

 public slots:
  void findAllMatches() { performFindAll(false); }
  void refreshFind() { performFindAll(true); }
  // Finds every match in the target's text and shows them; a find that is not live records the
  // search in the history and, with two matches or more, focuses the match table.
  void performFindAll(bool live);
  void findNext();
  void findPrevious();
  void showNextMatch();
  void showPrevMatch();
  void replace() { replaceMatchedText(); }
  void replaceAndFind();
  void replaceAndFindPrevious();
  void replaceMatchedText();
  void replaceAll();
  void replaceAllMatchedText();
  void takeFindStringFromSelection();
  void jumpToSelection();
  void setFocusOnEditor();
  void setFocusOnSearch() override;
  void clearFind();
  void clearFindHighlights();
  void toggleLivePreview() { setLivePreview(!livePreview_); }
  void showSearchesList();
  void showCaptureList();
  void selectOptions();
  // Opens the insert popover on the field that has the focus (the find field when neither has).
  void insertSpecialTextChars();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void buildInterface();
  QWidget* buildOptionsPopover();
  QWidget* buildCaptureListPopover();
  void regexDidChange();
  void optionsDidChange();
  void livePreviewChanged();
  void runLiveFindIfOn();
  void updateOptionsTitle();
  void updateCurrentCaptureStringListForIndex(int64_t index);
  void updateHistoryUsingCurrentInfo();
  void writeFindStringToPasteboard() const;
  std::unique_ptr<FindReplaceHandler> findHandlerFromParameters() const;
  void processMatchedText();
  void clearTempAttributes();
  void showCurrentSelectedMatch();
  void selectInText(Range range);
  void beep() const;
  QString findText() const;
  QString replaceText() const;
  void insertIntoField(QVTextField& field);

  QVTextFindOptions options_;
  bool livePreview_ = false;
  QVCoreTextView* view_ = nullptr;
  QVTextFindHistory* history_ = nullptr;
  std::function<void()> beep_;

  std::vector<Range> matchesArray_;
  AllMatches allCapturesArray_;
  String searchedText_;  // the text of the last find, which the capture preview reads
  QVCapturePreview preview_;

  QVFindTextField* findField_;
  QVReplaceTextField* replaceField_;
  bool replaceFieldEditor_ = false;  // the insert popover works on the replace field
  QColor fieldBackground_;           // the target field's background before the popover
  QComboBox* typePopUp_ = nullptr;
  QToolButton* matchCaseButton_ = nullptr;
  QToolButton* optionsButton_ = nullptr;
  QToolButton* searchButton_ = nullptr;
  QToolButton* captureListButton_ = nullptr;
  QToolButton* livePreviewButton_ = nullptr;
  QVFindMatchesTableView* matchesTableView_ = nullptr;
  QLabel* matchCountLabel_ = nullptr;
  QVTextFindSearchesController* searchController_ = nullptr;
  QWidget* optionsController_ = nullptr;
  QWidget* captureListController_ = nullptr;
  QTableWidget* captureTable_ = nullptr;
  QVTextFindInsertController* insertTextController_ = nullptr;
  QLabel* replacementPreview_ = nullptr;
};

}  // namespace qv::editor
