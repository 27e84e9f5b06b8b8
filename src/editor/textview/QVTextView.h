// QVTextView is the text view of the editor windows: the editor text view (QVCoreTextView.h) that
// applies cleaners. Every way of applying a cleaner inside the application ends in applyCleaner.
//
// What callers may rely on:
//  - applyCleaner(token) cleans the selected ranges, or the whole text when the selection is one
//    insertion point and "AppAllowNoSelection" is on, as one undo step named by the cleaner's
//    display name (nameFor of the client facade: the token itself for a token that names nothing),
//    and selects the cleaned texts afterwards. Each range is cleaned by itself: a cleaner of lines
//    sees the range's start and end as the start and end of its text.
//  - With several ranges, each later range moves by the length changes of those before it, so the
//    selection covers exactly the cleaned texts.
//  - A rich view takes the cleaned attributes; a plain view takes the cleaned characters only.
//  - A refused change (a read-only view, a refusing filter) changes neither text nor selection and
//    leaves no undo step.
//  - The invisibles and current-line colours come from "TextEditorInvisiblesColor" and
//    "TextEditorCurrentLineColor2"; converting to rich text shows the ruler when
//    "TextEditorShowRuler" is on; converting to plain text sets the default plain font as the
//    view's font and its typing attributes.
//  - performTextFinderAction(1) in an editor window shows the sidebar's find panel.
//  - Commands: those of QVCoreTextView and "myScrub".
//
// Cost: the cleaner runs on copies of the ranges; the text is changed once per range, in one undo
// level of the document. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "editor/textview/QVCoreTextView.h"
#include "library/NameTokenTransformer.h"
#include "ui_platform/CleanerTextTarget.h"
#include "ui_platform/WindowTracker.h"

namespace qv::editor {

class QVTextView : public QVCoreTextView, public ui::CleanerTextTarget {
  Q_OBJECT

 public:
  explicit QVTextView(QWidget* parent = nullptr);

  // The names of undo steps; the shared client facade when not set (or set to null).
  void setNameLookup(std::shared_ptr<const TokenNameLookup> names) { names_ = std::move(names); }

  // Each text cleaned with the token, in order.
  static std::vector<AttributedString> cleanRTFArray(const std::vector<AttributedString>& texts, const String& token);
  // Cleans one range; answers the range the cleaned text covers (the range itself when it is empty
  // or the change is refused).
  Range applyCleaner(const String& token, Range range);
  // Cleans the ranges as one undo step; answers the ranges the cleaned texts cover.
  std::vector<Range> applyCleaner(const String& token, const std::vector<Range>& ranges);
  void applyCleaner(const String& token) override;
  void myScrub();

  std::optional<QColor> invisiblesColor() const override;
  QColor highlightCurrentLineColor() const override;
  void convertToRichText() override;
  void convertToPlainText() override;

  // The standard find action; tag 1 shows the find interface. Qt's text edit has no find interface
  // of its own, so outside an editor window nothing happens.
  void performTextFinderAction(int tag);

  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

 private:
  String undoName(const String& token) const;
  // The texts of the ranges as the cleaner gets them.
  std::vector<AttributedString> textsToClean(const std::vector<Range>& ranges) const;

  std::shared_ptr<const TokenNameLookup> names_;
};

// The text view a cleaner chosen outside a window goes to: the main window's main text view when it
// is an editor window, else the main window's focused widget when that is a QVTextView (the
// workspace editor inside the library window), else the main text view of the frontmost editor
// window of the window list; nothing when no shown window is an editor window.
QVTextView* currentEditorTextView(const ui::WindowTracker& windows = ui::WindowTracker::shared());

}  // namespace qv::editor
