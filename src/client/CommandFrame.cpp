/*
 * Builds frames and reads them back; the reader keeps its progress in its members between calls,
 * so a frame may be split anywhere, even inside its length.
 */
#include "client/CommandFrame.h"

#include <algorithm>

namespace qv {

std::string commandFrame(std::string_view body) {
  const auto size = static_cast<uint32_t>(body.size());
  std::string frame;
  frame.reserve(4 + body.size());
  // A body of 258 bytes gets the length bytes 0, 0, 1, 2.
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((size >> shift) & 0xFF));
  frame.append(body);
  return frame;
}

size_t CommandFrameReader::consume(std::string_view bytes) {
  if (state_ != State::Reading) return 0;
  size_t taken = 0;
  while (headerLength_ < 4 && taken < bytes.size()) {
    header_[headerLength_++] = static_cast<unsigned char>(bytes[taken++]);
    if (headerLength_ < 4) continue;
    bodySize_ = (uint32_t{header_[0]} << 24) | (uint32_t{header_[1]} << 16) | (uint32_t{header_[2]} << 8) | header_[3];
    if (bodySize_ > MaxCommandFrameSize) {
      state_ = State::TooLarge;
      return taken;
    }
    body_.reserve(bodySize_);
  }
  if (headerLength_ < 4) return taken;
  // Bytes beyond the frame stay with the caller. For an empty body this is zero, and the frame
  // completes with its fourth byte.
  const size_t piece = std::min(bodySize_ - body_.size(), bytes.size() - taken);
  body_.append(bytes.substr(taken, piece));
  taken += piece;
  if (body_.size() == bodySize_) state_ = State::Complete;
  return taken;
}

}  // namespace qv
