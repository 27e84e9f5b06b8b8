// The DOCX reader on any bytes (OfficeReaderFuzz.h).
#include "OfficeReaderFuzz.h"
#include "platform/DocxReader.h"
#include "platform/DocxWriter.h"

// Passes the raw bytes to the shared office-format harness, bound here to the DOCX reader and
// writer and the package's body and styles parts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return qv::fuzz::fuzzOfficeReader<qv::platform::DocxReader, qv::platform::DocxWriter>(data, size, "word/document.xml",
                                                                                        "word/styles.xml");
}
