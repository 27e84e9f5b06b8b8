// The tool's UTF-8 reader and writer against ICU: the reader takes exactly the well-formed UTF-8
// inputs and decodes them as ICU does, and writing the text back gives the same bytes.
#include <sys/mman.h>
#include <unicode/ustring.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/TextStreams.h"

namespace {

// ICU's strict decoding: none for ill-formed input.
std::optional<qv::String> icuDecoded(const char* bytes, int32_t size) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, bytes, size, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  qv::String text(length, u'\0');
  status = U_ZERO_ERROR;
  u_strFromUTF8(text.data(), length, &length, bytes, size, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return text;
}

// One in-memory file, reused for every input.
int file() {
  static const int fd = memfd_create("input", 0);
  return fd;
}

std::string contents(int fd) {
  std::string bytes(static_cast<size_t>(lseek(fd, 0, SEEK_END)), '\0');
  if (pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::abort();
  return bytes;
}

// Makes the file hold exactly `data`, with the offset at its start for the writer.
void replace(int fd, const uint8_t* data, size_t size) {
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size) || lseek(fd, 0, SEEK_SET) != 0)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = file();
  replace(fd, data, size);
  const qv::Result<qv::String> text = qv::cli::readText("/proc/self/fd/" + std::to_string(fd));
  const auto expected = icuDecoded(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
  if (text.ok() != expected.has_value() || (text && *text != *expected)) std::abort();
  if (!text) return 0;

  replace(fd, nullptr, 0);
  if (!qv::cli::writeUtf8(fd, *text)) std::abort();
  if (contents(fd) != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
  return 0;
}
