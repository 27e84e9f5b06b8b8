#include "platform/UnitReplacement.h"

#include <algorithm>
#include <optional>

#include "platform/AttributedString.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/StringSearch.h"
#include "platform/UnitScan.h"

namespace qv {

UnitReplacement UnitReplacement::eachUnit(char16_t unit, const platform::StringSearch* search) {
  return UnitReplacement(unit, 0, search);
}

UnitReplacement UnitReplacement::wholeRuns(char16_t unit, int64_t minimum) {
  return UnitReplacement(unit, std::max<int64_t>(minimum, 1), nullptr);
}

bool UnitReplacement::takes(StringView replacement) const {
  return minimumRun_ == 0 || static_cast<int64_t>(replacement.size()) <= minimumRun_;
}

bool UnitReplacement::acceptedBySearch(StringView text, int64_t position) const {
  return search_->acceptsOccurrenceEndingAt(text, position + 1);
}

Range UnitReplacement::next(StringView text, int64_t from) const {
  const char16_t* const begin = text.data();
  const char16_t* const end = begin + text.size();
  for (const char16_t* at = begin + from; at < end;) {
    if (minimumRun_ == 0) {
      at = platform::findUnit(at, end, unit_);
      if (at == end) break;
      if (accepts(text, at - begin)) return {at - begin, 1};
      ++at;
      continue;
    }
    // A run of two or more starts at the first pair of its units: the unit before it is none.
    const char16_t* run = minimumRun_ >= 2 ? platform::findPair(at, end, unit_, unit_) : platform::findUnit(at, end, unit_);
    if (run == end) break;
    at = run + 1;
    while (at < end && *at == unit_) ++at;
    if (at - run >= minimumRun_) return {run - begin, at - run};
  }
  return NotFoundRange;
}

Range UnitReplacement::replaceAll(AttributedString& text, StringView replacement) const {
  const auto replacementLength = static_cast<int64_t>(replacement.size());
  if (minimumRun_ == 0 && replacementLength == 1) return overwrite(text, replacement[0]);
  if (minimumRun_ != 0 || replacementLength == 0) return rewriteForwards(text, replacement, text.length());
  // Growing: the count of the unit bounds the result's length (a unit a mark follows is counted
  // but no occurrence).
  const String& units = text.string();
  const int64_t count = platform::countUnit(units.data(), units.data() + units.size(), unit_);
  if (count == 0) return NotFoundRange;
  const int64_t resultLength = text.length() + count * (replacementLength - 1);
  if (const std::optional<Range> last = growFromBack(text, replacement, resultLength)) return *last;
  return rewriteForwards(text, replacement, resultLength);
}

// Every unit keeps its place and, the text having one run, its attributes.
Range UnitReplacement::overwrite(AttributedString& text, char16_t replacement) const {
  Range last = NotFoundRange;
  text.rewriteCharacters([&](char16_t* begin, char16_t* end) {
    const StringView units(begin, static_cast<size_t>(end - begin));
    // The search has read past an occurrence before it is written over.
    for (Range match = next(units, 0); match.found(); match = next(units, match.end())) {
      begin[match.location] = replacement;
      last = match;
    }
  });
  return last;
}

// Walks the occurrences last to first, which for one unit are those a forward search finds.
std::optional<Range> UnitReplacement::growFromBack(AttributedString& text, StringView replacement,
                                                  int64_t resultLength) const {
  std::optional<AttributedStringBuilder> result = AttributedStringBuilder::overSourceFromBack(text, resultLength);
  if (!result) return std::nullopt;
  const StringView source = result->sourceCharacters();
  const char16_t* const begin = source.data();
  Range last = NotFoundRange;
  for (const char16_t* to = begin + source.size();;) {
    const char16_t* at = platform::findLastUnit(begin, to, unit_);
    if (at == to) break;
    to = at;
    if (!accepts(source, at - begin)) continue;
    if (!last.found()) last = {at - begin, 1};
    result->prependReplacing({at - begin, 1}, replacement);
  }
  text = result->finish();
  return last;
}

Range UnitReplacement::rewriteForwards(AttributedString& text, StringView replacement, int64_t resultLength) const {
  // In place when the result never runs ahead of the units still to read; else into a buffer of
  // the result's length.
  const bool inPlace = resultLength <= text.length();
  Range match = next(text.string(), 0);
  if (!match.found()) return NotFoundRange;
  AttributedStringBuilder result =
      inPlace ? AttributedStringBuilder::overSource(text) : AttributedStringBuilder(text, resultLength);
  const StringView source = inPlace ? result.sourceCharacters() : StringView(text.string());
  Range last = match;
  int64_t copied = 0;
  for (; match.found(); match = next(source, copied)) {
    result.appendSourceUnits({copied, match.location - copied});
    result.appendUnits(replacement);
    copied = match.end();
    last = match;
  }
  result.appendSourceUnits({copied, static_cast<int64_t>(source.size()) - copied});
  text = result.finish();
  return last;
}

}  // namespace qv
