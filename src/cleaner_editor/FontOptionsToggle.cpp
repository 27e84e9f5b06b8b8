/*
 * Keeps at most one font popover per toggle, and lets a second press close it instead of opening
 * another. Closing ends in dismiss(), which may be reached twice for the same popover.
 */
#include "cleaner_editor/FontOptionsToggle.h"

#include "cleaner_editor/QVCleanerAction.h"

namespace qv::cleaner_editor {

void FontOptionsToggle::toggle(QVCleanerAction& editor, QWidget& anchor, bool showFontFamilies, bool showMultipleSize,
                               std::function<void(QVFontOptionsController*)> dismissed) {
  if (controller_ != nullptr) {
    // A shown popover's close reaches dismiss() through `dismissed`; one that is already hidden
    // is forgotten here.
    QVFontOptionsController* open = controller_;
    // close() may already run dismiss() and clear `controller_`, hence the local pointer. It stays
    // valid because deleteLater() waits for the event loop, and the second dismiss() then finds no
    // match and returns.
    open->close();
    dismiss(open);
    return;
  }
  controller_ = new QVFontOptionsController(&editor);
  QObject::connect(controller_, &QVFontOptionsController::dismissed, &editor, std::move(dismissed));
  controller_->setShowFontFamilies(showFontFamilies);
  controller_->setShowMultipleSize(showMultipleSize);
  controller_->setParams(editor.parameters());
  controller_->showRelativeTo(anchor);
}

void FontOptionsToggle::dismiss(QVFontOptionsController* controller) {
  if (controller == nullptr || controller != controller_) return;
  controller_ = nullptr;
  controller->deleteLater();
}

}  // namespace qv::cleaner_editor
