// What every property-list fuzz target checks of a value it read: both writers keep it whole. The
// written forms are compared, not the values, since a NaN real never equals itself.
#pragma once

#include <cstdlib>

#include "platform/PropertyList.h"
#include "platform/PropertyListCodecs.h"

namespace qv::fuzz {

// Aborts unless `value`, written in the binary or the XML form and read back, writes the same bytes.
inline void checkRoundTrip(const Value& value) {
  for (auto form : {platform::PropertyListFormat::Binary, platform::PropertyListFormat::Xml}) {
    const auto write = form == platform::PropertyListFormat::Binary ? platform::writeBinaryPropertyList
                                                                    : platform::writeXmlPropertyList;
    const std::string written = write(value);
    auto reread = platform::readPropertyList(written);
    if (!reread || write(*reread) != written) std::abort();
  }
}

}  // namespace qv::fuzz
