/*
 * Two functions without state; a zoom of 450 falls back to 100, not 400.
 */
#include "editor/window/EditorSettings.h"

namespace qv::editor {

int clampedZoomFactor(int64_t percent) { return percent < 100 || percent > 400 ? 100 : static_cast<int>(percent); }

bool isAppInDarkMode(const QPalette& palette) { return palette.color(QPalette::Window).lightnessF() < 0.5; }

}  // namespace qv::editor
