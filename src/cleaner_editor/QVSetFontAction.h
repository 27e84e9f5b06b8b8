// QVSetFontAction edits "style.text.font" and "style.text.exactfont" in a one-line row: the row
// title spells out the chosen font, and the choices are made in the font popover that the row's
// Edit button opens and closes.
//
// What callers may rely on:
//  - The title is the action's title, ": " and setFontTitleDetail (FontActionTitle.h), e.g.
//    "Set Font: Helvetica, 12pt, Bold"; empty without an atom.
//  - The editor adds one point to the row (`updateHeight` answers 1) and shows the Edit button.
//  - `editAction` opens the popover over the parameters, above the editor (on the row's header
//    line, beside the Edit button): the family rows and one size for "style.text.font", the
//    exact-font row and one size for "style.text.exactfont", the popover's own switches (family
//    rows, size list) for any other identifier. When the popover is open, it closes it.
//    Edits in the popover go through the row's parameter proxy, so the row re-titles as they happen.
#pragma once

#include "cleaner_editor/FontOptionsToggle.h"
#include "cleaner_editor/QVCleanerAction.h"

namespace qv::cleaner_editor {

class QVSetFontAction : public QVCleanerAction {
  Q_OBJECT
 public:
  using QVCleanerAction::QVCleanerAction;

  double updateHeight() override { return 1.0; }
  bool shouldShowEdit() const override { return true; }
  void editAction() override;
  String calculateTitle() const override;

  // The open popover, or nullptr.
  QVFontOptionsController* fontOptionsController() const { return fontOptions_.controller(); }

 public slots:
  // Every close of the popover ends here: the editor then holds none.
  void dismissViewController(QVFontOptionsController* controller) { fontOptions_.dismiss(controller); }

 private:
  FontOptionsToggle fontOptions_;
};

}  // namespace qv::cleaner_editor
