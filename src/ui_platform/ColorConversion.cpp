/*
 * Carries colours between Color and QColor by way of sRGB, answering with an invalid QColor or an
 * empty optional where there is no counterpart.
 */
#include "ui_platform/ColorConversion.h"

#include <algorithm>

namespace qv::ui {

QColor toQColor(const Color& color) {
  const std::optional<Color> rgb = color.converted(ColorSpace::SRGB);
  if (!rgb) return {};
  // Pins a component to the range 0 to 1: 1.2 becomes 1.
  const auto unit = [](double component) { return static_cast<float>(std::clamp(component, 0.0, 1.0)); };
  return QColor::fromRgbF(unit(rgb->red), unit(rgb->green), unit(rgb->blue), unit(rgb->alpha));
}

std::optional<Color> fromQColor(const QColor& color) {
  if (!color.isValid()) return std::nullopt;
  const QColor rgb = color.toRgb();
  return Color::rgb(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

}  // namespace qv::ui
