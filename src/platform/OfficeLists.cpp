/*
 * Recognises list items one paragraph at a time by comparing each marker with the one before it.
 * ListItems::next has markerOf cut the marker into prefix, core and suffix; readings then proposes
 * numbers for the core and keeps those that listNumber writes back the same way. The state is
 * previous_, which decides both how an ambiguous marker is read and whether it continues a list,
 * and lists_, which grows when it does not.
 */
#include "platform/OfficeLists.h"

#include <algorithm>

namespace qv::platform::office {
namespace {

// Counted for each side by itself: "((a))" passes, while three affix characters before or after
// the number make the paragraph plain text.
constexpr size_t kMaxAffixLength = 2;

bool isBullet(char16_t unit) {
  return std::u16string_view(u"\u2022\u25E6\u25AA\u25AB\u25A0\u25A1\u25CF\u25CB\u2013\u2043\u00B7-*").find(unit) !=
         std::u16string_view::npos;
}

bool isAffix(char16_t unit) { return std::u16string_view(u"()[].:").find(unit) != std::u16string_view::npos; }
bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
bool isLower(char16_t unit) { return unit >= u'a' && unit <= u'z'; }
bool isUpper(char16_t unit) { return unit >= u'A' && unit <= u'Z'; }

// The value of a roman numeral in lower case (listNumber checks that it is written the usual way).
int64_t romanValue(const std::string& numeral) {
  auto digit = [](char c) -> int64_t {
    switch (c) {
      case 'i': return 1;
      case 'v': return 5;
      case 'x': return 10;
      case 'l': return 50;
      case 'c': return 100;
      case 'd': return 500;
      case 'm': return 1000;
      default: return 0;
    }
  };
  int64_t value = 0;
  for (size_t i = 0; i < numeral.size(); ++i) {
    const int64_t here = digit(numeral[i]);
    if (here == 0) return 0;
    // A digit before a larger one is subtracted: "xiv" is 10 - 1 + 5 = 14. Odd spellings get a
    // value too, as "iix" gives 1 - 1 + 10 = 10, and are dropped when listNumber writes 10 as "x".
    value += i + 1 < numeral.size() && digit(numeral[i + 1]) > here ? -here : here;
  }
  return value;
}

// The ways `core` (digits, or letters of one case) can be read as a number, the likelier first.
std::vector<ListMarker> readings(const std::string& core) {
  std::vector<ListMarker> result;
  auto add = [&](NumberFormat format, int64_t number) {
    // Writing the number back must give the same text, so "03" is refused, as its 3 is written
    // "3". A number of 0 stands for "no reading".
    if (number > 0 && listNumber(number, format) == core) result.push_back({{}, format, {}, {}, number, 0});
  };
  if (std::all_of(core.begin(), core.end(), [](char c) { return isDigit(c); })) {
    // Ten digits or more become 0, which add refuses.
    add(NumberFormat::Decimal, core.size() <= 9 ? std::stoll(core) : 0);
    return result;
  }
  const bool upper = isUpper(core.front());
  std::string lower = core;
  for (char& c : lower) c = static_cast<char>(upper ? c - 'A' + 'a' : c);
  const NumberFormat letter = upper ? NumberFormat::UpperLetter : NumberFormat::LowerLetter;
  const NumberFormat roman = upper ? NumberFormat::UpperRoman : NumberFormat::LowerRoman;
  const bool repeated = std::all_of(lower.begin(), lower.end(), [&](char c) { return c == lower.front(); });
  // Letters repeat after z: "cc" is 1 * 26 + 3 = 29. Unlike letters, as in "ab", are no letter
  // number and give 0.
  const int64_t letterNumber = repeated ? static_cast<int64_t>(lower.size() - 1) * 26 + (lower.front() - 'a' + 1) : 0;
  // "i" more often starts a roman list than it is the ninth letter; other single letters are letters.
  if (lower != "i") add(letter, letterNumber);
  add(roman, romanValue(lower));
  if (lower == "i") add(letter, letterNumber);
  return result;
}

bool looksAlike(const ListMarker& a, const ListMarker& b) {
  return a.bullet == b.bullet && a.format == b.format && a.prefix == b.prefix && a.suffix == b.suffix;
}

// The marker `paragraph` starts with, read so that it continues `previous` where it can.
std::optional<ListMarker> markerOf(StringView paragraph, const std::optional<ListMarker>& previous) {
  // The search sees only the first units, so a tab further on, however ordinary the text before
  // it, makes no marker.
  const size_t tab = paragraph.substr(0, ListItems::kMaxMarkerLength).find(u'\t');
  if (tab == StringView::npos || tab == 0) return std::nullopt;
  const StringView marker = paragraph.substr(0, tab);
  if (marker.size() == 1 && isBullet(marker.front())) {
    ListMarker bullet;
    bullet.bullet = String(marker);
    bullet.length = static_cast<int64_t>(tab + 1);
    return bullet;
  }
  size_t begin = 0;
  size_t end = marker.size();
  while (begin < end && isAffix(marker[begin])) ++begin;
  while (end > begin && isAffix(marker[end - 1])) --end;
  // Refuses a marker with nothing between its affixes, with too many of them, or with none at all:
  // "12" and a tab stays text.
  if (begin == end || begin > kMaxAffixLength || marker.size() - end > kMaxAffixLength ||
      (begin == 0 && end == marker.size())) {
    return std::nullopt;
  }
  const StringView core = marker.substr(begin, end - begin);
  const bool digits = std::all_of(core.begin(), core.end(), isDigit);
  if (!digits && !std::all_of(core.begin(), core.end(), isLower) && !std::all_of(core.begin(), core.end(), isUpper)) {
    return std::nullopt;
  }
  std::vector<ListMarker> candidates = readings(toUtf8(core));
  if (candidates.empty()) return std::nullopt;
  for (ListMarker& candidate : candidates) {
    candidate.prefix = toUtf8(marker.substr(0, begin));
    candidate.suffix = toUtf8(marker.substr(end));
    candidate.length = static_cast<int64_t>(tab + 1);
  }
  // The reading that counts on wins over the likelier one: after "(h)", which is letter 8, "(i)"
  // is letter 9, though it would start a list as roman 1.
  for (const ListMarker& candidate : candidates) {
    if (previous && looksAlike(candidate, *previous) && candidate.number == previous->number + 1) return candidate;
  }
  return candidates.front();
}

}  // namespace

std::optional<ListItems::Item> ListItems::next(StringView paragraph) {
  std::optional<ListMarker> marker = markerOf(paragraph, previous_);
  if (!marker) {
    // A paragraph that is no item ends the list, so "3." after "2." and a plain paragraph starts a
    // new one.
    previous_.reset();
    return std::nullopt;
  }
  const bool continues = previous_ && looksAlike(*marker, *previous_) &&
                         (!marker->bullet.empty() || marker->number == previous_->number + 1);
  // Only the newest list can be continued, which is why the item's index below is the last one.
  if (!continues) lists_.push_back(*marker);
  previous_ = marker;
  return Item{lists_.size() - 1, marker->length};
}

}  // namespace qv::platform::office
