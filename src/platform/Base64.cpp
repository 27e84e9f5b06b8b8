/*
 * Encoding packs three bytes into a 24-bit group and cuts it into four 6-bit indexes into the
 * alphabet; decoding rebuilds each group from four characters through sextetOf and gives up at the
 * first -1.
 */
#include "platform/Base64.h"

namespace qv::platform {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string base64Encoded(const Data& bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= bytes[i + 2];
    text.push_back(Alphabet[(group >> 18) & 63]);
    text.push_back(Alphabet[(group >> 12) & 63]);
    text.push_back(i + 1 < bytes.size() ? Alphabet[(group >> 6) & 63] : '=');
    text.push_back(i + 2 < bytes.size() ? Alphabet[group & 63] : '=');
  }
  return text;
}

std::optional<Data> base64Decoded(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  // A non-empty text has at least four characters here, so size() - 2 stays in range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  Data bytes;
  bytes.reserve(text.size() / 4 * 3);
  uint32_t group = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Trailing padding counts as zero bits; an "=" further forward reaches sextetOf and is
    // refused.
    int sextet = i >= text.size() - padding ? 0 : sextetOf(text[i]);
    if (sextet < 0) return std::nullopt;
    group = (group << 6) | static_cast<uint32_t>(sextet);
    if (i % 4 == 3) {
      bytes.push_back(static_cast<uint8_t>(group >> 16));
      bytes.push_back(static_cast<uint8_t>(group >> 8));
      bytes.push_back(static_cast<uint8_t>(group));
      group = 0;
    }
  }
  // A padded group also pushed three bytes: "TQ==" gives 4D 00 00, and dropping two leaves 4D.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace qv::platform
