/*
 * Passes text through the KQStringUtil colour functions in both directions, so malformed text is
 * left to kq_calibratedColorFromString; the fallbacks cover only a missing string or colour.
 */
#include "helpers/QVHexColorTransformer.h"

#include "helpers/KQStringUtil.h"

namespace qv {

Color QVHexColorTransformer::transformedValue(const Value& value) const {
  const String* text = value.string();
  return text ? kq_calibratedColorFromString(*text) : Color::black();
}

String QVHexColorTransformer::reverseTransformedValue(const std::optional<Color>& color) const {
  return color ? kq_hexColor(*color) : String(u"#000000");
}

}  // namespace qv
