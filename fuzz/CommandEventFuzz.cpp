// The command channel's request decoding: the bytes as a frame and, separately, as a frame's body.
// Never crashes; a decoded event encodes and decodes again to an equal one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "client/CommandEvent.h"
#include "client/CommandFrame.h"

namespace {

void decode(std::string_view body) {
  qv::Result<qv::CommandEvent> event = qv::CommandEvent::fromPropertyList(body);
  if (!event) return;
  qv::Result<qv::CommandEvent> again = qv::CommandEvent::fromPropertyList(event->propertyList());
  if (!again || again->propertyList() != event->propertyList()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qv::CommandFrameReader frame;
  // In two pieces, as a socket may deliver it.
  const size_t taken = frame.consume(bytes.substr(0, size / 2));
  if (taken == size / 2) frame.consume(bytes.substr(size / 2));
  if (frame.state() == qv::CommandFrameReader::State::Complete) decode(frame.body());
  decode(bytes);
  return 0;
}
