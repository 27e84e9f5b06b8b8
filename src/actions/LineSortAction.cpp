#include "actions/LineSortAction.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/QV9ParamKey.h"
#include "helpers/KQAttributedStringUtil.h"

namespace qv {
namespace {

constexpr size_t PrefixWords = 3;
constexpr size_t PrefixBytes = PrefixWords * 8;

// A line in the sort: the first bytes of its collation key as big-endian numbers (zeros after a
// shorter key), so that most comparisons are a few integer comparisons; lines whose first bytes tie
// are compared in full by the collation.
struct SortEntry {
  std::array<uint64_t, PrefixWords> prefix = {};
  size_t line = 0;
  size_t keyLength = 0;  // the bytes of the key in the prefix; fewer than PrefixBytes: the whole key
};

SortEntry entryFor(const platform::Collation& collation, StringView text, size_t line) {
  uint8_t bytes[PrefixBytes] = {};
  SortEntry entry{.line = line, .keyLength = collation.sortKeyPrefix(text, bytes, PrefixBytes)};
  for (size_t i = 0; i < PrefixBytes; ++i) entry.prefix[i / 8] = (entry.prefix[i / 8] << 8) | bytes[i];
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
  const bool rewrites = options.rewritesLines();
  std::vector<String> rewritten;  // the texts compared, when the options change the lines
  if (rewrites) {
    rewritten.reserve(lines.size());
    for (Range line : lines) {
      rewritten.push_back(options.sortKey(
          characters.substr(static_cast<size_t>(line.location), static_cast<size_t>(line.length))));
    }
  }
  auto comparedText = [&](size_t index) -> StringView {
    if (rewrites) return rewritten[index];
    return characters.substr(static_cast<size_t>(lines[index].location), static_cast<size_t>(lines[index].length));
  };

  const platform::Collation collation = options.collation();
  std::vector<SortEntry> entries;
  entries.reserve(lines.size());
  for (size_t index = 0; index < lines.size(); ++index) {
    entries.push_back(entryFor(collation, comparedText(index), index));
  }

  // Negative, 0 or positive as a's key orders before, with or after b's.
  auto compareKeys = [&](const SortEntry& a, const SortEntry& b) -> int {
    for (size_t word = 0; word < PrefixWords; ++word) {
      if (a.prefix[word] != b.prefix[word]) return a.prefix[word] < b.prefix[word] ? -1 : 1;
    }
    if (a.keyLength < PrefixBytes && b.keyLength < PrefixBytes) {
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
