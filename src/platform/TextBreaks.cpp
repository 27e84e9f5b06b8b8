#include "platform/TextBreaks.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/ReverseUnits.h"
#include "platform/UnitScan.h"

namespace qv::platform {
namespace {

constexpr int64_t MaxIcuLength = std::numeric_limits<int32_t>::max();
// Around an index in a text too long for ICU, this much on either side is enough for any word.
constexpr int64_t WordWindow = 1 << 20;

const UChar* unitsOf(StringView text) {
  static const UChar empty[1] = {0};
  return text.empty() ? empty : reinterpret_cast<const UChar*>(text.data());
}

// Opening an iterator loads rules, so each thread keeps one of each kind. A lease takes the kept one
// when it is free and opens a private one when a caller's callback asks for the same kind meanwhile.
class IteratorLease {
 public:
  IteratorLease(UBreakIteratorType type, StringView text) {
    Slot& slot = slots()[type];
    if (!slot.busy) {
      if (slot.iterator == nullptr) slot.iterator = open(type);
      iterator_ = slot.iterator;
      slot_ = &slot;
      slot.busy = true;
    } else {
      iterator_ = open(type);
    }
    if (iterator_ == nullptr) return;
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator_, unitsOf(text), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) release();
  }
  ~IteratorLease() { release(); }
  IteratorLease(const IteratorLease&) = delete;
  IteratorLease& operator=(const IteratorLease&) = delete;

  UBreakIterator* get() const { return iterator_; }

 private:
  struct Slot {
    UBreakIterator* iterator = nullptr;
    bool busy = false;
    ~Slot() { ubrk_close(iterator); }
  };
  static Slot* slots() {
    thread_local Slot kept[UBRK_SENTENCE + 1];
    return kept;
  }
  static UBreakIterator* open(UBreakIteratorType type) {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* iterator = ubrk_open(type, "", nullptr, 0, &status);
    if (U_FAILURE(status)) {
      ubrk_close(iterator);
      return nullptr;
    }
    return iterator;
  }
  void release() {
    if (slot_ != nullptr) {
      slot_->busy = false;
    } else {
      ubrk_close(iterator_);
    }
    slot_ = nullptr;
    iterator_ = nullptr;
  }

  UBreakIterator* iterator_ = nullptr;
  Slot* slot_ = nullptr;
};

bool isHorizontalSpace(char16_t unit) {
  return unit == u'\t' || (unit != u'\n' && u_charType(unit) == U_SPACE_SEPARATOR);
}

// REQUIRES: 0 <= index < text.size() <= MaxIcuLength.
Range wordRangeInView(StringView text, int64_t index) {
  if (isHorizontalSpace(text[index])) {
    // The word rules keep blanks together but split at tabs; a double click takes the whole run.
    int64_t start = index;
    int64_t end = index + 1;
    while (start > 0 && isHorizontalSpace(text[start - 1])) --start;
    while (end < static_cast<int64_t>(text.size()) && isHorizontalSpace(text[end])) ++end;
    return {start, end - start};
  }
  IteratorLease words(UBRK_WORD, text);
  if (words.get() == nullptr) return {index, 1};
  int32_t end = ubrk_following(words.get(), static_cast<int32_t>(index));
  if (end == UBRK_DONE) end = static_cast<int32_t>(text.size());
  int32_t start = ubrk_preceding(words.get(), end);
  if (start == UBRK_DONE) start = 0;
  return {start, end - start};
}

bool isWord(UBreakIterator* words) {
  int32_t status = ubrk_getRuleStatus(words);
  return status < UBRK_WORD_NONE || status >= UBRK_WORD_NONE_LIMIT;
}

// Lines and paragraphs need no rules: they end at terminators.
void enumerateTerminated(StringView text, Range range, bool lineSeparatorEnds,
                         const std::function<bool(Range, Range)>& fn) {
  int64_t start = range.location;
  int64_t position = start;
  const int64_t end = range.end();
  while (position < end) {
    // Skip to the next unit that may end a line, eight units at a time.
    position = platform::findLineTerminator(text.data() + position, text.data() + end) - text.data();
    if (position == end) break;
    char16_t unit = text[position];
    bool terminator = unit == u'\n' || unit == u'\r' || unit == 0x85 || unit == 0x2029 ||
                      (lineSeparatorEnds && unit == 0x2028);
    if (!terminator) {
      ++position;
      continue;
    }
    int64_t after = position + 1;
    if (unit == u'\r' && after < end && text[after] == u'\n') ++after;
    if (!fn({start, position - start}, {start, after - start})) return;
    start = position = after;
  }
  if (start < end) fn({start, end - start}, {start, end - start});
}

}  // namespace

