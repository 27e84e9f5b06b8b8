/*
 * Colour words are gathered into a pending entry, which the closing call turns into a colour and
 * appends to one of two parallel tables. The plain and the expanded table have separate pending
 * fields, chosen by the `expanded` flag, and ending an entry resets only its own. A lookup asks
 * the expanded table first and falls back to the plain one at the same index.
 */
#include "platform/RtfColorTable.h"

#include <algorithm>

namespace qv::platform::rtf {

void ColorTable::keyword(Keyword word, int64_t parameter, bool expanded) {
  if (!expanded) {
    if (word == Keyword::red) red_ = parameter;
    else if (word == Keyword::green) green_ = parameter;
    else if (word == Keyword::blue) blue_ = parameter;
    return;
  }
  switch (word) {
    case Keyword::cssrgb: expandedSpace_ = ColorSpace::SRGB; break;
    case Keyword::csgenericrgb: expandedSpace_ = ColorSpace::GenericRGB; break;
    case Keyword::csdevicergb: expandedSpace_ = ColorSpace::DeviceRGB; break;
    case Keyword::cscalibratedrgb: expandedSpace_ = ColorSpace::CalibratedRGB; break;
    case Keyword::csgray: expandedSpace_ = ColorSpace::GenericGray; break;
    case Keyword::csdevicegray: expandedSpace_ = ColorSpace::DeviceGray; break;
    case Keyword::cscalibratedgray: expandedSpace_ = ColorSpace::CalibratedGray; break;
    case Keyword::c:
      // A fifth and later component is dropped; the value 50000 is stored as 0.5, and values
      // outside 0 to 100000 are clamped.
      if (components_.size() < 4) {
        components_.push_back(std::clamp(static_cast<double>(parameter) / 100000, 0.0, 1.0));
      }
      break;
    default: break;
  }
}

void ColorTable::endEntry(bool expanded) {
  if (expanded) {
    std::optional<Color> entry;
    auto c = [&](size_t i) { return i < components_.size() ? components_[i] : 0.0; };
    if (!components_.empty()) {
      bool gray = expandedSpace_ == ColorSpace::GenericGray || expandedSpace_ == ColorSpace::DeviceGray ||
                  expandedSpace_ == ColorSpace::CalibratedGray;
      // Gray takes its alpha from the second component, RGB from the fourth; a missing alpha is 1,
      // and a missing colour component is 0.
      entry = gray ? Color::gray(c(0), components_.size() > 1 ? c(1) : 1, expandedSpace_)
                   : Color::rgb(c(0), c(1), c(2), components_.size() > 3 ? c(3) : 1, expandedSpace_);
    }
    // An entry without components is still appended as nullopt, because skipping it would shift
    // the index of every later colour.
    if (expandedColors_.size() < kMaxEntries) expandedColors_.push_back(entry);
    components_.clear();
    expandedSpace_ = ColorSpace::SRGB;
    return;
  }
  std::optional<Color> entry;
  // -1 means the word was not seen. One word is enough to make a colour: \red255 alone leaves the
  // others at -1, which clamp to 0, giving (1, 0, 0).
  if (red_ >= 0 || green_ >= 0 || blue_ >= 0) {
    auto component = [](int64_t value) { return static_cast<double>(std::clamp<int64_t>(value, 0, 255)) / 255; };
    entry = Color::rgb(component(red_), component(green_), component(blue_));
  }
  if (colors_.size() < kMaxEntries) colors_.push_back(entry);
  red_ = green_ = blue_ = -1;
}

std::optional<Color> ColorTable::color(int64_t index) const {
  if (index < 0) return std::nullopt;
  auto at = static_cast<size_t>(index);
  // An empty expanded entry does not end the search, so the plain colour at that index still
  // applies.
  if (at < expandedColors_.size() && expandedColors_[at]) return expandedColors_[at];
  if (at < colors_.size()) return colors_[at];
  return std::nullopt;
}

}  // namespace qv::platform::rtf
