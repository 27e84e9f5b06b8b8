// Small rules the editor windows share when they apply the settings.
#pragma once

#include <QGuiApplication>
#include <QPalette>

#include <cstdint>

namespace qv::editor {

// A zoom factor in per cent as the editor accepts it from a setting or a caller: 100 to 400 stay
// as they are, anything else becomes 100.
int clampedZoomFactor(int64_t percent);

// Whether `palette` is a dark appearance: its window colour is darker than mid-grey. Qt 6.4 has no
// colour-scheme query, so the application palette stands for the appearance.
bool isAppInDarkMode(const QPalette& palette = QGuiApplication::palette());

}  // namespace qv::editor