Range wordRangeAt(StringView text, int64_t index) {
  const int64_t length = static_cast<int64_t>(text.size());
  if (length == 0) return {0, 0};
  index = std::clamp<int64_t>(index, 0, length - 1);
  if (length <= MaxIcuLength) return wordRangeInView(text, index);
  int64_t windowStart = std::max<int64_t>(0, index - WordWindow);
  StringView window = text.substr(static_cast<size_t>(windowStart), static_cast<size_t>(2 * WordWindow));
  Range word = wordRangeInView(window, index - windowStart);
  return {word.location + windowStart, word.length};
}

void enumerateUnits(StringView text, Range range, TextUnit kind,
                    const std::function<bool(Range unit, Range enclosing)>& fn) {
  const int64_t length = static_cast<int64_t>(text.size());
  int64_t start = std::clamp<int64_t>(range.location, 0, length);
  int64_t count = std::clamp<int64_t>(range.length, 0, std::min(length - start, MaxIcuLength));
  if (count == 0) return;
  if (kind == TextUnit::Line || kind == TextUnit::Paragraph) {
    enumerateTerminated(text, {start, count}, kind == TextUnit::Line, fn);
    return;
  }

  StringView view = text.substr(static_cast<size_t>(start), static_cast<size_t>(count));
  UBreakIteratorType type = kind == TextUnit::GraphemeCluster ? UBRK_CHARACTER
                            : kind == TextUnit::Word          ? UBRK_WORD
                                                              : UBRK_SENTENCE;
  IteratorLease lease(type, view);
  UBreakIterator* iterator = lease.get();
  if (iterator == nullptr) return;

  int32_t from = ubrk_first(iterator);
  if (kind != TextUnit::Word) {
    for (int32_t to = ubrk_next(iterator); to != UBRK_DONE; from = to, to = ubrk_next(iterator)) {
      Range unit{start + from, to - from};
      if (!fn(unit, unit)) return;
    }
    return;
  }
  // A word's enclosing range runs to the start of the next word, so it is reported one word late.
  Range pending = NotFoundRange;
  for (int32_t to = ubrk_next(iterator); to != UBRK_DONE; from = to, to = ubrk_next(iterator)) {
    if (!isWord(iterator)) continue;
    if (pending.found() && !fn(pending, {pending.location, start + from - pending.location})) return;
    pending = {start + from, to - from};
  }
  if (pending.found()) fn(pending, {pending.location, start + count - pending.location});
}

