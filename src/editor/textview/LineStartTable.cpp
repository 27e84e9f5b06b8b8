/*
 * Scans a text once for the positions where its lines start, then answers lookups by binary search
 * in that ascending list.
 */
#include "editor/textview/LineStartTable.h"

#include <algorithm>

namespace qv::editor {

namespace {

bool isLineTerminator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029; }

}  // namespace

LineStartTable::LineStartTable(StringView text) {
  if (text.empty()) return;
  starts_.push_back(0);
  const size_t size = text.size();
  for (size_t i = 0; i < size; ++i) {
    if (!isLineTerminator(text[i])) continue;
    // A carriage return with its line feed is one break: "a\r\nb" gives starts 0 and 3.
    if (text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n') ++i;
    // A break at the very end opens no further line, so "a\n" has the single start 0.
    if (i + 1 < size) starts_.push_back(static_cast<int64_t>(i + 1));
  }
}

int64_t LineStartTable::lineIndexForCharacterIndex(int64_t index) const {
  const size_t line = firstLineStartingAtOrAfter(index);
  // Only an exact line start matches; an index inside a line gives NotFound.
  if (line == starts_.size() || starts_[line] != index) return NotFound;
  return static_cast<int64_t>(line);
}

size_t LineStartTable::firstLineStartingAtOrAfter(int64_t index) const {
  // Gives the number of lines when index lies beyond the last start, so callers must check before
  // using it as a position.
  return static_cast<size_t>(std::lower_bound(starts_.begin(), starts_.end(), index) - starts_.begin());
}

}  // namespace qv::editor
