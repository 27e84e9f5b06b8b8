#include "cleaner_editor/PreviewPopoverPlacement.h"

#include <algorithm>

namespace qv::cleaner_editor {

QRect previewPopoverGeometry(const QRect& window, const QRect& editorArea, const QRect& list, const QRect& screen) {
  const int besideList = std::max(MinimumPreviewWidth, editorArea.right() - list.right());
  const QRect overPalette(editorArea.right() - besideList + 1, editorArea.top(), besideList, editorArea.height());
  if (overPalette.left() - list.left() >= MinimumListWidth) return overPalette;

  const int wanted = std::max(MinimumPreviewWidth, editorArea.width() / 2);
  const int roomOnTheRight = screen.right() - window.right();
  if (roomOnTheRight >= MinimumPreviewWidth) {
    return QRect(window.right() + 1, editorArea.top(), std::min(wanted, roomOnTheRight), editorArea.height());
  }
  const int roomOnTheLeft = window.left() - screen.left();
  if (roomOnTheLeft >= MinimumPreviewWidth) {
    const int width = std::min(wanted, roomOnTheLeft);
    return QRect(window.left() - width, editorArea.top(), width, editorArea.height());
  }
  return overPalette;
}

}  // namespace qv::cleaner_editor
