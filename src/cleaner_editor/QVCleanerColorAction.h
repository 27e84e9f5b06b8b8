// QVCleanerColorAction edits the colour actions ("style.text.color", "style.text.backcolor") and
// the line actions ("style.text.underline", "style.text.strikethru"): its layout's colour well
// shows the stored "hexcolor" and a colour picked in it is written back through the row's
// parameter proxy as "#RRGGBB" text, the key being "hexcolor" for every one of them. The line
// layout adds the line's style, pattern and by-word switch; the parameters it does not show are
// never written.
#pragma once

#include "cleaner_editor/QVCleanerAction.h"

namespace qv::ui {
class SPColorWell;
}

namespace qv::cleaner_editor {

class QVCleanerColorAction : public QVCleanerAction {
  Q_OBJECT
 public:
  using QVCleanerAction::QVCleanerAction;

  // The well of the layout (its bindings are the binder's: ParameterBinder::bindColor); nullptr
  // before `loadView`.
  ui::SPColorWell* colorWell() const { return colorWell_; }
  void setColorWell(ui::SPColorWell* well) { colorWell_ = well; }

 private:
  ui::SPColorWell* colorWell_ = nullptr;
};

}  // namespace qv::cleaner_editor
