// The framing of the command channel: every message is its length as four bytes, most significant
// first, then that many bytes of the message (a CommandEvent's property list). A connection carries
// one request and then its one reply.
//
// A frame may hold at most MaxCommandFrameSize bytes, room for a large pasteboard. A reader learns
// the size from the first four bytes and refuses a larger frame at once, before any of its body is
// kept, so a peer that declares a huge message never makes us hold it. Room for the body is taken
// once, at its declared size, so a frame never holds more than that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

inline constexpr uint32_t MaxCommandFrameSize = 64u * 1024 * 1024;

// The frame of `body`. REQUIRES: body.size() <= MaxCommandFrameSize.
std::string commandFrame(std::string_view body);

// Collects one frame from bytes as they arrive, in pieces of any size.
class CommandFrameReader {
 public:
  enum class State { Reading, Complete, TooLarge };

  // Takes bytes from the front of `bytes` and answers how many it took: all of them while the
  // frame is incomplete, only those up to its end once it completes, none once it is Complete or
  // TooLarge. Cost: linear in the bytes taken.
  size_t consume(std::string_view bytes);

  State state() const { return state_; }
  // The body's declared size, once the four bytes of the length are in; none before.
  std::optional<size_t> declaredSize() const {
    return headerLength_ == 4 ? std::optional(bodySize_) : std::nullopt;
  }
  // The frame's body. REQUIRES: state() == Complete.
  std::string_view body() const { return body_; }
  // The body, moved out. REQUIRES: state() == Complete.
  std::string takeBody() { return std::move(body_); }

 private:
  State state_ = State::Reading;
  unsigned char header_[4] = {};
  size_t headerLength_ = 0;
  size_t bodySize_ = 0;
  std::string body_;
};

}  // namespace qv
