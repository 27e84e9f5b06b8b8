/*
 * Combines ranges and converts between UTF-8 and UTF-16. fromUtf8 and isValidUtf8 step over ASCII
 * themselves and leave other bytes to decodeUtf8, which always moves the index forward, so both
 * loops end; its -1 becomes U+FFFD in one and a false answer in the other. toUtf8 encodes block by
 * block.
 */
#include "platform/String.h"

#include <algorithm>

#include "platform/Utf8.h"

namespace qv {

Range intersection(Range a, Range b) {
  int64_t start = std::max(a.location, b.location);
  int64_t end = std::min(a.end(), b.end());
  // {0, 3} and {5, 2} give start 5 and end 3, hence {5, 0}.
  return end > start ? Range{start, end - start} : Range{start, 0};
}

Range unionRange(Range a, Range b) {
  // A gap between the ranges is covered too: {0, 2} and {5, 1} give {0, 6}.
  int64_t start = std::min(a.location, b.location);
  int64_t end = std::max(a.end(), b.end());
  return {start, end - start};
}

namespace {

// Decodes one code point at `i`; returns -1 for an ill-formed sequence, consuming one byte.
int32_t decodeUtf8(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int extra;
  int32_t cp;
  // The smallest code point that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
  // rejected as overlong.
  int32_t min;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    ++i;
    return -1;
  }
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the rest is read afresh: E2 82 41 becomes two U+FFFD
      // and then "A".
      ++i;
      return -1;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return -1;
  }
  i += extra + 1;
  return cp;
}

}  // namespace

String fromUtf8(std::string_view utf8) {
  String out;
  // No UTF-8 sequence yields more units than it has bytes, so this one reservation is enough.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int32_t cp = decodeUtf8(utf8, i);
    if (cp < 0) {
      out.push_back(0xFFFD);
    } else if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string toUtf8(StringView utf16) {
  // A block at a time through a small buffer, so a large text's result is never overallocated.
  constexpr size_t Block = 4096;
  char buffer[3 * Block];  // three bytes at most per unit
  std::string out;
  out.reserve(utf16.size());
  for (size_t at = 0; at < utf16.size();) {
    // Text remains after a block only when the block is full, so giving back a lead surrogate
    // still leaves 4095 units and the loop advances.
    size_t count = std::min(Block, utf16.size() - at);
    // A pair is never split between blocks.
    if (at + count < utf16.size() && utf16[at + count - 1] >= 0xD800 && utf16[at + count - 1] <= 0xDBFF) --count;
    out.append(buffer, platform::encodeUtf8(utf16.data() + at, utf16.data() + at + count, buffer));
    at += count;
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
    } else if (decodeUtf8(bytes, i) < 0) {
      return false;
    }
  }
  return true;
}

}  // namespace qv
