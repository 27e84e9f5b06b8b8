#include "actions/LineSortAction.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/QV9ParamKey.h"
#include "helpers/KQAttributedStringUtil.h"

namespace qv {
namespace {

// A line in the sort: the first 16 bytes of its collation key as two big-endian numbers (zeros after
// a shorter key), so that most comparisons are two integer comparisons; lines whose first bytes tie
// are compared in full by the collation, which orders texts as their keys do.
struct SortEntry {
  uint64_t high = 0;
  uint64_t low = 0;
  size_t line = 0;
  uint32_t keyLength = 0;  // the key's length, or PrefixBytes + 1 for any longer key
};

constexpr uint32_t PrefixBytes = 16;

SortEntry entryFor(const std::string& key, size_t line) {
  SortEntry entry{.line = line,
                  .keyLength = static_cast<uint32_t>(std::min<size_t>(key.size(), PrefixBytes + 1))};
  for (size_t i = 0; i < PrefixBytes; ++i) {
    const uint64_t byte = i < key.size() ? static_cast<unsigned char>(key[i]) : 0;
    uint64_t& half = i < 8 ? entry.high : entry.low;
    half = (half << 8) | byte;
  }
  return entry;
}

}  // namespace

std::shared_ptr<LineSortAction> LineSortAction::actionSortReversed(bool reversed) {
  return std::make_shared<LineSortAction>(Parameters{{String(QV9ParamKey::reversed), Value(reversed)}});
}

void LineSortAction::performAction(AttributedString& text) {
  std::vector<Range> lines = kq_lineRanges(text);
  sortLines(text, lines, QVSortOptions(params()));
  text = kq_attributedStringByJoiningLines(text, lines);
}

void LineSortAction::sortLines(const AttributedString& text, std::vector<Range>& lines,
                               const QVSortOptions& options) {
  const StringView characters = text.string();
  std::vector<String> rewritten;  // the texts compared, when the options change the lines
  if (options.rewritesLines()) {
    rewritten.reserve(lines.size());
    for (Range line : lines) {
      rewritten.push_back(options.sortKey(
          characters.substr(static_cast<size_t>(line.location), static_cast<size_t>(line.length))));
    }
  }
  auto comparedText = [&](size_t index) -> StringView {
    if (!rewritten.empty()) return rewritten[index];
    return characters.substr(static_cast<size_t>(lines[index].location), static_cast<size_t>(lines[index].length));
  };

  const platform::Collation collation = options.collation();
  std::vector<SortEntry> entries;
  entries.reserve(lines.size());
  std::string key;
  for (size_t index = 0; index < lines.size(); ++index) {
    collation.sortKey(comparedText(index), key);
    entries.push_back(entryFor(key, index));
  }

  // Negative, 0 or positive as a's key orders before, with or after b's.
  auto compareKeys = [&](const SortEntry& a, const SortEntry& b) -> int {
    if (a.high != b.high) return a.high < b.high ? -1 : 1;
    if (a.low != b.low) return a.low < b.low ? -1 : 1;
    if (a.keyLength <= PrefixBytes && b.keyLength <= PrefixBytes) {
      return a.keyLength == b.keyLength ? 0 : (a.keyLength < b.keyLength ? -1 : 1);
    }
    // Repeated lines are the common tie; equal texts need no collation.
    const StringView first = comparedText(a.line);
    const StringView second = comparedText(b.line);
    return first == second ? 0 : collation.compare(first, second);
  };
  // Equal lines keep their order, whichever the direction.
  const bool reversed = options.reverseSort();
  std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
    const int order = compareKeys(a, b);
    if (order != 0) return reversed ? order > 0 : order < 0;
    return a.line < b.line;
  });

  std::vector<Range> sorted;
  sorted.reserve(lines.size());
  for (const SortEntry& entry : entries) sorted.push_back(lines[entry.line]);
  lines = std::move(sorted);
}

}  // namespace qv
