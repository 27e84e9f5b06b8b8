#include "engine/FindReplaceHandler.h"

#include <algorithm>
#include <optional>

#include "helpers/LiteralCharacters.h"
#include "helpers/StringUtilities.h"
#include "platform/AttributedString.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/StringSearch.h"
#include "platform/TextBreaks.h"
#include "platform/UnitReplacement.h"
#include "platform/UnitScan.h"

namespace qv {
namespace {

bool isKnownGranularity(int64_t granularity) {
  return granularity >= Granularity::Contains && granularity <= Granularity::MultiWord;
}

// How far around an occurrence its word test reads. The test only asks whether the word starts or
// ends where the occurrence does, so a word running further than this fails it on that side,
// however far it runs: a long run of letters costs no more than a short one.
constexpr int64_t kWordContext = 64;

// The units within kWordContext of `match`, as a range of a text of `length` units.
Range wordWindow(Range match, int64_t length) {
  const int64_t start = std::max<int64_t>(0, match.location - kWordContext);
  return {start, std::min(length, match.end() + kWordContext) - start};
}

using WordFinder = Range (*)(StringView text, Range match);

// The double-click word of the text system, at the match's first character (replace-all, codes 1-3).
Range editorWord(StringView text, Range match) { return platform::wordRangeAt(text, match.location); }
// The run of alphanumerics or blanks at the match's first character (find-all, codes 1-3).
Range runWord(StringView text, Range match) { return kq_doubleClickAtIndex(text, match.location); }

// Whether `match` passes the word test of `granularity`. `window` holds the units of wordWindow()
// from `windowStart`; `wordOf` finds the word in it. A window edge that cuts the text lies
// kWordContext units from the match, so a word reaching that edge never starts (ends) where the
// match does, and the cut needs no test of its own.
bool passesWordTest(int64_t granularity, Range match, StringView window, int64_t windowStart, WordFinder wordOf) {
  if (granularity == Granularity::Contains) return true;
  if (granularity == Granularity::MultiWord) wordOf = kq_multiWordMatchAtRange;
  const Range local{match.location - windowStart, match.length};
  const Range word = wordOf(window, local);
  const bool startsAtMatch = word.location == local.location;
  const bool endsAtMatch = word.end() == local.end();
  switch (granularity) {
    case Granularity::BeginsWith: return startsAtMatch;
    case Granularity::MatchesWord:
    case Granularity::MultiWord: return startsAtMatch && endsAtMatch;
    case Granularity::EndsWith: return endsAtMatch;
    default: return false;
  }
}

// The word test of replace-all, on the text as it is now (later occurrences already replaced).
bool passesReplaceAllWordTest(int64_t granularity, const AttributedString& text, Range match) {
  if (granularity == Granularity::Contains) return true;
  const Range window = wordWindow(match, text.length());
  return passesWordTest(granularity, match, text.substring(window), window.location, editorWord);
}

// True when two occurrences found by `search` can never overlap: no proper prefix of the key it
// compares is also a suffix of it.
bool occurrencesCannotOverlap(const platform::StringSearch& search) {
  const String& key = search.key();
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
// `forwards` is the forward search of the find string.
template <typename Visit>
void forEachOccurrence(StringView text, StringView find, bool ignoreCase,
                       const platform::StringSearch& forwards, Visit visit) {
  const Range whole{0, static_cast<int64_t>(text.size())};
  if (occurrencesCannotOverlap(forwards)) {
    // Then a forward scan, one pass over the text, finds the same occurrences.
    forwards.forEach(text, whole, [&](Range match) {
      visit(match);
      return true;
    });
    return;
  }
  std::vector<Range> found;
  const platform::StringSearch backwards(find, {.caseInsensitive = ignoreCase, .backwards = true});
  for (Range match = backwards.find(text, whole); match.found();
       match = backwards.find(text, {0, match.location})) {
    found.push_back(match);
  }
  std::for_each(found.rbegin(), found.rend(), visit);
}

template <typename Visit>
void forEachOccurrence(StringView text, StringView find, bool ignoreCase, Visit visit) {
  forEachOccurrence(text, find, ignoreCase, platform::StringSearch(find, {.caseInsensitive = ignoreCase}), visit);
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
                     : passesReplaceAllWordTest(granularity, text, whole)) {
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
    if (passesReplaceAllWordTest(granularity, text, *match)) {
      text.replaceCharacters(*match, replacement);
    }
  }
}

void FindReplaceHandler::replaceEveryOccurrence(AttributedString& text, StringView find,
                                                StringView replacement) const {
  const platform::StringSearch search(find, {.caseInsensitive = ignoreCase_});
  if (text.hasUniformAttributes() && find.size() == 1 && search.comparesUnits()) {
    UnitReplacement::eachUnit(find[0], &search).replaceAll(text, replacement);
    return;
  }
  if (text.hasUniformAttributes() && replacement.size() == find.size() && search.comparesUnits()) {
    // Every unit keeps its place and, the text having one run, its attributes: the replacements
    // are written over the occurrences where they lie, and no run changes. The search has read
    // past an occurrence before it is written over, or found them all first.
    text.rewriteCharacters([&](char16_t* begin, char16_t* end) {
      forEachOccurrence(StringView(begin, static_cast<size_t>(end - begin)), find, ignoreCase_, search,
                        [&](Range match) { std::copy(replacement.begin(), replacement.end(), begin + match.location); });
    });
    return;
  }
  // Every occurrence is accepted, so the last-to-first replacement equals one forward rebuild,
  // made as the search finds the occurrences, over the text itself: the search reads only after
  // the occurrence it reports, and the result never runs ahead of that by more than its headroom.
  const auto replacementLength = static_cast<int64_t>(replacement.size());
  int64_t headroom = 0;
  if (replacementLength > static_cast<int64_t>(find.size()) && search.comparesUnits() && find.size() == 1) {
    // Every occurrence is that one unit, so counting the unit bounds how far ahead the result runs
    // (a unit a mark follows is counted but no occurrence), in one pass with no call per unit.
    const String& characters = text.string();
    headroom = (replacementLength - 1) *
               platform::countUnit(characters.data(), characters.data() + characters.size(), find[0]);
    if (headroom == 0) return;
  } else if (replacementLength > static_cast<int64_t>(find.size())) {
    // Growing replacements: a count pass measures how far ahead the result runs at most.
    int64_t ahead = 0;
    bool found = false;
    forEachOccurrence(text.string(), find, ignoreCase_, search, [&](Range match) {
      ahead += replacementLength - match.length;
      headroom = std::max(headroom, ahead);
      found = true;
    });
    if (!found) return;
  }
  std::optional<AttributedStringBuilder> result;
  if (headroom > 0) result.emplace(AttributedStringBuilder::overSource(text, headroom));
  const StringView source = result ? result->sourceCharacters() : StringView(text.string());
  const int64_t capacityHint = text.length() + text.length() / 4 + replacementLength;
  int64_t copied = 0;
  forEachOccurrence(source, find, ignoreCase_, search, [&](Range match) {
    if (!result) result.emplace(AttributedStringBuilder::overSource(text));
    result->appendFromSource({copied, match.location - copied});
    // An occurrence may be shorter than the find string ("\u00e9" for "e" + U+0301).
    result->leaveSourceUnlessRoom(replacementLength, match.end(), capacityHint);
    result->appendWithSourceAttributes(replacement, match.location);
    copied = match.end();
  });
  if (!result) return;
  result->appendFromSource({copied, text.length() - copied});
  text = result->finish();
}

bool FindReplaceHandler::calcAllMatchesInString(StringView text) {
  allMatchesArray_.clear(1);
  const String find = kq_stringByProcessingLiteralCharacters(findString_);
  if (find.empty() || text.empty() || !isKnownGranularity(granularity_)) return false;
  const platform::StringSearch search(find, {.caseInsensitive = ignoreCase_, .literal = true});
  const int64_t length = static_cast<int64_t>(text.size());
  search.forEach(text, {0, length}, [&](Range match) {
    const Range window = wordWindow(match, length);
    const StringView windowText =
        text.substr(static_cast<size_t>(window.location), static_cast<size_t>(window.length));
    if (passesWordTest(granularity_, match, windowText, window.location, runWord)) {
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
