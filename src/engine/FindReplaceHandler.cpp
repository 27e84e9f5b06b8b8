#include "engine/FindReplaceHandler.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "helpers/LiteralCharacters.h"
#include "helpers/StringUtilities.h"
#include "platform/AttributedString.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/StringSearch.h"
#include "platform/TextBreaks.h"

namespace qv {
namespace {

bool isKnownGranularity(int64_t granularity) {
  return granularity >= Granularity::Contains && granularity <= Granularity::MultiWord;
}

// Whether `match` passes the word test of `granularity`, given the word of its first character (for
// MultiWord, the union of the words of its first and last characters).
bool accepts(int64_t granularity, Range match, Range word) {
  switch (granularity) {
    case Granularity::Contains: return true;
    case Granularity::BeginsWith: return match.location == word.location;
    case Granularity::MatchesWord:
    case Granularity::MultiWord: return match == word;
    case Granularity::EndsWith: return match.end() == word.end();
    default: return false;
  }
}

// The word of find-all: kq_doubleClickAtIndex words of the unchanged text.
Range findAllWord(StringView text, Range match, int64_t granularity) {
  return granularity == Granularity::MultiWord ? kq_multiWordMatchAtRange(text, match)
                                               : kq_doubleClickAtIndex(text, match.location);
}

// The word of replace-all in the text as it is now (later occurrences already replaced): the
// editor's double-click word for codes 1 to 3, kq_doubleClickAtIndex words for code 4. Read from a
// window around the match that grows until the word lies inside it, so a test never copies the
// whole text.
Range replaceAllWord(const AttributedString& text, Range match, int64_t granularity) {
  for (int64_t margin = 64;; margin *= 4) {
    const int64_t start = std::max<int64_t>(0, match.location - margin);
    const int64_t end = std::min(text.length(), match.end() + margin);
    const String window = text.substring({start, end - start});
    const Range local{match.location - start, match.length};
    const Range word = granularity == Granularity::MultiWord
                           ? kq_multiWordMatchAtRange(window, local)
                           : platform::wordRangeAt(window, local.location);
    const bool cutAtStart = word.location == 0 && start > 0;
    const bool cutAtEnd = word.end() == end - start && end < text.length();
    if (!cutAtStart && !cutAtEnd) return {word.location + start, word.length};
  }
}

// True when two occurrences of `find` can never overlap: it is ASCII (so it is compared as itself,
// lower-cased when case is ignored) and no proper prefix of it is also a suffix.
bool occurrencesCannotOverlap(StringView find, bool ignoreCase) {
  String key;
  for (char16_t unit : find) {
    if (unit >= 0x80) return false;
    key.push_back(ignoreCase && unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit);
  }
  // The longest border, by the prefix function of Knuth, Morris and Pratt.
  std::vector<size_t> border(key.size(), 0);
  for (size_t at = 1; at < key.size(); ++at) {
    size_t length = border[at - 1];
    while (length > 0 && key[at] != key[length]) length = border[length - 1];
    border[at] = key[at] == key[length] ? length + 1 : 0;
  }
  return key.empty() || border.back() == 0;
}

// Calls `visit` for every occurrence replace-all visits, in text order: the last one in the text,
// then the last one before it, and so on (the rightmost of overlapping occurrences wins).
void forEachOccurrence(StringView text, StringView find, bool ignoreCase,
                       const std::function<void(Range)>& visit) {
  const Range whole{0, static_cast<int64_t>(text.size())};
  if (occurrencesCannotOverlap(find, ignoreCase)) {
    // Then a forward scan, one pass over the text, finds the same occurrences.
    platform::StringSearch(find, {.caseInsensitive = ignoreCase}).forEach(text, whole, [&](Range match) {
      visit(match);
      return true;
    });
    return;
  }
  std::vector<Range> found;
  const platform::StringSearch search(find, {.caseInsensitive = ignoreCase, .backwards = true});
  for (Range match = search.find(text, whole); match.found(); match = search.find(text, {0, match.location})) {
    found.push_back(match);
  }
  std::for_each(found.rbegin(), found.rend(), visit);
}

}  // namespace

Range AllMatches::group(int64_t match, int64_t group) const {
  if (match < 0 || match >= count() || group < 0 || group >= groupsPerMatch_) return NotFoundRange;
  return ranges_[static_cast<size_t>(match * groupsPerMatch_ + group)];
}

void AllMatches::clear(int64_t groupsPerMatch) {
  ranges_.clear();
  groupsPerMatch_ = std::max<int64_t>(1, groupsPerMatch);
}

FindReplaceHandler::FindReplaceHandler(String find, String replace, bool ignoreCase, int64_t granularity)
    : ignoreCase_(ignoreCase),
      granularity_(granularity),
      findString_(std::move(find)),
      replaceString_(std::move(replace)) {}

void FindReplaceHandler::replaceAllText(String& text) {
  AttributedString attributed(std::move(text));
  replaceAll(attributed);
  text = attributed.string();
}

void FindReplaceHandler::replaceAllStandard(AttributedString& text) {
  const int64_t granularity = granularity_;
  if (!isKnownGranularity(granularity)) return;
  const String find = kq_stringByProcessingLiteralCharacters(findString_);
  const String replacement = kq_stringByProcessingLiteralCharacters(replaceString_);

  if (find.empty()) {
    // The whole text is the one occurrence. An empty text has no word, so only code 0 accepts it.
    const Range whole{0, text.length()};
    if (text.empty() ? granularity == Granularity::Contains
                     : accepts(granularity, whole, replaceAllWord(text, whole, granularity))) {
      text.replaceCharacters(whole, replacement);
    }
    return;
  }

  if (granularity == Granularity::Contains) {
    replaceEveryOccurrence(text, find, replacement);
    return;
  }

  // Word tests read text already replaced, so the text is edited from the end as the occurrences
  // are visited; edits never reach the part still to visit.
  std::vector<Range> found;
  forEachOccurrence(text.string(), find, ignoreCase_, [&](Range match) { found.push_back(match); });
  for (auto match = found.rbegin(); match != found.rend(); ++match) {
    if (accepts(granularity, *match, replaceAllWord(text, *match, granularity))) {
      text.replaceCharacters(*match, replacement);
    }
  }
}

void FindReplaceHandler::replaceEveryOccurrence(AttributedString& text, StringView find,
                                                StringView replacement) const {
  // Every occurrence is accepted, so the last-to-first replacement equals one forward rebuild,
  // made as the search finds the occurrences.
  const int64_t length = text.length();
  const int64_t findLength = static_cast<int64_t>(find.size());
  const int64_t growth = static_cast<int64_t>(replacement.size()) - findLength;
  // At most length / findLength occurrences; reserved space is only touched as the result grows,
  // so the bound is cut only to keep the reservation reasonable.
  const int64_t bound = length + std::max<int64_t>(0, growth) * (length / findLength);
  std::optional<AttributedStringBuilder> result;
  int64_t copied = 0;
  forEachOccurrence(text.string(), find, ignoreCase_, [&](Range match) {
    if (!result) result.emplace(std::min(bound, length + length / 4 + growth));
    result->appendCopy(text, {copied, match.location - copied});
    result->append(replacement, text.attributes(match.location));
    copied = match.end();
  });
  if (!result) return;
  result->appendCopy(text, {copied, length - copied});
  text = result->finish();
}

bool FindReplaceHandler::calcAllMatchesInString(StringView text) {
  allMatchesArray_.clear(1);
  const String find = kq_stringByProcessingLiteralCharacters(findString_);
  if (find.empty() || text.empty() || !isKnownGranularity(granularity_)) return false;
  const platform::StringSearch search(find, {.caseInsensitive = ignoreCase_, .literal = true});
  search.forEach(text, {0, static_cast<int64_t>(text.size())}, [&](Range match) {
    if (granularity_ == Granularity::Contains ||
        accepts(granularity_, match, findAllWord(text, match, granularity_))) {
      allMatchesArray_.append(&match);
    }
    return true;
  });
  return !allMatchesArray_.empty();
}

Range FindReplaceHandler::rangeOfMatchedStringAtIndex(int64_t index, int64_t capture) const {
  return allMatchesArray_.group(index, capture);
}

std::vector<Range> FindReplaceHandler::matchArrayForCapture(int64_t capture) const {
  std::vector<Range> ranges;
  if (capture < 0 || capture >= allMatchesArray_.groupsPerMatch()) return ranges;
  ranges.reserve(static_cast<size_t>(allMatchesArray_.count()));
  for (int64_t match = 0; match < allMatchesArray_.count(); ++match) {
    ranges.push_back(allMatchesArray_.group(match, capture));
  }
  return ranges;
}

}  // namespace qv
