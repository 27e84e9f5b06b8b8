/*
 * Makes colour values and moves them between spaces by changing the tag; the components are
 * recomputed only when a colour that is not grey becomes grey.
 */
#include "platform/Color.h"

namespace qv {

namespace {

bool isGraySpace(ColorSpace space) {
  return space == ColorSpace::DeviceGray || space == ColorSpace::CalibratedGray ||
         space == ColorSpace::GenericGray;
}

}  // namespace

Color Color::rgb(double red, double green, double blue, double alpha, ColorSpace space) {
  return {red, green, blue, alpha, space};
}

Color Color::gray(double white, double alpha, ColorSpace space) {
  return {white, white, white, alpha, space};
}

bool Color::isGray() const { return isGraySpace(space); }

std::optional<Color> Color::converted(ColorSpace target) const {
  if (isPattern() || target == ColorSpace::Pattern) return std::nullopt;
  // Grey to grey skips the weighting, so the level stays exact. Pure red gives 0.299 in all three
  // components.
  if (isGraySpace(target) && !isGray()) {
    return gray(0.299 * red + 0.587 * green + 0.114 * blue, alpha, target);
  }
  Color result = *this;
  result.space = target;
  return result;
}

}  // namespace qv
