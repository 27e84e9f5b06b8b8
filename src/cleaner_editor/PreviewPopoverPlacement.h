// Where the cleaner editor's preview goes: beside the action list, so that the rows being edited
// stay in view while the preview follows them.
//
// All rectangles are in global coordinates. In order of preference the preview takes:
//  1. the editor's area right of the list (over the palette), widened to at least
//     `MinimumPreviewWidth` as long as the list keeps `MinimumListWidth`;
//  2. the screen beside the window, on the right, then on the left, when there is
//     `MinimumPreviewWidth` of room, as high as the editor's area;
//  3. otherwise, as in 1, over the right part of the list.
// The result lies within `screen` whenever the editor's area does.
#pragma once

#include <QRect>

namespace qv::cleaner_editor {

inline constexpr int MinimumPreviewWidth = 360;
inline constexpr int MinimumListWidth = 420;

QRect previewPopoverGeometry(const QRect& window, const QRect& editorArea, const QRect& list, const QRect& screen);

}  // namespace qv::cleaner_editor
