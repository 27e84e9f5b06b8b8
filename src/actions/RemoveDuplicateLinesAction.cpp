#include "actions/RemoveDuplicateLinesAction.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "helpers/KQAttributedStringUtil.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/CaseMapping.h"
#include "platform/UnitScan.h"

namespace qv {
namespace {

// The distinct texts added so far, in an open-addressing hash table (linear probing, at most half
// full) of 8-byte slots: a lookup touches one slot and, only when 32 bits of hash agree, one text.
// The texts are views; their owner keeps them alive. Holds fewer than 2^32 - 1 texts (a text's
// lines number fewer than 2^31).
class DistinctTexts {
 public:
  static uint32_t hashOf(StringView text) { return static_cast<uint32_t>(std::hash<StringView>{}(text)); }

  // Starts loading the slot where a lookup of `hash` begins, for an add a few texts later: the
  // table is far larger than the caches, and that load is most of an add's time.
  void prefetch(uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & mask_]);
  }

  // Adds `text`, whose hashOf is `hash`, unless an equal one is in already; answers whether it
  // was added.
  bool add(StringView text, uint32_t hash) {
    if ((texts_.size() + 1) * 2 > slots_.size()) grow();
    size_t position = hash & mask_;
    for (;; position = (position + 1) & mask_) {
      const Slot slot = slots_[position];
      if (slot.text == 0) break;
      if (slot.hash == hash && texts_[slot.text - 1] == text) return false;
    }
    texts_.push_back(text);
    slots_[position] = {hash, static_cast<uint32_t>(texts_.size())};
    return true;
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t text = 0;  // 1 + the index in texts_; 0 for an empty slot
  };

  void grow() {
    std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 1024));
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot slot : old) {
      if (slot.text == 0) continue;
      size_t position = slot.hash & mask_;
      while (slots_[position].text != 0) position = (position + 1) & mask_;
      slots_[position] = slot;
    }
  }

  std::vector<StringView> texts_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

// A line on its way to the set: its text in NFC, hashed (and its slot prefetched) a few lines ahead
// of its lookup. Lines are compared by their NFC form: most lines already are in it (an ASCII line
// always) and are seen in place; the others carry their form.
struct PendingLine {
  Range line;
  StringView canonical;
  String form;
  bool copied = false;
  uint32_t hash = 0;
};

void prepare(PendingLine& pending, StringView characters, Range line, const DistinctTexts& seen) {
  pending.line = line;
  if (line.length == 0) return;
  StringView canonical = characters.substr(static_cast<size_t>(line.location), static_cast<size_t>(line.length));
  const char16_t* const end = canonical.data() + canonical.size();
  pending.copied = platform::findNonAscii(canonical.data(), end) != end &&
                   !platform::isNormalized(canonical, platform::NormalizationForm::NFC);
  if (pending.copied) {
    pending.form = platform::normalized(canonical, platform::NormalizationForm::NFC);
    canonical = pending.form;
  }
  pending.canonical = canonical;
  pending.hash = DistinctTexts::hashOf(canonical);
  seen.prefetch(pending.hash);
}

// The lines of `text` to keep, in order. The set and the forms are gone before the result is
// built, so they never add to the peak memory.
std::vector<Range> keptLines(const AttributedString& text) {
  constexpr size_t Ahead = 8;
  std::vector<Range> lines = kq_lineRanges(text);
  const StringView characters = text.string();
  // The forms of the kept lines that are not in NFC, at addresses that stay put while it grows.
  std::deque<String> normalizedForms;
  DistinctTexts seen;
  PendingLine pending[Ahead];
  for (size_t index = 0; index < std::min(Ahead, lines.size()); ++index) {
    prepare(pending[index], characters, lines[index], seen);
  }
  size_t kept = 0;  // the kept lines move down over the dropped ones, in the same vector
  for (size_t index = 0; index < lines.size(); ++index) {
    PendingLine& line = pending[index % Ahead];
    bool keep = true;
    if (line.line.length > 0) {
      StringView canonical = line.canonical;
      if (line.copied) canonical = normalizedForms.emplace_back(std::move(line.form));
      keep = seen.add(canonical, line.hash);
      if (!keep && line.copied) normalizedForms.pop_back();
    }
    if (keep) lines[kept++] = line.line;  // at or before `index`: the lines still to come stay
    if (index + Ahead < lines.size()) prepare(line, characters, lines[index + Ahead], seen);
  }
  lines.resize(kept);
  return lines;
}

}  // namespace

void RemoveDuplicateLinesAction::performAction(AttributedString& text) {
  const std::vector<Range> kept = keptLines(text);
  // The kept lines are in text order and each is followed by a break in the text, so they move
  // down over it; only a last line without a break may leave no room for its "\n".
  AttributedStringBuilder builder = AttributedStringBuilder::overSource(text);
  for (size_t index = 0; index < kept.size(); ++index) {
    const Range line = kept[index];
    builder.appendCopy(text, line);
    const int64_t nextUnread = index + 1 < kept.size() ? kept[index + 1].location : text.length();
    builder.leaveSourceUnlessRoom(1, nextUnread, builder.length() + 1);
    builder.append(u"\n", {});
  }
  text = builder.finish();
}

}  // namespace qv
