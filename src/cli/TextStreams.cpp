#include "cli/TextStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/Prefaulter.h"
#include "platform/Utf8.h"

namespace qv::cli {

namespace {

constexpr size_t BlockSize = size_t{1} << 20;  // bytes read, or units written, per system call
constexpr uint64_t MaxInputBytes = INT32_MAX;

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

// The length of the sequence a lead byte starts; 0 for a byte that cannot start one.
size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes UTF-8 handed over in blocks of any size, appending to `text`. A character cut off at
// the end of a block is kept back until the next block completes it.
class Utf8Decoder {
 public:
  explicit Utf8Decoder(String& text) : text_(text) {}

  bool decode(const unsigned char* in, size_t length) {
    const unsigned char* end = in + length;
    if (pendingLength_ > 0) {
      const size_t wanted = sequenceLength(pending_[0]);
      while (pendingLength_ < wanted && in < end) pending_[pendingLength_++] = *in++;
      if (pendingLength_ < wanted) return true;
      if (!append(pending_, pending_ + pendingLength_)) return false;
      pendingLength_ = 0;
    }
    // A lead byte among the last three whose sequence runs past the end is kept back.
    const unsigned char* cut = end;
    for (const unsigned char* at = end; at > in && end - at < 3;) {
      --at;
      if (*at < 0x80) break;
      if (*at >= 0xC0) {
        if (sequenceLength(*at) > static_cast<size_t>(end - at)) cut = at;
        break;
      }
    }
    if (!append(in, cut)) return false;
    pendingLength_ = static_cast<size_t>(end - cut);
    std::copy(cut, end, pending_);
    return true;
  }

  // False when the input ended inside a character.
  bool finish() const { return pendingLength_ == 0; }

 private:
  // Decodes a slice at a time into a scratch buffer small enough to stay in the processor's cache,
  // from where it is appended to the text: the text's memory is written once, and never
  // zero-filled first (which a string does to every unit it is resized to).
  bool append(const unsigned char* from, const unsigned char* to) {
    while (from < to) {
      const unsigned char* sliceEnd = to - from > Slice ? cutAfter(from + Slice, to) : to;
      const char16_t* end = platform::decodeUtf8Strict(from, sliceEnd, units_);
      if (end == nullptr) return false;
      const auto count = static_cast<size_t>(end - units_);
      prefaulter_.prepare(text_.data(), text_.capacity() * sizeof(char16_t), (text_.size() + count) * sizeof(char16_t));
      text_.append(units_, count);
      from = sliceEnd;
    }
    return true;
  }

  // The first sequence start at or after `at` (at most three bytes on), or `to`: a slice ends
  // there, so that no character is cut between slices.
  static const unsigned char* cutAfter(const unsigned char* at, const unsigned char* to) {
    for (int step = 0; step < 3 && at < to && (*at & 0xC0) == 0x80; ++step) ++at;
    return at;
  }

  static constexpr ptrdiff_t Slice = 32 * 1024;  // bytes decoded per slice

  String& text_;
  platform::Prefaulter prefaulter_;
  char16_t units_[Slice + 3];  // one unit per byte of a slice, which may run three bytes on
  unsigned char pending_[4] = {};
  size_t pendingLength_ = 0;
};

}  // namespace

Result<String> readText(const std::string& path) {
  const bool standardInput = path.empty() || path == "-";
  const std::string shownName = standardInput ? "standard input" : "'" + path + "'";
  const Descriptor file(standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC),
                        !standardInput);
  if (file.get() < 0) {
    return Error{"cannot open " + shownName + ": " + std::strerror(errno)};
  }
  struct stat info {};
  const bool known = ::fstat(file.get(), &info) == 0;
  if (known && S_ISDIR(info.st_mode)) {
    return Error{"cannot read " + shownName + ": " + std::strerror(EISDIR)};
  }

  const std::string tooLarge = shownName + " is too large: 2 GB at most";
  String text;
  if (known && S_ISREG(info.st_mode)) {
    if (static_cast<uint64_t>(info.st_size) > MaxInputBytes) return Error{tooLarge};
    // Never more UTF-16 units than UTF-8 bytes; an eighth more lets a cleaner that lengthens the
    // text a little (a break doubled, a tab expanded) do so within this buffer. Memory never
    // written is never taken.
    text.reserve(static_cast<size_t>(info.st_size) + static_cast<size_t>(info.st_size) / 8);
  }
  Utf8Decoder decoder(text);
  std::string block(BlockSize, '\0');
  uint64_t total = 0;
  for (;;) {
    const ssize_t got = ::read(file.get(), block.data(), block.size());
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error{"cannot read " + shownName + ": " + std::strerror(errno)};
    }
    total += static_cast<uint64_t>(got);
    if (total > MaxInputBytes) {
      return Error{tooLarge};
    }
    if (!decoder.decode(reinterpret_cast<const unsigned char*>(block.data()), static_cast<size_t>(got))) {
      return Error{shownName + " is not valid UTF-8"};
    }
  }
  if (!decoder.finish()) {
    return Error{shownName + " is not valid UTF-8"};
  }
  return text;
}

Result<void> writeUtf8(int fd, StringView text) {
  std::string block(3 * std::min(BlockSize, text.size()), '\0');  // three bytes at most per UTF-16 unit
  for (size_t at = 0; at < text.size();) {
    size_t count = std::min(BlockSize, text.size() - at);
    if (at + count < text.size() && isHighSurrogate(text[at + count - 1])) --count;
    const char* end = platform::encodeUtf8(text.data() + at, text.data() + at + count, block.data());
    const size_t length = static_cast<size_t>(end - block.data());
    for (size_t written = 0; written < length;) {
      const ssize_t put = ::write(fd, block.data() + written, length - written);
      if (put < 0) {
        if (errno == EINTR) continue;
        return Error{std::string("cannot write the result: ") + std::strerror(errno)};
      }
      written += static_cast<size_t>(put);
    }
    at += count;
  }
  return {};
}

}  // namespace qv::cli
