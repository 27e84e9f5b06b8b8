/*
 * Tries candidate places in a fixed order and returns the first with enough room; each takes its
 * top and height from the editor area.
 */
#include "cleaner_editor/PreviewPopoverPlacement.h"

#include <algorithm>

namespace qv::cleaner_editor {

QRect previewPopoverGeometry(const QRect& window, const QRect& editorArea, const QRect& list, const QRect& screen) {
  // QRect::right() is the last column inside: a list ending at 499 in an area ending at 999 leaves
  // 500 columns, from 500 on.
  const QRect palette(list.right() + 1, editorArea.top(), editorArea.right() - list.right(), editorArea.height());
  if (palette.width() >= MinimumPreviewWidth) return palette;

  const int wanted = std::max(MinimumPreviewWidth, editorArea.width() / 2);
  const auto rightOf = [&](int edge, int width) { return QRect(edge + 1, editorArea.top(), width, editorArea.height()); };
  const auto leftOf = [&](int edge, int width) { return QRect(edge - width, editorArea.top(), width, editorArea.height()); };
  for (const QRect& beside : {window, list}) {
    const int roomOnTheRight = screen.right() - beside.right();
    if (roomOnTheRight >= MinimumPreviewWidth) return rightOf(beside.right(), std::min(wanted, roomOnTheRight));
    const int roomOnTheLeft = beside.left() - screen.left();
    if (roomOnTheLeft >= MinimumPreviewWidth) return leftOf(beside.left(), std::min(wanted, roomOnTheLeft));
  }

  const int roomOnTheRight = screen.right() - list.right();
  const int roomOnTheLeft = list.left() - screen.left();
  // The left side wins only when strictly wider; the clamp to 0 also demands that it has some room
  // at all.
  if (roomOnTheLeft > std::max(roomOnTheRight, 0)) return leftOf(list.left(), roomOnTheLeft);
  if (roomOnTheRight > 0) return rightOf(list.right(), roomOnTheRight);
  return palette;
}

}  // namespace qv::cleaner_editor
