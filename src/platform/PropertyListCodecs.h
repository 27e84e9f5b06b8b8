// The three property-list forms behind readPropertyList (internal to the platform layer).
// Each reader gets the whole input, enforces MaxPropertyListDepth and never throws. The XML and text
// readers take UTF-8 without a byte-order mark (readPropertyList converts UTF-16 input).
#pragma once

#include <string_view>

#include "platform/PropertyList.h"

namespace qv::platform::codecs {

using ReadResult = Result<Value>;

ReadResult readBinary(std::string_view bytes);
// The entries of the streamed dictionary are handed over as readPropertyList describes.
ReadResult readBinary(const std::shared_ptr<const std::string>& bytes, const StreamedDictionary& streamed);
ReadResult readXml(std::string_view utf8);
ReadResult readText(std::string_view utf8);

inline Error error(std::string message) {
  return Error{std::move(message)};
}

}  // namespace qv::platform::codecs
