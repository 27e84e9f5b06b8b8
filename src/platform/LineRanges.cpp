/*
 * Both functions share one scan, which clips the range, walks back to just after the previous
 * terminator and forward past the next one; they differ in whether U+2028 stops it.
 */
#include "platform/LineRanges.h"

#include <algorithm>

namespace qv::platform {

namespace {

bool endsParagraph(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u0085' || c == u'\u2029'; }
bool endsLine(char16_t c) { return endsParagraph(c) || c == u'\u2028'; }

template <typename Terminator>
Range unitRange(StringView text, Range range, Terminator isTerminator) {
  const auto size = static_cast<int64_t>(text.size());
  const int64_t begin = std::clamp<int64_t>(range.location, 0, size);
  const int64_t last = std::clamp<int64_t>(begin + std::max<int64_t>(range.length, 0), begin, size);
  const auto insideCrLf = [&](int64_t i) { return i > 0 && i < size && text[i] == u'\n' && text[i - 1] == u'\r'; };
  // The LF of a CR LF belongs to the unit the CR ends.
  const int64_t anchor = insideCrLf(begin) ? begin - 1 : begin;
  int64_t start = anchor;
  while (start > 0 && !isTerminator(text[start - 1])) --start;
  // A range is judged by its last character, not by the position after it: in "ab\ncd", {0, 3}
  // stops at the "\n" and stays {0, 3}, where starting from 3 would take in "cd" as well.
  int64_t end = last > begin ? last - 1 : anchor;
  while (end < size && !isTerminator(text[end])) ++end;
  if (end < size) end += text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n' ? 2 : 1;
  return Range{start, end - start};
}

}  // namespace

Range lineRangeForRange(StringView text, Range range) { return unitRange(text, range, endsLine); }
Range paragraphRangeForRange(StringView text, Range range) { return unitRange(text, range, endsParagraph); }

}  // namespace qv::platform
