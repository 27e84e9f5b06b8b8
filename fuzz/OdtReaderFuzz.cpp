// The ODT reader on any bytes (OfficeReaderFuzz.h).
#include "OfficeReaderFuzz.h"
#include "platform/OdtReader.h"
#include "platform/OdtWriter.h"

// Instantiates the shared round trip: first byte 2 packs the rest as content.xml alone, 4 as
// styles.xml too, 1 passes it unwrapped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qv::fuzz::fuzzOfficeReader<qv::platform::OdtReader, qv::platform::OdtWriter>(data, size, "content.xml",
                                                                                      "styles.xml");
}
