// The named colours of the desktop's palette that the cleaner editor paints with, each with a light
// and a dark value, and the two colour operations drawn over them: blending and the "disabled"
// effect. The values are fixed (they do not follow the Qt style); callers choose the appearance,
// usually from the widget's palette (editor/window/EditorSettings.h, isAppInDarkMode).
#pragma once

#include <QColor>

namespace qv::ui {

enum class Appearance { Light, Dark };

enum class SystemColor {
  Blue,
  Green,
  Purple,
  Orange,
  Yellow,
  Brown,
  Gray,
  Teal,
  Label,                     // text: near-black in light, near-white in dark
  WindowBackground,          // the fill of a window with no other background
  AlternateSelectedControl,  // the fill of a selection in a focused list
  SecondarySelectedControl,  // the fill of a selection in a list without focus
};

QColor systemColor(SystemColor color, Appearance appearance);

// `color` moved `fraction` (0 to 1) of the way towards `with`, alpha included; a fraction outside
// that range is clamped.
QColor blended(const QColor& color, double fraction, const QColor& with);

// The look of `color` on a control that cannot be used: halfway towards the window background of
// `appearance`, so that it stays recognisable but recedes.
QColor withDisabledEffect(const QColor& color, Appearance appearance);

}  // namespace qv::ui
