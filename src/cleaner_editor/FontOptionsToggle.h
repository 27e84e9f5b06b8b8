// FontOptionsToggle is what the two font editors share about their popover: a press opens a
// QVFontOptionsController over the editor's parameters, the next press closes it, and once it
// closed (however it closed) the editor holds none.
//
// Main thread only; lives inside the editor it serves.
#pragma once

#include <QPointer>
#include <functional>

#include "cleaner_editor/QVFontOptionsController.h"

namespace qv::cleaner_editor {

class QVCleanerAction;

class FontOptionsToggle {
 public:
  // The open popover, or nullptr.
  QVFontOptionsController* controller() const { return controller_; }

  // When a popover is open, closes it. Otherwise opens a new one (a child of `editor`, editing
  // `editor.parameters()`) with the given switches above `anchor`; each of its closes is handed to
  // `dismissed`, which is the editor's dismissViewController and ends in `dismiss`.
  void toggle(QVCleanerAction& editor, QWidget& anchor, bool showFontFamilies, bool showMultipleSize,
              std::function<void(QVFontOptionsController*)> dismissed);
  // When `controller` is the open popover: forgets it and deletes it once its event is handled.
  void dismiss(QVFontOptionsController* controller);

 private:
  QPointer<QVFontOptionsController> controller_;
};

}  // namespace qv::cleaner_editor