namespace {

// Whether a character's break property is one of a set in which no grapheme rule joins two
// neighbours other than "\r\n": plain characters, controls and Hangul syllables (a syllable joins
// only a jamo after it, and a jamo is outside the set). The answers for recent characters are kept, since a text
// uses few distinct non-ASCII characters again and again.
class PlainCharacters {
 public:
  bool standsAlone(UChar32 code) {
    Entry& entry = entries_[static_cast<uint32_t>(code) % Size];
    if (entry.code != code) {
      entry.code = code;
      switch (u_getIntPropertyValue(code, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
        case U_GCB_OTHER: case U_GCB_CONTROL: case U_GCB_CR: case U_GCB_LF: case U_GCB_LV: case U_GCB_LVT:
          entry.plain = true;
          break;
        default: entry.plain = false;
      }
    }
    return entry.plain;
  }

 private:
  static constexpr uint32_t Size = 256;
  struct Entry {
    UChar32 code = -1;
    bool plain = false;
  };
  Entry entries_[Size];
};

// Whether a cluster always ends before `index` of `text`. Between two ASCII units only "\r\n"
// joins; otherwise a break property settles it when both sides are in the set of PlainCharacters
// (not marks, joiners, Hangul jamo, regional indicators, prepended signs). Any other case answers
// false, leaving it to the break iterator.
bool alwaysBreaksBefore(StringView text, size_t index, PlainCharacters& plain) {
  if (index == 0 || index == text.size()) return true;
  const char16_t before = text[index - 1];
  const char16_t after = text[index];
  if (before == u'\r' && after == u'\n') return false;
  if (before < 0x80 && after < 0x80) return true;
  if (U16_IS_TRAIL(after) && U16_IS_LEAD(before)) return false;  // inside a surrogate pair
  UChar32 previous = 0;
  UChar32 next = 0;
  size_t at = index;
  U16_PREV(text.data(), 0, at, previous);
  at = index;
  U16_NEXT(text.data(), at, text.size(), next);
  return plain.standsAlone(previous) && plain.standsAlone(next);
}

// Where the stretch of clusters of one unit each that ends at `end` (a cluster boundary) starts, as
// far as ASCII shows it: a unit stands alone when it and the unit before it are ASCII and that one
// is not "\r" (which may join the "\n" after it). The first unit of the text is left to the caller.
size_t loneAsciiStretchStart(StringView text, size_t end) {
  size_t from = end;
  while (from > 1 && text[from - 1] < 0x80 && text[from - 2] < 0x80 && text[from - 2] != u'\r') --from;
  return from;
}

// The units of `range`, clipped to the text and to ICU's length limit, and where they start.
struct ClippedUnits {
  StringView view;
  int64_t start;
};
ClippedUnits clippedForIcu(StringView text, Range range) {
  const int64_t length = static_cast<int64_t>(text.size());
  const int64_t start = std::clamp<int64_t>(range.location, 0, length);
  const int64_t count = std::clamp<int64_t>(range.length, 0, std::min(length - start, MaxIcuLength));
  return {text.substr(static_cast<size_t>(start), static_cast<size_t>(count)), start};
}

// The clusters of the units [from, to) of `view` (which begins at `start` of its text), found by the
// break iterator, all of them before any is emitted: a caller's emit may use the iterator too.
void clustersOfStretch(StringView view, int64_t start, size_t from, size_t to, std::vector<Range>& stretch) {
  stretch.clear();
  enumerateUnits(view, {static_cast<int64_t>(from), static_cast<int64_t>(to - from)}, TextUnit::GraphemeCluster,
                 [&](Range cluster, Range) {
                   stretch.push_back({start + cluster.location, cluster.length});
                   return true;
                 });
}

// The clusters of `range` from the last to the first, until an emit answers false: `emitLone` takes
// a stretch whose units are each a cluster (their clusters are its units from the last to the
// first), `emit` any other cluster.
template <typename EmitLone, typename Emit>
void walkClustersBackward(StringView text, Range range, EmitLone&& emitLone, Emit&& emit) {
  const auto [view, start] = clippedForIcu(text, range);
  PlainCharacters plain;
  std::vector<Range> stretch;
  for (size_t end = view.size(); end > 0;) {
    size_t from = loneAsciiStretchStart(view, end);
    if (from != end) {
      if (!emitLone(Range{start + static_cast<int64_t>(from), static_cast<int64_t>(end - from)})) return;
      end = from;
      continue;
    }
    from = end - 1;
    while (!alwaysBreaksBefore(view, from, plain)) --from;
    if (end - from == 1) {
      if (!emit(Range{start + static_cast<int64_t>(from), 1})) return;
    } else {
      clustersOfStretch(view, start, from, end, stretch);
      for (auto cluster = stretch.rbegin(); cluster != stretch.rend(); ++cluster) {
        if (!emit(*cluster)) return;
      }
    }
    end = from;
  }
}

// The clusters of `range` from the first to the last, until an emit answers false: `emitLone` takes
// a stretch whose units are each a cluster (their clusters are its units in order), `emit` any
// other cluster.
template <typename EmitLone, typename Emit>
void walkClustersForward(StringView text, Range range, EmitLone&& emitLone, Emit&& emit) {
  const ClippedUnits clipped = clippedForIcu(text, range);
  const StringView view = clipped.view;
  const int64_t start = clipped.start;  // a plain name: lambdas may not capture structured bindings in C++20
  const char16_t* const begin = view.data();
  const auto at = [&](size_t from, size_t to) {
    return Range{start + static_cast<int64_t>(from), static_cast<int64_t>(to - from)};
  };
  PlainCharacters plain;
  std::vector<Range> stretch;
  size_t from = 0;
  while (from < view.size()) {
    const size_t ascii = static_cast<size_t>(findNonAscii(begin + from, begin + view.size()) - begin);
    if (ascii > from + 1 || ascii == view.size()) {
      // Between two ASCII units only "\r\n" joins. The last ASCII unit may join what follows it,
      // unless it ends a "\r\n".
      const bool endsPair = ascii - from >= 2 && begin[ascii - 2] == u'\r' && begin[ascii - 1] == u'\n';
      const size_t settled = endsPair || ascii == view.size() ? ascii : ascii - 1;
      size_t lone = from;
      for (const char16_t* pair = findPair(begin + from, begin + settled, u'\r', u'\n'); pair < begin + settled;
           pair = findPair(pair + 2, begin + settled, u'\r', u'\n')) {
        const size_t pairAt = static_cast<size_t>(pair - begin);
        if (pairAt > lone && !emitLone(at(lone, pairAt))) return;
        if (!emit(at(pairAt, pairAt + 2))) return;
        lone = pairAt + 2;
      }
      if (settled > lone && !emitLone(at(lone, settled))) return;
      from = settled;
      continue;
    }
    size_t to = from + 1;
    while (!alwaysBreaksBefore(view, to, plain)) ++to;
    const bool surrogatePair = to - from == 2 && U16_IS_LEAD(begin[from]) && U16_IS_TRAIL(begin[from + 1]);
    if (to - from == 1 || surrogatePair) {
      if (!emit(at(from, to))) return;
    } else {
      clustersOfStretch(view, start, from, to, stretch);
      for (Range cluster : stretch) {
        if (!emit(cluster)) return;
      }
    }
    from = to;
  }
}

}  // namespace

void enumerateGraphemeClusters(StringView text, Range range, const std::function<bool(Range cluster)>& fn) {
  const auto eachUnit = [&](Range lone) {
    for (int64_t unit = lone.location; unit < lone.location + lone.length; ++unit) {
      if (!fn(Range{unit, 1})) return false;
    }
    return true;
  };
  walkClustersForward(text, range, eachUnit, fn);
}

int64_t graphemeClusterCount(StringView text, Range range) {
  int64_t clusters = 0;
  walkClustersForward(
      text, range,
      [&](Range lone) {
        clusters += lone.length;
        return true;
      },
      [&](Range) {
        ++clusters;
        return true;
      });
  return clusters;
}

int64_t positionAfterGraphemeClusters(StringView text, int64_t from, int64_t count) {
  if (count <= 0) return from;
  int64_t position = static_cast<int64_t>(text.size());  // when fewer follow
  const auto take = [&](Range clusters, int64_t clusterCount, int64_t unitsEach) {
    const int64_t taken = std::min(count, clusterCount);
    position = clusters.location + taken * unitsEach;
    count -= taken;
    return count > 0;
  };
  walkClustersForward(
      text, {from, position - from}, [&](Range lone) { return take(lone, lone.length, 1); },
      [&](Range cluster) { return take(cluster, 1, cluster.length); });
  return position;
}

int64_t positionBeforeGraphemeClusters(StringView text, int64_t to, int64_t count) {
  if (count <= 0) return to;
  int64_t position = 0;  // when fewer precede
  walkClustersBackward(
      text, {0, to},
      [&](Range lone) {
        const int64_t taken = std::min(count, lone.length);
        position = lone.location + lone.length - taken;
        count -= taken;
        return count > 0;
      },
      [&](Range cluster) {
        position = cluster.location;
        return --count > 0;
      });
  return position;
}

void enumerateGraphemeClustersBackward(StringView text, Range range, const std::function<bool(Range cluster)>& fn) {
  const auto eachUnit = [&](Range lone) {
    for (int64_t unit = lone.location + lone.length; unit-- > lone.location;) {
      if (!fn(Range{unit, 1})) return false;
    }
    return true;
  };
  walkClustersBackward(text, range, eachUnit, fn);
}

void reverseGraphemeClusters(char16_t* begin, char16_t* end) {
  // Each cluster of more than one unit is turned around first, in a walk from the start; reversing
  // the whole text then puts the clusters in reverse order and their units back in their own. The
  // walk reads before the boundary it starts from only to see whether a lone trail surrogate
  // follows a lead one; a turned cluster may answer yes, which at worst sends the next stretch
  // through the break iterator, which sees only units from that boundary on.
  const StringView text(begin, static_cast<size_t>(end - begin));
  PlainCharacters plain;
  std::vector<Range> stretch;
  const auto turn = [&](Range cluster) {
    reverseUnits(begin + cluster.location, begin + cluster.location + cluster.length);
  };
  size_t from = 0;
  while (from < text.size()) {
    const size_t ascii = static_cast<size_t>(findNonAscii(begin + from, end) - begin);
    if (ascii > from + 1) {
      // Between two ASCII units only "\r\n" joins, and it is always a cluster of its own. The last
      // ASCII unit may join what follows it, unless it ends a "\r\n".
      const bool endsPair = begin[ascii - 2] == u'\r' && begin[ascii - 1] == u'\n';
      const char16_t* const asciiEnd = begin + ascii;
      for (const char16_t* pair = findPair(begin + from, asciiEnd, u'\r', u'\n'); pair < asciiEnd;
           pair = findPair(pair + 2, asciiEnd, u'\r', u'\n')) {
        turn({pair - begin, 2});
      }
      from = endsPair || ascii == text.size() ? ascii : ascii - 1;
      continue;
    }
    size_t to = from + 1;
    while (!alwaysBreaksBefore(text, to, plain)) ++to;
    const Range whole{static_cast<int64_t>(from), static_cast<int64_t>(to - from)};
    const bool pair = whole.length == 2 && ((begin[from] == u'\r' && begin[from + 1] == u'\n') ||
                                            (U16_IS_LEAD(begin[from]) && U16_IS_TRAIL(begin[from + 1])));
    if (pair) {
      turn(whole);
    } else if (whole.length > 1) {
      stretch.clear();  // all of the stretch's clusters first: the iterator reads the units as it goes
      enumerateUnits(text, whole, TextUnit::GraphemeCluster, [&](Range cluster, Range) {
        stretch.push_back(cluster);
        return true;
      });
      for (Range cluster : stretch) {
        if (cluster.length > 1) turn(cluster);
      }
    }
    from = to;
  }
  reverseUnits(begin, end);
}

}  // namespace qv::platform
