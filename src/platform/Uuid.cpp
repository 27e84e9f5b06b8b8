/*
 * Spells sixteen random bytes as upper-case hexadecimal text after stamping the version and
 * variant bits over part of two of them.
 */
#include "platform/Uuid.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <random>

namespace qv::platform {

namespace {

void fillRandom(std::array<uint8_t, 16>& bytes) {
  size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled == bytes.size()) return;
  // getrandom is missing or interrupted for good: fall back to the library's device.
  std::random_device device;
  // Every byte is drawn anew, including those getrandom had already filled.
  for (auto& byte : bytes) byte = static_cast<uint8_t>(device());
}

}  // namespace

String makeUuid() {
  std::array<uint8_t, 16> bytes;
  fillRandom(bytes);
  // Keeps the low four bits and sets the high four to 4: 0xAB becomes 0x4B, so the third group
  // starts with 4.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;
  bytes[8] = (bytes[8] & 0x3F) | 0x80;
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  String text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back(u'-');
    text.push_back(digits[bytes[i] >> 4]);
    text.push_back(digits[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace qv::platform
