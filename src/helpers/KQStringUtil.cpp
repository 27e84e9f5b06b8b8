/*
 * Turns text into colours and colours into text, and derives darker, more saturated or contrasting
 * colours from a given one. Reading runs through colorFromString, which picks a parser by prefix;
 * the parsers pass raw numbers to makeRgb, directly or by way of fromHsb, and the limiting to
 * 0...1 happens there. colorWithCSSRGB is a separate, strict reader that answers nothing where the
 * others fall back to a colour. Writing and the hue-based changes start from device RGB, while
 * luminosity and equality use generic RGB.
 */
#include "helpers/KQStringUtil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/HexDigits.h"
#include "helpers/StringUtilities.h"
#include "helpers/TypedStreamColorReader.h"
#include "platform/StringNumbers.h"

namespace qv {
namespace {

// NaN is replaced first because std::clamp would let it through. Adding 0.0 turns -0.0 into 0.0,
// which would otherwise be written as "-0.0" by kq_rgbString.
double unit(double component) { return std::clamp(std::isnan(component) ? 0.0 : component, 0.0, 1.0) + 0.0; }

Color makeRgb(double red, double green, double blue, double alpha, ColorSpace space) {
  return Color::rgb(unit(red), unit(green), unit(blue), unit(alpha), space);
}

struct Hsb {
  double hue = 0;
  double saturation = 0;
  double brightness = 0;
  double alpha = 1;
};

// Splits the hue circle into six sectors and picks the channel order from the table. Hue 0.5 with
// saturation and brightness 1 gives h = 3, sector 3, f = 0, p = 0 and q = 1, so {p, q, v} is 0, 1,
// 1 (cyan).
Color fromHsb(Hsb hsb, ColorSpace space) {
  double h = unit(hsb.hue) * 6;
  double s = unit(hsb.saturation);
  double v = unit(hsb.brightness);
  // Hue 1 gives h = 6; the remainder wraps it to sector 0, the same red as hue 0, and keeps the
  // index inside the table.
  int sector = static_cast<int>(std::floor(h)) % 6;
  double f = h - std::floor(h);
  double p = v * (1 - s);
  double q = v * (1 - s * f);
  double t = v * (1 - s * (1 - f));
  const std::array<std::array<double, 3>, 6> sectors{{
      {v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}}};
  const auto& rgb = sectors[static_cast<size_t>(sector)];
  return makeRgb(rgb[0], rgb[1], rgb[2], hsb.alpha, space);
}

// Inverse of fromHsb, always measured in device RGB. A colour that does not convert counts as
// opaque black.
Hsb toHsb(const Color& color) {
  Color rgb = color.converted(ColorSpace::DeviceRGB).value_or(Color::rgb(0, 0, 0, 1, ColorSpace::DeviceRGB));
  double high = std::max({rgb.red, rgb.green, rgb.blue});
  double low = std::min({rgb.red, rgb.green, rgb.blue});
  double delta = high - low;
  // Black has no highest component to divide by, so its saturation is set to 0.
  Hsb hsb{0, high > 0 ? delta / high : 0, high, rgb.alpha};
  // Greys have no spread between components and keep hue 0; the test also prevents a division by
  // zero.
  if (delta > 0) {
    double hue = rgb.red == high     ? (rgb.green - rgb.blue) / delta
                 : rgb.green == high ? 2 + (rgb.blue - rgb.red) / delta
                                     : 4 + (rgb.red - rgb.green) / delta;
    // The hue is negative when red is highest and blue exceeds green: 1, 0, 0.5 gives -0.5, which
    // becomes -0.083 + 1 = 0.917.
    hsb.hue = hue < 0 ? hue / 6 + 1 : hue / 6;
  }
  return hsb;
}

Color deviceRgb(const Color& color) {
  return color.converted(ColorSpace::DeviceRGB).value_or(Color::rgb(0, 0, 0, 1, ColorSpace::DeviceRGB));
}

// The loop runs one step past the end so that the last piece is added too. Empty pieces are kept:
// "1,,2" gives three parts and an empty text gives one, which matters to the callers because they
// check the count.
std::vector<String> split(StringView text, char16_t separator) {
  std::vector<String> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

String removingAll(StringView text, StringView piece) { return kq_stringByReplacing(text, piece, u""); }

enum class Form { RGB, HSB, SRGB, Hex, CSS };

struct Prefix {
  StringView text;
  Form form;
};

// Matching is case-sensitive and the first hit wins. No entry is the beginning of another, so
// their order has no effect now; a new entry that begins with an existing one would have to stand
// before it.
constexpr Prefix kPrefixes[] = {
    {u"RGB:", Form::RGB}, {u"RGBA:", Form::RGB}, {u"HSB:", Form::HSB}, {u"sRGB:", Form::SRGB},
    {u"#", Form::Hex},    {u"rgb(", Form::CSS},  {u"rgba(", Form::CSS},
};

// Three or four space-separated numbers; any other count gives 1, 1, 1, 1.
std::array<double, 4> spacedComponents(StringView text, StringView prefix) {
  String body = removingAll(text, prefix);
  size_t start = body.find_first_not_of(u' ');
  size_t end = body.find_last_not_of(u' ');
  body = start == String::npos ? String() : body.substr(start, end - start + 1);
  std::vector<String> parts = split(body, u' ');
  if (parts.size() != 3 && parts.size() != 4) return {1, 1, 1, 1};
  // The alpha stays 1 when only three numbers are given.
  std::array<double, 4> components{0, 0, 0, 1};
  for (size_t i = 0; i < parts.size(); ++i) components[i] = doubleValue(parts[i]);
  return components;
}

// A unit that is not a hexadecimal digit counts as 0.
int hexValue(char16_t c) { return std::max(0, hexDigitValue(c)); }

// The length of 7 includes the "#". "#FF8000" reads as 255/255 = 1, 128/255 = 0.502 and 0.
Color hexColor(StringView text, ColorSpace space) {
  if (text.size() != 7) return Color::rgb(0, 0, 0, 1, space);
  auto pair = [&](size_t at) { return (hexValue(text[at]) * 16 + hexValue(text[at + 1])) / 255.0; };
  return makeRgb(pair(1), pair(3), pair(5), 1, space);
}

Color cssColor(StringView text, StringView prefix, ColorSpace space) {
  String body = removingAll(removingAll(removingAll(text, prefix), u")"), u" ");
  std::vector<String> parts = split(body, u',');
  if (parts.size() != 3 && parts.size() != 4) return Color::black();
  double alpha = parts.size() == 4 ? doubleValue(parts[3]) : 1;
  return makeRgb(integerValue(parts[0]) / 255.0, integerValue(parts[1]) / 255.0,
                 integerValue(parts[2]) / 255.0, alpha, space);
}

Color colorFromString(StringView text, bool calibrated, bool allowCss) {
  ColorSpace rgbSpace = calibrated ? ColorSpace::CalibratedRGB : ColorSpace::DeviceRGB;
  for (const Prefix& prefix : kPrefixes) {
    if (!text.starts_with(prefix.text)) continue;
    switch (prefix.form) {
      case Form::RGB:
      case Form::SRGB: {
        auto c = spacedComponents(text, prefix.text);
        // "sRGB:" names its own space, so the calibrated choice does not apply to it.
        return makeRgb(c[0], c[1], c[2], c[3], prefix.form == Form::SRGB ? ColorSpace::SRGB : rgbSpace);
      }
      case Form::HSB: {
        auto c = spacedComponents(text, prefix.text);
        return fromHsb({c[0], c[1], c[2], c[3]}, rgbSpace);
      }
      case Form::Hex:
        return hexColor(text, rgbSpace);
      case Form::CSS:
        return allowCss ? cssColor(text, prefix.text, rgbSpace) : Color::black();
    }
  }
  return Color::black();
}

// The whole text as a number, read the same way in every locale.
std::optional<double> strictNumber(StringView text) {
  std::string utf8 = toUtf8(text);
  double value = 0;
  auto [end, error] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), value);
  // The scan must reach the end of the text, so "12px" is refused, as is NaN. An infinity passes
  // and is limited later by makeRgb.
  if (error != std::errc() || end != utf8.data() + utf8.size() || std::isnan(value)) return std::nullopt;
  return value;
}

// Needed before strictNumber, because std::from_chars does not skip leading blanks and the end
// check refuses trailing ones.
String trimmedWhiteSpace(StringView text) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
  size_t start = 0;
  size_t end = text.size();
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  return String(text.substr(start, end - start));
}

}  // namespace

