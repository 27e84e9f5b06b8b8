// Turning a fuzzer's bytes into the inputs of the readers under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/String.h"

namespace qv::fuzz {

// The bytes as UTF-16 units in the machine's order (an odd last byte is dropped), so that any unit,
// lone surrogates included, can reach the code under test.
inline String unitsOf(const uint8_t* data, size_t size) {
  String units(size / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  return units;
}

}  // namespace qv::fuzz
