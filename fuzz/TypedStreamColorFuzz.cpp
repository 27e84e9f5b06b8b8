// The typed-stream colour reader: never crashes on any bytes.
#include <cstddef>
#include <cstdint>

#include <vector>

#include "helpers/TypedStreamColorReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  qv::readTypedStreamColor(bytes);
  return 0;
}
