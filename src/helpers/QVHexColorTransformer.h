// QVHexColorTransformer turns a colour string into a colour and a colour back into its "#RRGGBB" form,
// for settings and bindings that show colours stored as text. Reverse transformation is allowed.
#pragma once

#include <optional>

#include "platform/Color.h"
#include "platform/Value.h"

namespace qv {

class QVHexColorTransformer {
 public:
  // What transformedValue gives.
  using transformedValueClass = Color;
  static bool allowsReverseTransformation() { return true; }

  // A string value read as a calibrated colour (kq_calibratedColorFromString); anything else is
  // opaque black.
  Color transformedValue(const Value& value) const;
  // The colour's kq_hexColor; "#000000" when there is no colour.
  String reverseTransformedValue(const std::optional<Color>& color) const;
};

}  // namespace qv
