// Color is a plain colour value: four components from 0 to 1 and the colour space they were made in.
//
// RGB spaces keep red, green and blue; grey spaces keep their one level in all three components, so
// `red` is the white level of a grey. A pattern colour has no usable components and cannot be converted
// to any RGB or grey space. There is no colour management: converting between the RGB spaces keeps the
// components and changes the tag, and a grey converts to RGB as equal components.
//
// Two colours are equal when their space and all four components are equal.
#pragma once

#include <optional>

namespace qv {

enum class ColorSpace {
  SRGB,
  DeviceRGB,
  CalibratedRGB,
  GenericRGB,
  DeviceGray,
  CalibratedGray,
  GenericGray,
  Pattern,
};

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
  ColorSpace space = ColorSpace::SRGB;

  static Color rgb(double red, double green, double blue, double alpha = 1,
                   ColorSpace space = ColorSpace::SRGB);
  static Color gray(double white, double alpha = 1, ColorSpace space = ColorSpace::GenericGray);
  static Color black() { return gray(0); }
  static Color white() { return gray(1); }

  bool isGray() const;
  bool isPattern() const { return space == ColorSpace::Pattern; }

  // This colour in `target`; nothing for a pattern colour, or for a target of Pattern.
  // An RGB colour converted to a grey space takes the luma (0.299 R + 0.587 G + 0.114 B).
  std::optional<Color> converted(ColorSpace target) const;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace qv
