/*
 * Looks up palette colours and derives new ones from them. A lookup takes a light and dark pair
 * from one table and keeps the half that matches the appearance. Blending works on whatever
 * colours it is given, and the disabled effect joins the two by blending towards the looked-up
 * window background. Nothing is cached or shared between calls.
 */
#include "ui_platform/SystemColors.h"

#include <algorithm>

namespace qv::ui {

namespace {

struct ColorPair {
  QRgb light;
  QRgb dark;
};

ColorPair pairFor(SystemColor color) {
  switch (color) {
    case SystemColor::Blue: return {qRgb(0x00, 0x7a, 0xff), qRgb(0x0a, 0x84, 0xff)};
    case SystemColor::Green: return {qRgb(0x28, 0xcd, 0x41), qRgb(0x32, 0xd7, 0x4b)};
    case SystemColor::Purple: return {qRgb(0xaf, 0x52, 0xde), qRgb(0xbf, 0x5a, 0xf2)};
    case SystemColor::Orange: return {qRgb(0xff, 0x95, 0x00), qRgb(0xff, 0x9f, 0x0a)};
    case SystemColor::Yellow: return {qRgb(0xff, 0xcc, 0x00), qRgb(0xff, 0xd6, 0x0a)};
    case SystemColor::Brown: return {qRgb(0xa2, 0x84, 0x5e), qRgb(0xac, 0x8e, 0x68)};
    case SystemColor::Gray: return {qRgb(0x8e, 0x8e, 0x93), qRgb(0x98, 0x98, 0x9d)};
    case SystemColor::Teal: return {qRgb(0x59, 0xad, 0xc4), qRgb(0x6a, 0xc4, 0xdc)};
    case SystemColor::Label: return {qRgba(0x00, 0x00, 0x00, 0xd9), qRgba(0xff, 0xff, 0xff, 0xd9)};
    case SystemColor::WindowBackground: return {qRgb(0xec, 0xec, 0xec), qRgb(0x32, 0x32, 0x32)};
    case SystemColor::AlternateSelectedControl: return {qRgb(0x00, 0x63, 0xe1), qRgb(0x00, 0x58, 0xd0)};
    case SystemColor::SecondarySelectedControl: return {qRgb(0xdc, 0xdc, 0xdc), qRgb(0x46, 0x46, 0x46)};
  }
  // Every enumerator has a case above, so this serves just a value cast from outside the
  // enumeration: black in light, white in dark.
  return {qRgb(0, 0, 0), qRgb(0xff, 0xff, 0xff)};
}

}  // namespace

QColor systemColor(SystemColor color, Appearance appearance) {
  const ColorPair pair = pairFor(color);
  // fromRgba keeps the alpha byte, which Label needs: its 0xd9 makes the text slightly
  // translucent.
  return QColor::fromRgba(appearance == Appearance::Dark ? pair.dark : pair.light);
}

QColor blended(const QColor& color, double fraction, const QColor& with) {
  const double f = std::clamp(fraction, 0.0, 1.0);
  const QColor from = color.toRgb();
  const QColor to = with.toRgb();
  // Linear per channel: disabling the light Label moves red from 0 halfway to 236, giving 118, and
  // alpha from 217 halfway to 255, giving 236.
  auto mix = [f](float a, float b) { return static_cast<float>(a + (b - a) * f); };
  return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                          mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

QColor withDisabledEffect(const QColor& color, Appearance appearance) {
  return blended(color, 0.5, systemColor(SystemColor::WindowBackground, appearance));
}

}  // namespace qv::ui
