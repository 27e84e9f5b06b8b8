// PictureFormat tells the picture formats that documents embed (PNG, JPEG, GIF) by their first
// bytes, and their size in pixels from their headers, without decoding them.
//
// The bytes are outside data: every function reads only within them. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Size.h"

namespace qv::platform {

struct Pixels {
  uint32_t width;
  uint32_t height;
};

bool isPng(const std::vector<uint8_t>& bytes);
bool isJpeg(const std::vector<uint8_t>& bytes);
bool isGif(const std::vector<uint8_t>& bytes);

// A PNG's size from its header chunk, a JPEG's from its first start-of-frame segment, a GIF's from
// its screen descriptor; nothing for other bytes or a size of 0 or of 2^24 pixels and more.
std::optional<Pixels> picturePixels(const std::vector<uint8_t>& bytes);

// The size a picture of `pixels` shows at by default, in points: 96 pixels an inch, as writers take it.
Size pointsOf(Pixels pixels);

// The file extension ("png", "jpeg", "gif") of the picture's format; empty for other bytes.
std::string_view pictureExtension(const std::vector<uint8_t>& bytes);

}  // namespace qv::platform
