// CleanerPreviewController shows what the edited cleaner does to a real text: it runs the cleaner on
// a copy of the text of an open editor window (or of the clipboard workspace) and shows the result,
// with the source text beside it in a pane that starts collapsed. The source window is chosen in a
// pop-up of the editor windows' titles, as the windows show them (a document's "[*]" left out).
//
// What callers may rely on:
//  - Showing the controller rebuilds the pop-up from the registry's windows, front first: the
//    clipboard workspace (the last one, should there be several) and a separator, then the other
//    editor windows. The chosen title (`lastSource`) is selected again while a window has it;
//    otherwise the first item is selected and remembered. Until a title is chosen, the front
//    editor window that holds text is (else the workspace when it holds text, else the first item),
//    and it is remembered like a choice. The preview runs 0.1 s after showing,
//    unless the controller has been hidden again by then.
//  - The source is the last window in window order whose title is `lastSource` ("" when unset),
//    else the workspace, else none: then nothing happens.
//  - `updatePreview` never changes the source: the cleaner runs on a copy, directly (no
//    line-ending normalisation, statistics or token lookup), and each run compiles the cleaner
//    afresh, so it sees the cleaner as it is now. An empty source empties both panes; a missing
//    or gone test cleaner logs "Cleaner not setup for preview." and leaves the panes alone. A run
//    stopped by the bound of a clean (CleanLimit.h) or by memory shows the source and an empty
//    result.
//  - Hiding the controller empties both panes. Editing the cleaner does not rerun the preview.
//  - Both text views are read-only but selectable, show invisible characters and use the dark
//    background when "TextEditorUseDarkBackground" is on (read when the controller is made).
//
// Cost: one clean of the whole source text per preview, synchronously. Main thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "library/QV9Cleaner.h"

class QComboBox;
class QSplitter;
class QToolButton;

namespace qv::editor {
class EditWindowRegistry;
class QVCoreTextView;
class QVEditWindow;
class QVTextView;
}  // namespace qv::editor

namespace qv::cleaner_editor {

class CleanerPreviewController : public QWidget {
  Q_OBJECT

 public:
  explicit CleanerPreviewController(editor::EditWindowRegistry& windows, QWidget* parent = nullptr);
  // Over the application's registry.
  explicit CleanerPreviewController(QWidget* parent = nullptr);

  // Held weakly: a cleaner that is gone previews nothing.
  void setTestCleaner(const CleanerRecordPtr& cleaner) { testCleaner_ = cleaner; }
  CleanerRecordPtr testCleaner() const { return testCleaner_.lock(); }

  const std::optional<QString>& lastSource() const { return lastSource_; }

  // Whether the toggle button is shown; the source-text pane starts collapsed either way.
  bool allowTextToggle() const { return allowTextToggle_; }
  void setAllowTextToggle(bool allow);

  QComboBox& sourcePopup() const { return *sourcePopup_; }
  QToolButton& toggleButton() const { return *toggleButton_; }
  QSplitter& splitView() const { return *splitView_; }
  editor::QVCoreTextView& startTextView() const { return *startTextView_; }
  editor::QVCoreTextView& resultsTextView() const { return *resultsTextView_; }
  // Whether the source-text pane is collapsed.
  bool isStartTextCollapsed() const;

 public slots:
  // Collapses the source-text pane when it is shown and shows it when it is collapsed.
  void toggleBeforeText();
  // The pop-up's action: remembers the chosen title, then updates.
  void sourceTextChanged();
  void updatePreview();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void viewDidLoad();
  void rebuildSourcePopup();
  // The title a preview starts from when none was chosen (see above); none without windows.
  std::optional<QString> firstSourceWithText() const;
  editor::QVTextView* sourceTextView() const;
  editor::QVCoreTextView* makeTextView() const;

  editor::EditWindowRegistry& windows_;
  QComboBox* sourcePopup_ = nullptr;
  QToolButton* toggleButton_ = nullptr;
  QSplitter* splitView_ = nullptr;
  editor::QVCoreTextView* startTextView_ = nullptr;
  editor::QVCoreTextView* resultsTextView_ = nullptr;
  std::weak_ptr<QV9Cleaner> testCleaner_;
  std::optional<QString> lastSource_;
  bool allowTextToggle_ = false;
};

}  // namespace qv::cleaner_editor
