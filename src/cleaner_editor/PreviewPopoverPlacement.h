// Where the cleaner editor's preview goes: beside the action list, so that the rows being edited
// stay in view, whole, while the preview follows them.
//
// All rectangles are in global coordinates; `screen` is the room the window's screen leaves. The
// preview is as high as the editor's area and never covers the list. In order of preference it takes:
//  1. the editor's area right of the list (over the palette), when that is `MinimumPreviewWidth` wide;
//  2. the screen beside the window, on the right, then on the left, when there is
//     `MinimumPreviewWidth` of room;
//  3. the screen beside the list, on the right (over the palette and past the window's edge), then on
//     the left (over the panes there), when there is `MinimumPreviewWidth` of room;
//  4. otherwise all the room the screen leaves on the wider side of the list, narrower than
//     `MinimumPreviewWidth`; the editor's area right of the list when the screen leaves none.
// In 2 and 3 it is half as wide as the editor's area, between `MinimumPreviewWidth` and the room.
#pragma once

#include <QRect>

namespace qv::cleaner_editor {

inline constexpr int MinimumPreviewWidth = 360;

QRect previewPopoverGeometry(const QRect& window, const QRect& editorArea, const QRect& list, const QRect& screen);

}  // namespace qv::cleaner_editor
