/*
 * Recognises pictures by their leading bytes and finds their pixel size, at fixed offsets for PNG
 * and GIF and by walking the segments for JPEG. The least lengths that isPng and isGif demand also
 * cover the offsets picturePixels reads afterwards, so neither may be lowered alone.
 */
#include "platform/PictureFormat.h"

#include <algorithm>
#include <iterator>

namespace qv::platform {
namespace {

// The caller makes sure that `at + 3` is inside the bytes. Widening before the shift keeps a high
// first byte out of an int's sign bit.
uint32_t bigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

uint32_t bigEndian16(const std::vector<uint8_t>& bytes, size_t at) { return (uint32_t{bytes[at]} << 8) | bytes[at + 1]; }

uint32_t littleEndian16(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at + 1]} << 8) | bytes[at];
}

std::optional<Pixels> usable(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || width >= (1u << 24) || height >= (1u << 24)) return std::nullopt;
  return Pixels{width, height};
}

std::optional<Pixels> jpegPixels(const std::vector<uint8_t>& bytes) {
  // Starts after the two-byte start marker; each round needs four bytes, the marker and the
  // segment length.
  for (size_t at = 2; at + 4 <= bytes.size();) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // C4, C8 and CC lie in the range of the frame markers but start no frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // Length (2 bytes) and precision (1) follow the marker, then height at +5 and width at +7,
    // hence the swapped order.
    if (frame) return at + 9 <= bytes.size() ? usable(bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)) : std::nullopt;
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the image data starts without a frame
    // The length counts its own two bytes but not the marker: a length of 16 at offset 2 leads to
    // 20. Even a length of 0 moves forward, so the loop ends.
    at += 2 + bigEndian16(bytes, at + 2);
  }
  return std::nullopt;
}

}  // namespace

bool isPng(const std::vector<uint8_t>& bytes) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes are the signature (8), the chunk's length and type (8), and width and height (8).
  return bytes.size() >= 24 && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

bool isJpeg(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool isGif(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 10 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F' && bytes[3] == '8';
}

std::optional<Pixels> picturePixels(const std::vector<uint8_t>& bytes) {
  if (isPng(bytes)) return usable(bigEndian32(bytes, 16), bigEndian32(bytes, 20));
  if (isJpeg(bytes)) return jpegPixels(bytes);
  if (isGif(bytes)) return usable(littleEndian16(bytes, 6), littleEndian16(bytes, 8));
  return std::nullopt;
}

// 72 points over 96 pixels is 0.75, so 96 pixels give 72 points.
Size pointsOf(Pixels pixels) { return Size{pixels.width * 0.75, pixels.height * 0.75}; }

std::string_view pictureExtension(const std::vector<uint8_t>& bytes) {
  if (isPng(bytes)) return "png";
  if (isJpeg(bytes)) return "jpeg";
  if (isGif(bytes)) return "gif";
  return {};
}

}  // namespace qv::platform
