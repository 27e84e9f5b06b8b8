// Shadow is the value of the shadow attribute: where the shadow falls, how blurred it is, and its
// colour (none: the default, black at one-third opacity). Measures are typographic points; a positive
// height moves the shadow up.
#pragma once

#include <optional>

#include "platform/Color.h"

namespace qv {

struct Shadow {
  double offsetWidth = 0;
  double offsetHeight = 0;
  double blurRadius = 0;
  std::optional<Color> color;

  friend bool operator==(const Shadow&, const Shadow&) = default;
};

}  // namespace qv
