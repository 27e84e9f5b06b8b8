#include "cli/TextStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/ustring.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace qv::cli {

namespace {

constexpr size_t BlockSize = size_t{1} << 20;

class Descriptor {
 public:
  explicit Descriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~Descriptor() {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
  bool owned_;
};

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::optional<std::string> readInput(const std::string& path, std::string& error) {
  const bool standardInput = path.empty() || path == "-";
  const std::string shownName = standardInput ? "standard input" : "'" + path + "'";
  const Descriptor file(standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC),
                        !standardInput);
  if (file.get() < 0) {
    error = "cannot open " + shownName + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) == 0 && S_ISDIR(info.st_mode)) {
    error = "cannot read " + shownName + ": " + std::strerror(EISDIR);
    return std::nullopt;
  }

  // A regular file is read into one buffer of its size (plus one byte to see the end); a pipe
  // doubles its buffer whenever it fills.
  std::string bytes(S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) + 1 : BlockSize, '\0');
  size_t length = 0;
  for (;;) {
    if (length == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t got = ::read(file.get(), bytes.data() + length, bytes.size() - length);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = "cannot read " + shownName + ": " + std::strerror(errno);
      return std::nullopt;
    }
    length += static_cast<size_t>(got);
  }
  bytes.resize(length);
  return bytes;
}

// ICU's converters are strict (no overlong forms, no surrogates) and far faster than a unit at a
// time, which matters for texts of hundreds of megabytes.
std::optional<String> decodeUtf8(std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  String text(bytes.size(), u'\0');  // never more UTF-16 units than UTF-8 bytes
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(text.data(), static_cast<int32_t>(text.size()), &length, bytes.data(),
                static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  text.resize(static_cast<size_t>(length));
  return text;
}

bool writeUtf8(int fd, StringView text, std::string& error) {
  std::string block(3 * BlockSize, '\0');  // three bytes at most per UTF-16 unit
  for (size_t at = 0; at < text.size();) {
    size_t count = std::min(BlockSize, text.size() - at);
    if (at + count < text.size() && isHighSurrogate(text[at + count - 1])) --count;
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(block.data(), static_cast<int32_t>(block.size()), &length, text.data() + at,
                       static_cast<int32_t>(count), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
      error = std::string("cannot convert the result to UTF-8: ") + u_errorName(status);
      return false;
    }
    for (size_t written = 0; written < static_cast<size_t>(length);) {
      const ssize_t put = ::write(fd, block.data() + written, static_cast<size_t>(length) - written);
      if (put < 0) {
        if (errno == EINTR) continue;
        error = std::string("cannot write the result: ") + std::strerror(errno);
        return false;
      }
      written += static_cast<size_t>(put);
    }
    at += count;
  }
  return true;
}

}  // namespace qv::cli
