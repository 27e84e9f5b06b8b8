#include "cli/TextStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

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
  // Decodes straight into the text's storage past its end, which only the decoder writes: a
  // string resized first would zero-fill every unit before it is written over.
  bool append(const unsigned char* from, const unsigned char* to) {
    const size_t length = text_.size();
    const size_t most = length + static_cast<size_t>(to - from);  // never more units than bytes
    if (most > text_.capacity()) text_.reserve(std::max(most, 2 * text_.capacity()));
    prefaulter_.prepare(text_.data(), text_.capacity() * sizeof(char16_t), most * sizeof(char16_t));
    bool decoded = false;
    text_.resize_and_overwrite(most, [&](char16_t* units, size_t) {
      const char16_t* end = platform::decodeUtf8Strict(from, to, units + length);
      decoded = end != nullptr;
      return decoded ? static_cast<size_t>(end - units) : length;
    });
    return decoded;
  }

  String& text_;
  platform::Prefaulter prefaulter_;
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
  const auto block = std::make_unique_for_overwrite<unsigned char[]>(BlockSize);
  uint64_t total = 0;
  for (;;) {
    const ssize_t got = ::read(file.get(), block.get(), BlockSize);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error{"cannot read " + shownName + ": " + std::strerror(errno)};
    }
    total += static_cast<uint64_t>(got);
    if (total > MaxInputBytes) {
      return Error{tooLarge};
    }
    if (!decoder.decode(block.get(), static_cast<size_t>(got))) {
      return Error{shownName + " is not valid UTF-8"};
    }
  }
  if (!decoder.finish()) {
    return Error{shownName + " is not valid UTF-8"};
  }
  return text;
}

Result<void> writeUtf8(int fd, StringView text) {
  // Three bytes at most per UTF-16 unit; only what the encoder writes is ever touched.
  const auto block = std::make_unique_for_overwrite<char[]>(3 * std::min(BlockSize, text.size()));
  for (size_t at = 0; at < text.size();) {
    size_t count = std::min(BlockSize, text.size() - at);
    if (at + count < text.size() && isHighSurrogate(text[at + count - 1])) --count;
    const char* end = platform::encodeUtf8(text.data() + at, text.data() + at + count, block.get());
    const size_t length = static_cast<size_t>(end - block.get());
    for (size_t written = 0; written < length;) {
      const ssize_t put = ::write(fd, block.get() + written, length - written);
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
