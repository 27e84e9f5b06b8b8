// Replacement templates and literal escapes: any template expands without crashing, with the
// captured groups a match could give.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "engine/ReplacementStringProcessor.h"
#include "helpers/LiteralCharacters.h"

namespace {

// Groups 0 to 11 hold texts of different lengths, so that one- and two-digit references both land.
class Groups final : public qv::ReplacementStringProcessorDelegate {
 public:
  int64_t captureMax() const override { return 11; }
  qv::StringView capturedValue(int64_t n) const override { return qv::StringView(u"0123456789ab").substr(0, n); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qv::String text = qv::fuzz::unitsOf(data, size);
  qv::kq_stringByProcessingLiteralCharacters(text);
  const Groups groups;
  qv::ReplacementStringProcessor(text, &groups).replacementWithSubstitutions();
  qv::ReplacementStringProcessor(text, nullptr).replacementWithSubstitutions();
  return 0;
}
