/*
 * Tells how a character joins its neighbours within a grapheme cluster. Spans of common characters
 * are expanded during compilation into a two-level table, which graphemeJoining reads first;
 * characters outside the spans, and those above U+FFFF, are looked up in ICU.
 */
#include "platform/GraphemeJoining.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace qv::platform {
namespace {

struct Span {
  char32_t first;
  char32_t last;
  GraphemeJoining joining;
};

constexpr GraphemeJoining None = GraphemeJoining::None;
constexpr GraphemeJoining Extends = GraphemeJoining::ExtendsBefore;

// Sorted, not overlapping. A test checks every character here against ICU.
constexpr Span kSpans[] = {
    {0x0000, 0x02FF, None},     {0x0300, 0x036F, Extends},  {0x0370, 0x03FF, None},
    {0x1E00, 0x200B, None},     {0x200C, 0x200D, Extends},  {0x200E, 0x206F, None},
    {0x3000, 0x3029, None},     {0x302A, 0x302F, Extends},  {0x3030, 0x3098, None},
    {0x3099, 0x309A, Extends},  {0x309B, 0x30FF, None},     {0x4E00, 0x9FFF, None},
    {0xAC00, 0xD7A3, None},     {0xFF00, 0xFF9D, None},     {0xFF9E, 0xFF9F, Extends},
    {0xFFA0, 0xFFEF, None},
};

// The spans as two levels of the BMP: for each block of 256 characters, which of a few distinct
// blocks of answers it is; kAsk where the spans say nothing.
constexpr uint8_t kAsk = 3;
// Limits the distinct blocks, not the 256 block numbers: the blocks from 0x4E to 0x9F are all None
// and share one entry.
constexpr size_t kMaxBlocks = 16;

struct Table {
  std::array<uint8_t, 256> blockOf{};
  std::array<std::array<uint8_t, 256>, kMaxBlocks> blocks{};
};

constexpr Table makeTable() {
  Table table;
  size_t used = 0;
  for (size_t block = 0; block < 256; ++block) {
    std::array<uint8_t, 256> answers{};
    // What no span covers stays kAsk, which therefore must differ from the value of every
    // GraphemeJoining.
    answers.fill(kAsk);
    const auto blockFirst = static_cast<char32_t>(block << 8);
    for (const Span& span : kSpans) {
      // Clips the span to this block. One that lies outside ends up with first above last, as
      // 0x0400 and 0x036F for block 4, and the loop below does not run.
      const char32_t first = std::max(span.first, blockFirst);
      const char32_t last = std::min<char32_t>(span.last, blockFirst + 0xFF);
      for (char32_t code = first; code <= last; ++code) answers[code & 0xFF] = static_cast<uint8_t>(span.joining);
    }
    size_t index = 0;
    while (index < used && table.blocks[index] != answers) ++index;
    if (index == used) {
      // Reached during constant evaluation, this stops the build.
      if (used == kMaxBlocks) throw "more distinct blocks than kMaxBlocks";
      table.blocks[used++] = answers;
    }
    table.blockOf[block] = static_cast<uint8_t>(index);
  }
  return table;
}

constexpr Table kTable = makeTable();

// Spacing marks and the zero width joiner extend the cluster before them, like combining marks.
GraphemeJoining joiningByProperty(char32_t code) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(code), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_EXTEND:
    case U_GCB_ZWJ:
    case U_GCB_SPACING_MARK: return GraphemeJoining::ExtendsBefore;
    case U_GCB_PREPEND: return GraphemeJoining::PrependsAfter;
    default: return GraphemeJoining::None;
  }
}

}  // namespace

GraphemeJoining graphemeJoining(char32_t code) {
  if (code <= 0xFFFF) {
    // U+0301 reads entry 0x01 of block 3 and gets Extends; U+0915 lies in block 9, which has no
    // span, so ICU decides.
    const uint8_t answer = kTable.blocks[kTable.blockOf[code >> 8]][code & 0xFF];
    if (answer != kAsk) return static_cast<GraphemeJoining>(answer);
  }
  return joiningByProperty(code);
}

}  // namespace qv::platform