bool isEqualToColor(const Color& color, const Color& other, StringView colorSpaceName) {
  if (colorSpaceName != kCalibratedRGBColorSpaceName) return false;
  auto a = color.converted(ColorSpace::GenericRGB);
  auto b = other.converted(ColorSpace::GenericRGB);
  return a && b && *a == *b;
}

String kq_hexColor(const Color& color) {
  if (color.isPattern()) return u"#000000";
  Color rgb = deviceRgb(color);
  // Limiting first keeps each value within 0 to 255, thus two hex digits; with the "#" and the
  // terminator that fills the 8 characters of the buffer exactly. A component of 0.5 is 127.5,
  // rounded to 128, written "80".
  auto byte = [](double c) { return static_cast<unsigned>(std::lround(unit(c) * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(rgb.red), byte(rgb.green), byte(rgb.blue));
  return fromUtf8(text);
}

String import_hexColor(const Color& color) { return kq_hexColor(color); }
String kq_hexRepresentation(const Color& color) { return kq_hexColor(color); }

// The alpha is not written, so a translucent colour reads back as opaque.
String kq_rgbString(const Color& color) {
  Color rgb = deviceRgb(color);
  char text[40];
  std::snprintf(text, sizeof text, "RGB:%.1f %.1f %.1f", unit(rgb.red), unit(rgb.green), unit(rgb.blue));
  return fromUtf8(text);
}

// The three weights add up to 1, so the result runs from 0 for black to 1 for white.
double kq_luminosity(const Color& color) {
  auto rgb = color.converted(ColorSpace::GenericRGB);
  if (!rgb) return 0;
  return 0.212671 * rgb->red + 0.71516 * rgb->green + 0.072169 * rgb->blue;
}

// fromHsb does the limiting: brightness 0.3 less 0.5 is -0.2 and ends as 0. A negative amount
// brightens. The alpha is carried over.
Color kq_darkenBy(const Color& color, double amount) {
  Hsb hsb = toHsb(color);
  hsb.brightness -= amount;
  return fromHsb(hsb, ColorSpace::CalibratedRGB);
}

Color kq_darkenAndAdjustSaturationBy(const Color& color, double amount) {
  Hsb hsb = toHsb(color);
  // A grey has hue 0, so raising its saturation would tint it red.
  if (hsb.saturation != 0) hsb.saturation += amount;
  hsb.brightness -= amount;
  return fromHsb(hsb, ColorSpace::CalibratedRGB);
}

// With an amount of 0.2, saturation 0.4 and brightness 0.6 become 0.6 and 0.7.
Color kq_changeSaturationBy(const Color& color, double amount) {
  Hsb hsb = toHsb(color);
  hsb.saturation += amount;
  hsb.brightness += amount / 2;
  return fromHsb(hsb, ColorSpace::CalibratedRGB);
}

String kq_colorName(const Color& color) { return kq_hexColor(color); }

Color import_colorFromString(StringView text) { return colorFromString(text, true, false); }

// Uses the first "(" and the first ")" and ignores what stands before and after them, so the word
// "rgb" is not required. Fractions count: 127.5 gives 0.5.
std::optional<Color> colorWithCSSRGB(StringView text) {
  size_t open = text.find(u'(');
  size_t close = text.find(u')');
  // A ")" before the "(" must be refused here, since the length computed below would wrap around.
  if (open == StringView::npos || close == StringView::npos || close < open) return std::nullopt;
  std::vector<String> parts = split(text.substr(open + 1, close - open - 1), u',');
  if (parts.size() != 3) return std::nullopt;
  std::array<double, 3> components{};
  for (size_t i = 0; i < 3; ++i) {
    auto number = strictNumber(trimmedWhiteSpace(parts[i]));
    if (!number) return std::nullopt;
    components[i] = *number / 255;
  }
  return makeRgb(components[0], components[1], components[2], 1, ColorSpace::CalibratedRGB);
}

// Accepts the other read forms as well, not just "#".
Color kq_colorFromHexString(StringView text) { return kq_colorFromString(text, true); }
Color kq_calibratedColorFromString(StringView text) { return kq_colorFromString(text, true); }
Color kq_deviceColorFromString(StringView text) { return kq_colorFromString(text, false); }
Color kq_colorFromString(StringView text, bool calibrated) { return colorFromString(text, calibrated, true); }

// Full generic red (0.21) gets white, full generic green (0.72) gets black. A colour that does not
// convert has luminosity 0 and gets white.
Color kq_contrastingColor(const Color& color) {
  return kq_luminosity(color) < 0.5 ? Color::white() : Color::black();
}

Color kq_actionTitlebarColor() { return kq_calibratedColorFromString(u"#e1e1e1"); }
Color kq_actionBodyColor() { return Color::white(); }
Color kq_listBackColor() { return kq_calibratedColorFromString(u"#f2f2f2"); }

std::optional<Color> kq_colorFromData(const Data* data) {
  if (!data) return std::nullopt;
  return readTypedStreamColor(*data);
}

}  // namespace qv
