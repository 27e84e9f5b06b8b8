// Colours as text, and a few colours derived from others.
//
// Read forms (kq_colorFromString): "RGB:", "RGBA:", "HSB:" and "sRGB:" followed by three or four
// numbers separated by single spaces (the fourth is the alpha); "#RRGGBB"; "rgb(" and "rgba(" with
// three or four comma-separated numbers, red, green and blue 0 to 255 as whole numbers. A malformed
// text never fails: an unknown form is opaque black, a wrong count of numbers in the "RGB:" family
// gives components 1, 1, 1 (white, or red for "HSB:"), and an unreadable number reads as 0.
// Components are limited to 0...1.
//
// Written forms: kq_hexColor "#RRGGBB" (upper-case digits, each component times 255 rounded half
// away from zero) and kq_rgbString "RGB:r g b" with one decimal each, both of the colour in device
// RGB; a pattern colour writes "#000000" and "RGB:0.0 0.0 0.0". A colour therefore survives a write
// and a read of kq_rgbString with one decimal per component.
//
// There is no colour catalogue, so kq_colorName is the "#" form. Thread-safe.
#pragma once

#include <optional>

#include "platform/Color.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

inline const String kCalibratedRGBColorSpaceName = u"NSCalibratedRGBColorSpace";

// Only the calibrated RGB space name is supported: both colours converted to generic RGB and
// compared; NO for any other name or a colour that does not convert.
bool isEqualToColor(const Color& color, const Color& other, StringView colorSpaceName);

String import_hexColor(const Color& color);
String kq_hexColor(const Color& color);
String kq_hexRepresentation(const Color& color);
String kq_rgbString(const Color& color);

// 0.212671 R + 0.71516 G + 0.072169 B in generic RGB (0 for a pattern colour).
double kq_luminosity(const Color& color);
// Derived colours, made as calibrated colours from the hue, saturation and brightness of the colour
// in device RGB. Brightness and saturation are limited to 0...1.
Color kq_darkenBy(const Color& color, double amount);
// As kq_darkenBy, and the saturation grows by `amount` unless it is 0 (greys stay grey).
Color kq_darkenAndAdjustSaturationBy(const Color& color, double amount);
// Saturation plus `amount`, brightness plus half of it.
Color kq_changeSaturationBy(const Color& color, double amount);
String kq_colorName(const Color& color);

// The read forms without "rgb(" and "rgba(", always calibrated (texts of older libraries).
Color import_colorFromString(StringView text);
// "rgb(r,g,b)" with three numbers 0 to 255 (fractions kept) as a calibrated colour; nothing when the
// text has no parenthesised list of exactly three numbers.
std::optional<Color> colorWithCSSRGB(StringView text);
Color kq_colorFromHexString(StringView text);
Color kq_calibratedColorFromString(StringView text);
Color kq_deviceColorFromString(StringView text);
Color kq_colorFromString(StringView text, bool calibrated);

// White for a colour whose luminosity is below 0.5, else black.
Color kq_contrastingColor(const Color& color);
Color kq_actionTitlebarColor();
Color kq_actionBodyColor();
Color kq_listBackColor();

// A colour from the old (non-keyed) archive form of a single colour; nothing for no data or for
// anything else. Reads with bounds checks only (see TypedStreamColorReader.h).
std::optional<Color> kq_colorFromData(const Data* data);

}  // namespace qv
