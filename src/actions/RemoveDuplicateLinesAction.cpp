#include "actions/RemoveDuplicateLinesAction.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "helpers/KQAttributedStringUtil.h"
#include "platform/CaseMapping.h"

namespace qv {
namespace {

// The distinct texts seen so far, as views of texts that outlive the set: open addressing with a
// slot of 16 bytes per text, so a lookup usually touches one slot and compares characters only
// when the hashes agree.
class SeenTexts {
 public:
  // Room for `count` texts without growing.
  explicit SeenTexts(size_t count) {
    size_t capacity = 16;
    while (capacity < count + count / 3) capacity *= 2;
    slots_.resize(capacity);
  }

  // True when `text` (not empty) was not in the set; it is then.
  bool insert(StringView text) {
    if (4 * (size_ + 1) > 3 * slots_.size()) grow();
    const uint64_t hash = std::hash<StringView>{}(text);
    Slot* slot = find(text, hash);
    if (slot->data != nullptr) return false;
    *slot = {text.data(), static_cast<uint32_t>(text.size()), static_cast<uint32_t>(hash >> 32)};
    ++size_;
    return true;
  }

 private:
  struct Slot {
    const char16_t* data = nullptr;
    uint32_t length = 0;
    uint32_t tag = 0;  // the high half of the hash
  };

  // The slot that holds `text`, or the empty one where it belongs.
  Slot* find(StringView text, uint64_t hash) {
    const size_t mask = slots_.size() - 1;
    const auto tag = static_cast<uint32_t>(hash >> 32);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.data == nullptr) return &slot;
      if (slot.tag == tag && slot.length == text.size() && StringView(slot.data, slot.length) == text) return &slot;
    }
  }

  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.data == nullptr) continue;
      const StringView text(slot.data, slot.length);
      *find(text, std::hash<StringView>{}(text)) = slot;
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace

void RemoveDuplicateLinesAction::performAction(AttributedString& text) {
  const String& characters = text.string();
  std::vector<Range> lines = kq_lineRanges(text);
  // Lines are compared as views of the text; only a line that is not in NFC already gets a copy.
  std::deque<String> canonicalCopies;  // a deque never moves what it holds, so views stay valid
  size_t kept = 0;  // the kept lines move to the front of `lines`
  {
    SeenTexts seen(lines.size());
    for (const Range line : lines) {
      if (line.length > 0) {
        StringView canonical = StringView(characters).substr(static_cast<size_t>(line.location),
                                                             static_cast<size_t>(line.length));
        if (!platform::isNormalized(canonical, platform::NormalizationForm::NFC)) {
          canonical = canonicalCopies.emplace_back(platform::normalized(canonical, platform::NormalizationForm::NFC));
        }
        if (!seen.insert(canonical)) continue;
      }
      lines[kept++] = line;
    }
  }
  lines.resize(kept);
  canonicalCopies.clear();
  text = kq_joiningRanges(text, lines, u"\n");
}

}  // namespace qv
