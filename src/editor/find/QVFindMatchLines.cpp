/*
 * Turns each match into a display line in a fixed sequence: find the surrounding line, fit the
 * underline into it, shorten a long lead, then mark leading white space. Both text edits move the
 * underline along, so it stays in units of the shown text rather than of the document.
 */
#include "editor/find/QVFindMatchLines.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace qv::editor {

namespace {

constexpr int64_t ContextBeforeMatch = 10;
constexpr int64_t LongestUnshortenedOffset = 40;

bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029; }

Range lineContentsAround(StringView text, Range match) {
  const auto length = static_cast<int64_t>(text.size());
  int64_t start = std::clamp<int64_t>(match.location, 0, length);
  while (start > 0 && !isLineBreak(text[static_cast<size_t>(start - 1)])) --start;
  // Starts at the last matched unit, so a match ending in a line break doesn't pull in the next
  // line: in "ab\ncd", match {1, 2} gives line {0, 2}. An empty match has no last unit and starts
  // at its location.
  int64_t end = std::clamp<int64_t>(match.length > 0 ? match.end() - 1 : match.location, start, length);
  while (end < length && !isLineBreak(text[static_cast<size_t>(end)])) ++end;
  return {start, end - start};
}

// Replaces the leading white space of `line` by U+2026 and a space, moving `underline` with the
// text. Like any replacement, the new characters take the underline of the first one replaced.
void markLeadingWhiteSpace(QVFindMatchLine& line) {
  int64_t blank = 0;
  while (blank < static_cast<int64_t>(line.text.size()) && u_isUWhiteSpace(line.text[static_cast<size_t>(blank)]))
    ++blank;
  if (blank == 0) return;
  constexpr StringView marker = u"\u2026 ";
  const auto markerLength = static_cast<int64_t>(marker.size());
  line.text.replace(0, static_cast<size_t>(blank), marker);
  Range& underline = line.underline;
  const int64_t end = underline.end();
  // With four blanks replaced by the two-unit marker, an underline {6, 2} moves to {4, 2}.
  if (underline.location >= blank) {
    underline.location += markerLength - blank;
  } else if (underline.location == 0 && underline.length > 0) {
    underline = {0, markerLength + std::max<int64_t>(0, end - blank)};
  } else {
    // The underline starts inside the blanks, so only its part after them survives: with four
    // blanks, {2, 4} becomes {2, 2}.
    const int64_t rest = std::max<int64_t>(0, end - blank);
    underline = {rest > 0 ? markerLength : 0, rest};
  }
}

}  // namespace

std::vector<QVFindMatchLine> calculateLinesForMatches(StringView text, const std::vector<Range>& matches) {
  std::vector<QVFindMatchLine> lines;
  lines.reserve(matches.size());
  for (const Range match : matches) {
    QVFindMatchLine line;
    line.lineRange = lineContentsAround(text, match);
    line.text.assign(text.substr(static_cast<size_t>(line.lineRange.location), static_cast<size_t>(line.lineRange.length)));
    const auto lineLength = static_cast<int64_t>(line.text.size());
    int64_t offset = match.location - line.lineRange.location;
    int64_t length = match.length;
    if (lineLength == 0) {
      length = 0;
    } else {
      // Shortens the match first and moves it left only at length 1. For the break after "ab",
      // offset 2 and length 1 become offset 1, the "b".
      while (offset + length > lineLength) {
        if (length >= 2) {
          --length;
        } else {
          offset = std::max<int64_t>(0, offset - 1);
        }
      }
    }
    line.underline = {offset, length};
    // At offset 41 the first 31 units give way to "...", so the match starts at 13; offset 40
    // stays whole.
    if (offset > LongestUnshortenedOffset) {
      line.text.replace(0, static_cast<size_t>(offset - ContextBeforeMatch), u"...");
      line.underline.location = ContextBeforeMatch + 3;
    }
    markLeadingWhiteSpace(line);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace qv::editor
