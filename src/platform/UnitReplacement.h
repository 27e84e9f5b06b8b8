// UnitReplacement is replace-all for a find whose every occurrence is one given unit ("\n", "\t",
// U+2026), or a whole run of one unit (" {2,}"), in a text of one attribute run: one pass over the
// units, in place, however many occurrences there are.
//
// What it gives is what a search from the start gives: occurrences in text order, not overlapping.
// For one unit that is also what a search from the end gives, which lets a growing rewrite walk
// from the back (see AttributedStringBuilder::overSourceFromBack).
//
// Cost: a replacement of one unit for one unit is written where the occurrence lies. Another
// replacement no longer than its occurrence is written forwards over the text, each unit moved
// once. A longer one first counts the unit (one vector scan), grows the text's buffer to the
// result's length and writes from the end, each unit moved once; when the buffer's capacity is
// short, the result is built forwards into a buffer of its own instead. No memory per occurrence.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/String.h"

namespace qv {

class AttributedString;

namespace platform {
class StringSearch;
}

class UnitReplacement {
 public:
  // Every `unit`; when `search` is given, only those it accepts as an occurrence of its key, which
  // must be that unit (see StringSearch::acceptsOccurrenceEndingAt). REQUIRES: `search` outlives
  // this object.
  static UnitReplacement eachUnit(char16_t unit, const platform::StringSearch* search = nullptr);
  // Every whole run of `unit` of at least `minimum` units (at least 1).
  static UnitReplacement wholeRuns(char16_t unit, int64_t minimum);

  // Whether replaceAll takes `replacement`: a run is never replaced by something longer than its
  // shortest form, so that its rewrite never grows.
  bool takes(StringView replacement) const;

  // Replaces every occurrence in `text` by `replacement`. Answers the last occurrence replaced, in
  // the text as it was, or NotFoundRange when there is none (the text then stays as it is).
  // REQUIRES: text.hasUniformAttributes(), takes(replacement).
  Range replaceAll(AttributedString& text, StringView replacement) const;

 private:
  UnitReplacement(char16_t unit, int64_t minimumRun, const platform::StringSearch* search)
      : unit_(unit), minimumRun_(minimumRun), search_(search) {}

  // The first occurrence in [from, text's end), or NotFoundRange.
  Range next(StringView text, int64_t from) const;
  bool accepts(StringView text, int64_t position) const {
    // Only a unit that can start no segment of its own can make the unit before no occurrence.
    const auto after = static_cast<size_t>(position + 1);
    return search_ == nullptr || after >= text.size() || text[after] < 0x300 || acceptedBySearch(text, position);
  }
  bool acceptedBySearch(StringView text, int64_t position) const;
  // nullopt when the text's buffer lacks the room.
  std::optional<Range> growFromBack(AttributedString& text, StringView replacement, int64_t resultLength) const;
  Range overwrite(AttributedString& text, char16_t replacement) const;
  Range rewriteForwards(AttributedString& text, StringView replacement, int64_t resultLength) const;

  char16_t unit_;
  int64_t minimumRun_;  // 0: each unit is an occurrence; else whole runs of at least that many
  const platform::StringSearch* search_;
};

}  // namespace qv
