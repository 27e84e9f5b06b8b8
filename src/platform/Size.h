// Size is a width and a height, in the unit its user states (points for documents).
#pragma once

namespace qv {

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace qv
