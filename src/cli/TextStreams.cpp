#include "cli/TextStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/ustring.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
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

// Text is mostly ASCII: runs of it are copied eight units at a time, and only the runs of other
// characters go through ICU's strict converters (no overlong forms, no surrogates). A run of
// non-ASCII bytes or units always ends at a character boundary, since ASCII never occurs inside a
// multi-byte sequence or a surrogate pair.
std::optional<String> decodeUtf8(std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  String text(bytes.size(), u'\0');  // never more UTF-16 units than UTF-8 bytes
  char16_t* out = text.data();
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = in + bytes.size();
  while (in < end) {
    for (uint64_t word; end - in >= 8; in += 8, out += 8) {
      std::memcpy(&word, in, 8);
      if (word & 0x8080808080808080u) break;
      for (int i = 0; i < 8; ++i) out[i] = in[i];
    }
    while (in < end && *in < 0x80) *out++ = *in++;
    const auto* run = in;
    while (in < end && *in >= 0x80) ++in;
    if (run == in) continue;
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(out, static_cast<int32_t>(text.data() + text.size() - out), &length,
                  reinterpret_cast<const char*>(run), static_cast<int32_t>(in - run), &status);
    if (U_FAILURE(status)) return std::nullopt;
    out += length;
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return text;
}

namespace {

// Appends the UTF-8 form of `units` (lone surrogates become U+FFFD) at `out`, which has room for
// three bytes per unit; answers the end of what was written.
char* encodeBlock(StringView units, char* out) {
  const char16_t* in = units.data();
  const char16_t* end = in + units.size();
  while (in < end) {
    for (uint64_t word; end - in >= 4; in += 4, out += 4) {
      std::memcpy(&word, in, 8);
      if (word & 0xFF80FF80FF80FF80u) break;
      for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(in[i]);
    }
    while (in < end && *in < 0x80) *out++ = static_cast<char>(*in++);
    const char16_t* run = in;
    while (in < end && *in >= 0x80) ++in;
    if (run == in) continue;
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out, static_cast<int32_t>(3 * (in - run)), &length, run, static_cast<int32_t>(in - run),
                       0xFFFD, nullptr, &status);
    out += length;  // cannot fail: the room is enough and every unit has a form
  }
  return out;
}

}  // namespace

bool writeUtf8(int fd, StringView text, std::string& error) {
  std::string block(3 * BlockSize, '\0');  // three bytes at most per UTF-16 unit
  for (size_t at = 0; at < text.size();) {
    size_t count = std::min(BlockSize, text.size() - at);
    if (at + count < text.size() && isHighSurrogate(text[at + count - 1])) --count;
    const size_t length = static_cast<size_t>(encodeBlock(text.substr(at, count), block.data()) - block.data());
    for (size_t written = 0; written < length;) {
      const ssize_t put = ::write(fd, block.data() + written, length - written);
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
