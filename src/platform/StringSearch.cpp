#include "platform/StringSearch.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <vector>

#include "platform/UnitScan.h"

namespace qv::platform {
namespace {

constexpr int64_t FirstPieceLength = 256;
constexpr int64_t MaxPieceLength = 1 << 16;

const UNormalizer2* decomposition() {
  UErrorCode status = U_ZERO_ERROR;
  static const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  return nfd;
}

// Runs an ICU mapping of `length` units at `in` into `out`, growing it once when ICU asks for more.
// On failure the input is kept as it is, so odd text degrades to an exact comparison, never a fault.
template <typename Mapping>
void mapInto(const UChar* in, int32_t length, String& out, Mapping map) {
  out.resize(static_cast<size_t>(length) * 3 + 4);
  UErrorCode status = U_ZERO_ERROR;
  int32_t produced = map(in, length, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.resize(static_cast<size_t>(produced));
    status = U_ZERO_ERROR;
    produced = map(in, length, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
  }
  if (U_FAILURE(status)) {
    out.assign(reinterpret_cast<const char16_t*>(in), static_cast<size_t>(length));
    return;
  }
  out.resize(static_cast<size_t>(produced));
}

// The text as the search compares it, in pieces made of whole segments. A segment is one character
// with its combining marks (one code point in literal mode); a match must begin and end at segment
// edges, so "e" never matches the first half of "e" + U+0301.
class Transformer {
 public:
  explicit Transformer(SearchOptions options) : options_(options), nfd_(decomposition()) {}

  bool foldsCase() const { return options_.caseInsensitive; }

  // The end of the segment that starts at `position`. REQUIRES: position < limit.
  int64_t segmentEnd(StringView text, int64_t position, int64_t limit) const {
    int64_t next = position;
    advance(text, next, limit);
    if (options_.literal) return next;
    while (next < limit && !startsSegment(text, next)) advance(text, next, limit);
    return next;
  }

  // Whether a segment can start at `position` (which lies inside the text).
  bool startsSegment(StringView text, int64_t position) const {
    char16_t unit = text[position];
    if (U16_IS_TRAIL(unit) && position > 0 && U16_IS_LEAD(text[position - 1])) return false;
    if (options_.literal || unit < 0x300) return true;
    UChar32 codePoint = unit;
    if (U16_IS_LEAD(unit) && position + 1 < static_cast<int64_t>(text.size()) && U16_IS_TRAIL(text[position + 1])) {
      codePoint = U16_GET_SUPPLEMENTARY(unit, text[position + 1]);
    }
    return nfd_ == nullptr || unorm2_hasBoundaryBefore(nfd_, codePoint);
  }

  // Appends the compared form of one segment.
  void append(const char16_t* units, int32_t length, String& out) {
    if (length == 1 && units[0] < 0x80) {
      char16_t unit = units[0];
      if (options_.caseInsensitive && unit >= u'A' && unit <= u'Z') unit += u'a' - u'A';
      out += unit;
      return;
    }
    const UChar* in = reinterpret_cast<const UChar*>(units);
    String* current = nullptr;
    if (!options_.literal) {
      decompose(in, length, first_);
      current = &first_;
    }
    if (options_.caseInsensitive) {
      const UChar* source = current ? reinterpret_cast<const UChar*>(current->data()) : in;
      int32_t sourceLength = current ? static_cast<int32_t>(current->size()) : length;
      mapInto(source, sourceLength, second_, [](const UChar* from, int32_t count, UChar* to, int32_t capacity, UErrorCode* status) {
        return u_strFoldCase(to, capacity, from, count, U_FOLD_CASE_DEFAULT, status);
      });
      current = &second_;
      if (!options_.literal) {
        // Folding can produce marks out of canonical order.
        decompose(reinterpret_cast<const UChar*>(second_.data()), static_cast<int32_t>(second_.size()), first_);
        current = &first_;
      }
    }
    StringView result = current ? StringView(*current) : StringView(units, static_cast<size_t>(length));
    if (!options_.diacriticInsensitive) {
      out += result;
      return;
    }
    for (size_t index = 0; index < result.size();) {
      size_t start = index;
      UChar32 codePoint;
      U16_NEXT(result.data(), index, result.size(), codePoint);
      if (u_charType(codePoint) != U_NON_SPACING_MARK) out.append(result.substr(start, index - start));
    }
  }

 private:
  static void advance(StringView text, int64_t& position, int64_t limit) {
    if (U16_IS_LEAD(text[position]) && position + 1 < limit && U16_IS_TRAIL(text[position + 1])) {
      position += 2;
    } else {
      position += 1;
    }
  }
  void decompose(const UChar* in, int32_t length, String& out) const {
    if (nfd_ == nullptr) {
      out.assign(reinterpret_cast<const char16_t*>(in), static_cast<size_t>(length));
      return;
    }
    mapInto(in, length, out, [this](const UChar* from, int32_t count, UChar* to, int32_t capacity, UErrorCode* status) {
      return unorm2_normalize(nfd_, from, count, to, capacity, status);
    });
  }

  SearchOptions options_;
  const UNormalizer2* nfd_;
  String first_, second_;  // scratch, reused for every segment
};

// A stretch [base, end) of the text in compared form. For each compared unit, the original segment
// it came from, as offsets from `base`.
struct Piece {
  int64_t base = 0;
  int64_t end = 0;
  String units;
  std::vector<int32_t> segmentStart;
  std::vector<int32_t> segmentEnd;

  int64_t size() const { return static_cast<int64_t>(units.size()); }
  bool startsSegment(int64_t unit) const {
    return unit == 0 || unit == size() || segmentStart[unit] != segmentStart[unit - 1];
  }
  Range original(int64_t unit, int64_t length) const {
    return {base + segmentStart[unit], segmentEnd[unit + length - 1] - segmentStart[unit]};
  }

  // Fills the piece with whole segments from `from` up to at least `until` (never past `limit`), and on
  // until it holds `minimumUnits` compared units or reaches `limit`.
  void fill(StringView text, int64_t from, int64_t until, int64_t limit, int64_t minimumUnits,
            Transformer& transformer) {
    base = end = from;
    units.clear();
    segmentStart.clear();
    segmentEnd.clear();
    const bool foldAscii = transformer.foldsCase();
    while (end < limit && (end < until || size() < minimumUnits)) {
      char16_t unit = text[end];
      if (unit < 0x80 && (end + 1 == limit || text[end + 1] < 0x300)) {
        // Plain ASCII, the common case: a segment of its own whatever the options.
        if (foldAscii && unit >= u'A' && unit <= u'Z') unit += u'a' - u'A';
        units += unit;
        segmentStart.push_back(static_cast<int32_t>(end - base));
        segmentEnd.push_back(static_cast<int32_t>(end + 1 - base));
        ++end;
        continue;
      }
      int64_t next = transformer.segmentEnd(text, end, limit);
      transformer.append(text.data() + end, static_cast<int32_t>(next - end), units);
      segmentStart.resize(units.size(), static_cast<int32_t>(end - base));
      segmentEnd.resize(units.size(), static_cast<int32_t>(next - base));
      end = next;
    }
  }
};

// Boyer-Moore-Horspool over UTF-16 with shifts keyed by a unit's low byte: units that share a low byte
// share the smaller shift, which stays safe.
void buildShifts(StringView key, std::array<uint32_t, 256>& forward, std::array<uint32_t, 256>& backward) {
  const auto length = static_cast<uint32_t>(key.size());
  forward.fill(length);
  backward.fill(length);
  for (uint32_t index = 0; index + 1 < length; ++index) forward[key[index] & 0xff] = length - 1 - index;
  for (uint32_t index = length - 1; index >= 1; --index) backward[key[index] & 0xff] = index;
}

// Calls `candidate(i)` for every i in [from, to - m] where key occurs, rising; stops when it answers
// a position to go on from that is past the end, or NotFound.
template <typename Candidate>
void scanForward(const char16_t* hay, int64_t from, int64_t to, StringView key,
                 const std::array<uint32_t, 256>& shift, Candidate candidate) {
  const int64_t length = static_cast<int64_t>(key.size());
  const char16_t last = key[length - 1];
  int64_t index = from;
  if (length == 1) {
    // One unit: a plain scan, several units at a time, beats any shift table.
    while (index < to) {
      index = findUnit(hay + index, hay + to, last) - hay;
      if (index == to) return;
      const int64_t next = candidate(index);
      if (next == NotFound) return;
      index = std::max(next, index + 1);
    }
    return;
  }
  while (index + length <= to) {
    char16_t unit = hay[index + length - 1];
    if (unit == last && std::equal(key.begin(), key.end() - 1, hay + index)) {
      int64_t next = candidate(index);
      if (next == NotFound) return;
      if (next > index) {
        index = next;
        continue;
      }
    }
    index += shift[unit & 0xff];
  }
}

template <typename Candidate>
void scanBackward(const char16_t* hay, int64_t from, int64_t to, StringView key,
                  const std::array<uint32_t, 256>& shift, Candidate candidate) {
  const int64_t length = static_cast<int64_t>(key.size());
  const char16_t first = key[0];
  int64_t index = to - length;
  while (index >= from) {
    char16_t unit = hay[index];
    if (unit == first && std::equal(key.begin() + 1, key.end(), hay + index + 1)) {
      if (!candidate(index)) return;
    }
    index -= shift[unit & 0xff];
  }
}

// In canonical mode an ASCII match of an ASCII needle is a match exactly when no combining mark
// follows it: ASCII letters are starters, and only these ASCII characters are the decomposition of
// another character (U+212A KELVIN SIGN, U+037E GREEK QUESTION MARK, U+1FEF GREEK VARIA).
bool matchesByUnits(StringView needle, SearchOptions options) {
  if (options.literal || options.caseInsensitive || options.diacriticInsensitive) return false;
  return std::all_of(needle.begin(), needle.end(),
                     [](char16_t unit) { return unit < 0x80 && unit != u'K' && unit != u';' && unit != u'`'; });
}

bool endsSegment(StringView text, int64_t end) {
  if (end >= static_cast<int64_t>(text.size()) || text[end] < 0x300) return true;
  UChar32 codePoint = text[end];
  if (U16_IS_LEAD(text[end]) && end + 1 < static_cast<int64_t>(text.size()) && U16_IS_TRAIL(text[end + 1])) {
    codePoint = U16_GET_SUPPLEMENTARY(text[end], text[end + 1]);
  }
  const UNormalizer2* nfd = decomposition();
  return nfd == nullptr || unorm2_hasBoundaryBefore(nfd, codePoint);
}

Range clipped(StringView text, Range range) {
  const int64_t length = static_cast<int64_t>(text.size());
  int64_t start = std::clamp<int64_t>(range.location, 0, length);
  return {start, std::clamp<int64_t>(range.length, 0, length - start)};
}

}  // namespace

bool StringSearch::endsSegmentAt(StringView text, int64_t end) { return endsSegment(text, end); }

StringSearch::StringSearch(StringView needle, SearchOptions options)
    : options_(options), asciiCanonical_(matchesByUnits(needle, options)) {
  if (exactUnits() || asciiCanonical_) {
    key_ = String(needle);
  } else {
    Transformer transformer(options);
    const int64_t length = static_cast<int64_t>(needle.size());
    for (int64_t position = 0; position < length;) {
      int64_t next = transformer.segmentEnd(needle, position, length);
      transformer.append(needle.data() + position, static_cast<int32_t>(next - position), key_);
      position = next;
    }
  }
  if (!key_.empty()) buildShifts(key_, forwardShift_, backwardShift_);
}

Range StringSearch::find(StringView haystack, StringView needle, Range searchRange, SearchOptions options) {
  return StringSearch(needle, options).find(haystack, searchRange);
}

Range StringSearch::find(StringView haystack, Range searchRange) const {
  const Range range = clipped(haystack, searchRange);
  const int64_t keyLength = static_cast<int64_t>(key_.size());
  if (keyLength == 0 || range.length == 0) return NotFoundRange;

  if (exactUnits() || asciiCanonical_) {
    if (keyLength > range.length) return NotFoundRange;
    // A match must end where the text's next segment starts (always true comparing units).
    auto acceptable = [&](int64_t index) { return !asciiCanonical_ || endsSegment(haystack, index + keyLength); };
    if (options_.anchored) {
      int64_t at = options_.backwards ? range.end() - keyLength : range.location;
      bool equal = std::equal(key_.begin(), key_.end(), haystack.data() + at);
      return equal && acceptable(at) ? Range{at, keyLength} : NotFoundRange;
    }
    Range found = NotFoundRange;
    if (options_.backwards) {
      scanBackward(haystack.data(), range.location, range.end(), key_, backwardShift_, [&](int64_t index) {
        if (!acceptable(index)) return true;
        found = {index, keyLength};
        return false;
      });
    } else {
      scanForward(haystack.data(), range.location, range.end(), key_, forwardShift_, [&](int64_t index) {
        if (!acceptable(index)) return index;
        found = {index, keyLength};
        return NotFound;
      });
    }
    return found;
  }

  Transformer transformer(options_);
  Piece piece;
  int64_t pieceLength = std::max(FirstPieceLength, 2 * keyLength);
  Range found = NotFoundRange;
  auto accept = [&](int64_t unit) {
    if (!piece.startsSegment(unit) || !piece.startsSegment(unit + keyLength)) return false;
    found = piece.original(unit, keyLength);
    return true;
  };

  if (!options_.backwards) {
    for (int64_t position = range.location; position < range.end();) {
      piece.fill(haystack, position, std::min(range.end(), position + pieceLength), range.end(), keyLength,
                 transformer);
      if (options_.anchored) {
        bool at = piece.size() >= keyLength && std::equal(key_.begin(), key_.end(), piece.units.begin());
        return at && accept(0) ? found : NotFoundRange;
      }
      scanForward(piece.units.data(), 0, piece.size(), key_, forwardShift_,
                  [&](int64_t unit) { return accept(unit) ? NotFound : unit; });
      if (found.found() || piece.end >= range.end()) return found;
      // Go on at the first segment whose matches did not fit in this piece.
      int64_t unit = piece.size() - keyLength + 1;
      while (!piece.startsSegment(unit)) ++unit;
      position = unit < piece.size() ? piece.base + piece.segmentStart[unit] : piece.end;
      pieceLength = std::min(2 * pieceLength, std::max(MaxPieceLength, 2 * keyLength));
    }
    return NotFoundRange;
  }

  for (int64_t end = range.end(); end > range.location;) {
    int64_t start = std::max(range.location, end - pieceLength);
    while (start > range.location && !transformer.startsSegment(haystack, start)) --start;
    piece.fill(haystack, start, end, end, 0, transformer);
    if (piece.size() < keyLength && start > range.location) {
      pieceLength = 2 * (end - start);  // too short once transformed: take more, whatever the cap
      continue;
    }
    pieceLength = std::min(2 * pieceLength, std::max(MaxPieceLength, 2 * keyLength));
    if (options_.anchored) {
      int64_t unit = piece.size() - keyLength;
      bool at = unit >= 0 && std::equal(key_.begin(), key_.end(), piece.units.begin() + unit);
      return at && accept(unit) ? found : NotFoundRange;
    }
    scanBackward(piece.units.data(), 0, piece.size(), key_, backwardShift_,
                 [&](int64_t unit) { return !accept(unit); });
    if (found.found() || start <= range.location) return found;
    // Matches starting before this piece end at a segment edge within its first keyLength - 1 units.
    int64_t reach = keyLength - 1;
    while (reach > 0 && !piece.startsSegment(reach)) --reach;
    end = reach > 0 ? piece.base + piece.segmentEnd[reach - 1] : piece.base;
  }
  return NotFoundRange;
}

void StringSearch::forEach(StringView haystack, Range searchRange, const std::function<bool(Range)>& fn) const {
  const Range range = clipped(haystack, searchRange);
  const int64_t keyLength = static_cast<int64_t>(key_.size());
  if (keyLength == 0 || range.length < 1) return;

  if (exactUnits() || asciiCanonical_) {
    scanForward(haystack.data(), range.location, range.end(), key_, forwardShift_, [&](int64_t index) {
      if (asciiCanonical_ && !endsSegment(haystack, index + keyLength)) return index;
      return fn({index, keyLength}) ? index + keyLength : NotFound;
    });
    return;
  }

  Transformer transformer(options_);
  Piece piece;
  int64_t pieceLength = std::max(FirstPieceLength, 2 * keyLength);
  bool stopped = false;
  for (int64_t position = range.location; position < range.end() && !stopped;) {
    piece.fill(haystack, position, std::min(range.end(), position + pieceLength), range.end(), keyLength,
               transformer);
    int64_t resume = 0;  // compared unit after the last reported match
    scanForward(piece.units.data(), 0, piece.size(), key_, forwardShift_, [&](int64_t unit) {
      if (unit < resume || !piece.startsSegment(unit) || !piece.startsSegment(unit + keyLength)) return unit;
      resume = unit + keyLength;
      stopped = !fn(piece.original(unit, keyLength));
      return stopped ? NotFound : resume;
    });
    if (piece.end >= range.end()) return;
    int64_t unit = std::max(resume, piece.size() - keyLength + 1);
    while (!piece.startsSegment(unit)) ++unit;
    position = unit < piece.size() ? piece.base + piece.segmentStart[unit] : piece.end;
    pieceLength = std::min(2 * pieceLength, std::max(MaxPieceLength, 2 * keyLength));
  }
}

}  // namespace qv::platform
