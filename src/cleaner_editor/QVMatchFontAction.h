// QVMatchFontAction edits the condition "if.match.font": a button of its layout opens the font
// popover with the family rows and the size list; as a condition its layout also has the
// result-modifier button.
//
// What callers may rely on:
//  - The title is the action's title, then ": " and matchFontTitleDetail (FontActionTitle.h) when
//    that detail is not empty, e.g. "If Font Matches: Any, All sizes"; empty without an atom.
//  - `editFontInfo` opens the popover above `sender`, or closes it when it is open.
//  - It keeps the base's Edit button (none) and height rules.
#pragma once

#include "cleaner_editor/FontOptionsToggle.h"
#include "cleaner_editor/QVCleanerAction.h"

namespace qv::cleaner_editor {

class QVMatchFontAction : public QVCleanerAction {
  Q_OBJECT
 public:
  using QVCleanerAction::QVCleanerAction;

  String calculateTitle() const override;

  // The open popover, or nullptr.
  QVFontOptionsController* fontOptionsController() const { return fontOptions_.controller(); }

 public slots:
  void editFontInfo(QWidget* sender);
  // Every close of the popover ends here: the editor then holds none.
  void dismissViewController(QVFontOptionsController* controller) { fontOptions_.dismiss(controller); }

 private:
  FontOptionsToggle fontOptions_;
};

}  // namespace qv::cleaner_editor
