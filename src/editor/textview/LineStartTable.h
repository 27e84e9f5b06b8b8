// LineStartTable holds the index at which each line of a text starts, ascending; entry 0 is line 1.
// A line ends at a line feed, a carriage return, both together, U+0085, U+2028 or U+2029 (a block
// separator of a QTextDocument is U+2029, so a document's raw text numbers as its string would).
// An empty text has no line, and a final terminator does not start a line of its own.
//
// Building costs one pass over the text; lookups are binary searches. Qt-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/String.h"

namespace qv::editor {

class LineStartTable {
 public:
  LineStartTable() = default;
  explicit LineStartTable(StringView text);

  size_t lineCount() const { return starts_.size(); }
  // REQUIRES: line < lineCount().
  int64_t lineStart(size_t line) const { return starts_[line]; }
  // The line that starts exactly at `index`; NotFound when no line starts there.
  int64_t lineIndexForCharacterIndex(int64_t index) const;
  // The first line that starts at or after `index`; lineCount() when there is none.
  size_t firstLineStartingAtOrAfter(int64_t index) const;

 private:
  std::vector<int64_t> starts_;
};

}  // namespace qv::editor
