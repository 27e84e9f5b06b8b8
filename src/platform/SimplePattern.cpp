#include "platform/SimplePattern.h"

#include <algorithm>

#include "platform/HexDigits.h"
#include "platform/UnitScan.h"

namespace qv::platform {
namespace {

constexpr size_t MaxItems = 32;
constexpr int64_t Unbounded = INT64_MAX;

bool isLineTerminator(char16_t unit) {
  return (unit >= 0x0a && unit <= 0x0d) || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

bool isSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

bool isAsciiPunctuation(char16_t unit) {
  return unit > 0x20 && unit < 0x7f && !(unit >= u'0' && unit <= u'9') && !(unit >= u'a' && unit <= u'z') &&
         !(unit >= u'A' && unit <= u'Z');
}

}  // namespace

int32_t SimplePattern::UnitSet::single() const {
  if (negated) return -1;
  if (low.none() && high.size() == 1 && high.front().first == high.front().second) return high.front().first;
  if (!high.empty() || low.count() != 1) return -1;
  for (size_t unit = 0; unit < low.size(); ++unit) {
    if (low[unit]) return static_cast<int32_t>(unit);
  }
  return -1;
}

bool SimplePattern::UnitSet::containsHigh(char16_t unit) const {
  auto it = std::upper_bound(high.begin(), high.end(), unit,
                             [](char16_t u, const std::pair<char16_t, char16_t>& r) { return u < r.first; });
  return it != high.begin() && unit <= std::prev(it)->second;
}

bool SimplePattern::UnitSet::removeSurrogates() {
  std::vector<std::pair<char16_t, char16_t>> kept;
  for (const auto& [first, last] : high) {
    if (last < 0xD800 || first > 0xDFFF) {
      kept.emplace_back(first, last);
      continue;
    }
    if (first < 0xD800) kept.emplace_back(first, char16_t{0xD7FF});
    if (last > 0xDFFF) kept.emplace_back(char16_t{0xE000}, last);
  }
  const bool removed = kept != high;
  high = std::move(kept);
  return removed;
}

bool SimplePattern::UnitSet::holdsLineTerminator() const {
  for (const char16_t unit : {u'\n', u'\v', u'\f', u'\r', u'\u0085', u'\u2028', u'\u2029'}) {
    if (contains(unit)) return true;
  }
  return false;
}

bool SimplePattern::UnitSet::overlaps(const UnitSet& other) const {
  if (negated || other.negated || (low & other.low).any()) return true;
  return std::any_of(high.begin(), high.end(), [&](const std::pair<char16_t, char16_t>& range) {
    return std::any_of(other.high.begin(), other.high.end(), [&](const std::pair<char16_t, char16_t>& theirs) {
      return range.first <= theirs.second && theirs.first <= range.second;
    });
  });
}

void SimplePattern::UnitSet::add(char16_t first, char16_t last) {
  for (char32_t unit = first; unit <= last && unit < 256; ++unit) low.set(unit);
  if (last < 256) return;
  high.emplace_back(std::max<char16_t>(first, 256), last);
  std::sort(high.begin(), high.end());
  std::vector<std::pair<char16_t, char16_t>> merged;
  for (const auto& range : high) {
    if (!merged.empty() && range.first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, range.second);
    } else {
      merged.push_back(range);
    }
  }
  high = std::move(merged);
}

// Reads the subset's syntax; any construct outside it makes `parse` answer false.
class SimplePattern::Parser {
 public:
  Parser(StringView pattern, SimplePattern& out, bool anchorsMatchLines, bool dotAll)
      : pattern_(pattern), out_(out), lines_(anchorsMatchLines), dotAll_(dotAll) {}

  bool parse() {
    if (pattern_.empty()) return false;
    while (at_ < pattern_.size()) {
      if (out_.items_.size() == MaxItems) return false;
      const char16_t unit = pattern_[at_];
      if (unit == u'^' || unit == u'$') {
        ++at_;
        Item anchor;
        anchor.kind = unit == u'^' ? (lines_ ? Kind::LineStart : Kind::TextStart)
                                   : (lines_ ? Kind::LineEnd : Kind::TextEnd);
        if (startsQuantifier()) return false;
        out_.items_.push_back(anchor);
        continue;
      }
      UnitSet set;
      if (!atom(set)) return false;
      Item item;
      item.set = static_cast<int>(out_.sets_.size());
      out_.sets_.push_back(std::move(set));
      if (!quantifier(item)) return false;
      out_.items_.push_back(item);
    }
    return true;
  }

 private:
  bool atom(UnitSet& set) {
    const char16_t unit = pattern_[at_];
    if (unit == u'.') {
      ++at_;
      set.negated = true;
      out_.dotAllDot_ |= dotAll_;
      if (!dotAll_) {
        for (char16_t terminator : {u'\n', u'\v', u'\f', u'\r', u'\u0085', u'\u2028', u'\u2029'}) {
          set.add(terminator, terminator);
        }
      }
      return true;
    }
    if (unit == u'[') return characterClass(set);
    char16_t single;
    if (!character(single, u"\\^$.|?*+()[]{}")) return false;
    set.add(single, single);
    return true;
  }

  // One character: a plain one not in `special`, or an escape.
  bool character(char16_t& result, StringView special) {
    if (at_ >= pattern_.size()) return false;
    const char16_t unit = pattern_[at_];
    if (unit != u'\\') {
      if (special.find(unit) != StringView::npos || isSurrogate(unit)) return false;
      result = unit;
      ++at_;
      return true;
    }
    if (at_ + 1 >= pattern_.size()) return false;
    const char16_t escaped = pattern_[at_ + 1];
    at_ += 2;
    switch (escaped) {
      case u't': result = u'\t'; return true;
      case u'n': result = u'\n'; return true;
      case u'r': result = u'\r'; return true;
      case u'f': result = u'\f'; return true;
      case u'x':
        if (at_ < pattern_.size() && pattern_[at_] == u'{') {
          const size_t close = pattern_.find(u'}', at_);
          if (close == StringView::npos || close == at_ + 1 || close - at_ - 1 > 6) return false;
          return hexDigits(at_ + 1, close - at_ - 1, result) && (at_ = close + 1, true);
        }
        return hexDigits(at_, 2, result) && (at_ += 2, true);
      case u'u':
        return hexDigits(at_, 4, result) && (at_ += 4, true);
      default:
        if (!isAsciiPunctuation(escaped)) return false;
        result = escaped;
        return true;
    }
  }

  bool hexDigits(size_t from, size_t count, char16_t& result) const {
    if (from + count > pattern_.size()) return false;
    char32_t value = 0;
    for (size_t i = from; i < from + count; ++i) {
      const int digit = hexDigitValue(pattern_[i]);
      if (digit < 0) return false;
      value = value * 16 + static_cast<char32_t>(digit);
    }
    if (value > 0xFFFF || isSurrogate(value)) return false;
    result = static_cast<char16_t>(value);
    return true;
  }

  // "[" [^] (character ["-" character])+ "]", with none of ICU's set operators or nested sets.
  bool characterClass(UnitSet& set) {
    ++at_;
    if (at_ < pattern_.size() && pattern_[at_] == u'^') {
      set.negated = true;
      ++at_;
    }
    // ":" starts a property set ("[:Lu:]"); "{" a string; "&&" and "--" are set operators.
    static constexpr StringView special = u"[]\\-^&${}:";
    bool empty = true;
    while (at_ < pattern_.size() && pattern_[at_] != u']') {
      char16_t first;
      if (!character(first, special)) return false;
      char16_t last = first;
      if (at_ < pattern_.size() && pattern_[at_] == u'-') {
        ++at_;
        if (!character(last, special) || last < first) return false;
      }
      set.add(first, last);
      empty = false;
    }
    if (at_ >= pattern_.size() || empty) return false;
    ++at_;
    return true;
  }

  bool startsQuantifier() const {
    if (at_ >= pattern_.size()) return false;
    const char16_t unit = pattern_[at_];
    return unit == u'*' || unit == u'+' || unit == u'?' || unit == u'{';
  }

  bool quantifier(Item& item) {
    if (!startsQuantifier()) return true;
    const char16_t unit = pattern_[at_++];
    if (unit == u'*') {
      item.min = 0, item.max = Unbounded;
    } else if (unit == u'+') {
      item.min = 1, item.max = Unbounded;
    } else if (unit == u'?') {
      item.min = 0, item.max = 1;
    } else {
      if (!number(item.min)) return false;
      item.max = item.min;
      if (at_ < pattern_.size() && pattern_[at_] == u',') {
        ++at_;
        item.max = Unbounded;
        if (at_ < pattern_.size() && pattern_[at_] != u'}' && !number(item.max)) return false;
      }
      if (at_ >= pattern_.size() || pattern_[at_] != u'}' || item.max < item.min) return false;
      ++at_;
    }
    // Lazy and possessive forms, and quantified quantifiers, are ICU's.
    return !startsQuantifier();
  }

  // A count within ICU's limit, so that every pattern taken compiles there too.
  bool number(int64_t& value) {
    constexpr int64_t MaxCount = 0xFFFFFF;
    const size_t from = at_;
    value = 0;
    while (at_ < pattern_.size() && pattern_[at_] >= u'0' && pattern_[at_] <= u'9' && at_ - from < 9) {
      value = value * 10 + (pattern_[at_++] - u'0');
    }
    return at_ > from && value <= MaxCount && !(at_ < pattern_.size() && pattern_[at_] >= u'0' && pattern_[at_] <= u'9');
  }

  StringView pattern_;
  SimplePattern& out_;
  bool lines_;
  bool dotAll_;
  size_t at_ = 0;
};

std::optional<SimplePattern> SimplePattern::make(StringView pattern, bool anchorsMatchLines,
                                                 bool dotMatchesLineSeparators) {
  SimplePattern compiled;
  if (!Parser(pattern, compiled, anchorsMatchLines, dotMatchesLineSeparators).parse()) return std::nullopt;

  int varying = 0;
  for (const Item& item : compiled.items_) {
    if (item.kind != Kind::Atom) continue;
    // Two counts that can vary make backtracking polynomial in a run's length ("a*a*b" on
    // "aaa...a"); one keeps each attempt linear in its run, as in ICU.
    if (item.max != item.min && ++varying > 1) return std::nullopt;
    compiled.minimumLength_ += item.min;
    UnitSet& set = compiled.sets_[static_cast<size_t>(item.set)];
    compiled.wide_ |= set.negated;
    // A character of a pair is one code point, never in a set of BMP characters; a lone surrogate
    // is a code point of its own, which ICU matches.
    if (!set.negated) compiled.surrogateRange_ |= set.removeSurrogates();
  }
  // Giving back units of a run puts the next item on a unit of the run: an end anchor fails there
  // when the run holds no line terminator, and so does an atom that must take a unit of a set
  // disjoint from the run's.
  for (Item& item : compiled.items_) {
    if (item.kind == Kind::Atom) item.unit = compiled.sets_[static_cast<size_t>(item.set)].single();
  }
  for (size_t at = 0; at + 1 < compiled.items_.size(); ++at) {
    Item& item = compiled.items_[at];
    const Item& next = compiled.items_[at + 1];
    if (item.kind != Kind::Atom || item.min == item.max) continue;
    const UnitSet& run = compiled.sets_[static_cast<size_t>(item.set)];
    if (next.kind == Kind::LineEnd || next.kind == Kind::TextEnd) {
      item.keepsWholeRun = !run.holdsLineTerminator();
    } else if (next.kind == Kind::Atom && next.min > 0) {
      item.keepsWholeRun = !run.overlaps(compiled.sets_[static_cast<size_t>(next.set)]);
    }
  }
  // Where matches start: the range's start; after line terminators; a unit of the first atom
  // that must match when only anchors stand before it; or anywhere.
  bool lineStartFirst = false;
  for (const Item& item : compiled.items_) {
    if (item.kind == Kind::LineStart) lineStartFirst = true;
    if (item.kind != Kind::Atom) continue;
    const UnitSet& set = compiled.sets_[static_cast<size_t>(item.set)];
    if (item.min > 0 && !set.negated) {
      compiled.firstSet_ = item.set;
      compiled.start_ = Start::FirstSet;
    }
    // ICU skips the start between "\r" and "\n" after a leading "^" for some patterns and not for
    // others; a first atom that cannot match "\n" makes that start impossible either way.
    if (lineStartFirst && (item.min == 0 || set.contains(u'\n'))) return std::nullopt;
    break;
  }
  if (lineStartFirst && compiled.firstSet_ < 0) return std::nullopt;
  // A greedy unbounded first atom that failed from a start fails from every later start in its
  // run: those reach a subset of the same ends, and what follows depends on the end alone.
  const Item& front = compiled.items_.front();
  compiled.skipsRuns_ = front.kind == Kind::Atom && compiled.start_ == Start::FirstSet && front.max == Unbounded;
  compiled.matchesRuns_ =
      compiled.skipsRuns_ && front.unit >= 0 && (compiled.items_.size() == 1 || front.keepsWholeRun) &&
      std::all_of(compiled.items_.begin() + 1, compiled.items_.end(),
                  [](const Item& item) { return item.kind == Kind::LineEnd || item.kind == Kind::TextEnd; });
  if (compiled.items_.front().kind == Kind::TextStart) compiled.start_ = Start::RangeStart;
  if (compiled.items_.front().kind == Kind::LineStart) compiled.start_ = Start::LineStart;
  // The units every match starts with, when its first atoms are single units: " {2,}" starts "  ".
  String prefix;
  for (const Item& item : compiled.items_) {
    if (item.kind != Kind::Atom) break;
    const int32_t unit = compiled.sets_[static_cast<size_t>(item.set)].single();
    if (unit < 0) break;
    prefix.append(static_cast<size_t>(std::min<int64_t>(item.min, 2)), static_cast<char16_t>(unit));
    if (item.max != item.min || prefix.size() >= 2) break;
  }
  if (compiled.start_ == Start::FirstSet && !prefix.empty()) {
    compiled.singleUnit_ = prefix[0];
    if (prefix.size() >= 2) compiled.secondUnit_ = prefix[1];
  }
  return compiled;
}

std::optional<SimplePattern::UnitMatches> SimplePattern::unitMatches() const {
  if (items_.size() != 1 || items_.front().kind != Kind::Atom || items_.front().unit < 0) return std::nullopt;
  const Item& atom = items_.front();
  const auto unit = static_cast<char16_t>(atom.unit);
  if (atom.min == 1 && atom.max == 1) return UnitMatches{unit, false, 1};
  if (atom.min >= 1 && atom.max == Unbounded) return UnitMatches{unit, true, atom.min};
  return std::nullopt;
}

bool SimplePattern::readsBehind() const {
  return std::any_of(items_.begin(), items_.end(), [](const Item& item) {
    return item.kind == Kind::LineStart || item.kind == Kind::TextEnd || item.kind == Kind::LineEnd;
  });
}

bool SimplePattern::handles(StringView text, Range range) const {
  const char16_t* from = text.data() + range.location;
  const char16_t* to = from + range.length;
  if (wide_) {
    return std::none_of(from, to, [&](char16_t unit) { return isSurrogate(unit) || (dotAllDot_ && unit == u'\r'); });
  }
  if (!surrogateRange_) return true;
  // Lone surrogates only; a pair cut by the range's bounds counts as two.
  for (const char16_t* at = from; at < to; ++at) {
    if (!isSurrogate(*at)) continue;
    if (*at > 0xDBFF || at + 1 == to || *(at + 1) < 0xDC00 || *(at + 1) > 0xDFFF) return false;
    ++at;
  }
  return true;
}

// One search: the text, the range's bounds, and the backtracking match.
class SimplePattern::Search {
 public:
  Search(const SimplePattern& pattern, StringView text, Range range)
      : pattern_(pattern), text_(text.data()), start_(range.location), limit_(range.end()) {}

  // The end of a match of items [item, end) that starts at `at`, or -1.
  int64_t matchFrom(size_t item, int64_t at) const {
    const std::vector<Item>& items = pattern_.items_;
    for (; item < items.size() && items[item].kind != Kind::Atom; ++item) {
      if (!holds(items[item].kind, at)) return -1;
    }
    if (item == items.size()) return at;
    const Item& atom = items[item];
    const int64_t most = std::min(atom.max, limit_ - at);
    const int64_t count = runLength(atom, at, at + most);
    if (count < atom.min) return -1;
    if (item + 1 == items.size()) return at + count;
    if (atom.keepsWholeRun) return matchFrom(item + 1, at + count);
    for (int64_t taken = count; taken >= atom.min; --taken) {
      const int64_t end = matchFrom(item + 1, at + taken);
      if (end >= 0) return end;
    }
    return -1;
  }

  // The first candidate start at or after `from` (at most `last`), or -1.
  int64_t nextCandidate(int64_t from, int64_t last) const {
    switch (pattern_.start_) {
      case Start::RangeStart:
        return from == start_ ? from : -1;
      case Start::LineStart:
        return nextLineStart(from, last);
      case Start::FirstSet:
        return nextInFirstSet(from, last);
      case Start::Everywhere:
        return from <= last ? from : -1;
    }
    return -1;
  }

  // The search of a pattern that matches runs (matchesRuns_): each run of the first atom's unit
  // that is long enough and where the anchors after it hold, in order, until `fn` answers false.
  bool forEachRun(const std::function<bool(Range)>& fn) const {
    const Item& atom = pattern_.items_.front();
    const auto unit = static_cast<char16_t>(atom.unit);
    const char16_t* const end = text_ + limit_;
    for (const char16_t* at = text_ + start_; at < end;) {
      // A run of two or more starts at the first pair of its units: the unit before it is none.
      const char16_t* run = atom.min >= 2 ? findPair(at, end, unit, unit) : findUnit(at, end, unit);
      if (run == end) return true;
      const int64_t runStart = run - text_;
      const int64_t runEnd = runStart + runLength(atom, runStart, limit_);
      at = text_ + runEnd;
      if (runEnd - runStart < atom.min) continue;
      // An end anchor holds only at the range's end or before a line terminator: most runs fail
      // on that look alone.
      const bool anchored = pattern_.items_.size() > 1;
      if (anchored && runEnd < limit_ && !isLineTerminator(text_[runEnd])) continue;
      bool anchorsHold = true;
      for (size_t item = 1; item < pattern_.items_.size() && anchorsHold; ++item) {
        anchorsHold = holds(pattern_.items_[item].kind, runEnd);
      }
      if (anchorsHold && !fn({runStart, runEnd - runStart})) return false;
    }
    return true;
  }

  // The end of the run of the first item's units from `at`. REQUIRES: the first item is an atom.
  int64_t runEnd(int64_t at) const { return at + runLength(pattern_.items_.front(), at, limit_); }

  // One code point on from `at`, a pair counting only when it ends by `bound`.
  int64_t stepFrom(int64_t at, int64_t bound) const {
    if (at + 1 < bound && text_[at] >= 0xD800 && text_[at] <= 0xDBFF && text_[at + 1] >= 0xDC00 &&
        text_[at + 1] <= 0xDFFF) {
      return at + 2;
    }
    return at + 1;
  }

 private:
  // How many units from `at` on, before `bound`, are in the atom's set.
  int64_t runLength(const Item& atom, int64_t at, int64_t bound) const {
    int64_t end = at;
    if (atom.unit >= 0) {
      const auto unit = static_cast<char16_t>(atom.unit);
      while (end < bound && text_[end] == unit) ++end;
    } else {
      const UnitSet& set = pattern_.sets_[static_cast<size_t>(atom.set)];
      while (end < bound && set.contains(text_[end])) ++end;
    }
    return end - at;
  }

  bool holds(Kind anchor, int64_t at) const {
    switch (anchor) {
      case Kind::TextStart:
        return at == start_;
      case Kind::LineStart:
        return at == start_ || (at < limit_ && isLineTerminator(text_[at - 1]));
      case Kind::TextEnd:
        if (at >= limit_) return true;
        if (at + 1 == limit_) {
          return isLineTerminator(text_[at]) && !(text_[at] == u'\n' && at > start_ && text_[at - 1] == u'\r');
        }
        return at + 2 == limit_ && text_[at] == u'\r' && text_[at + 1] == u'\n';
      case Kind::LineEnd:
        if (at >= limit_) return true;
        return isLineTerminator(text_[at]) && !(text_[at] == u'\n' && at > start_ && text_[at - 1] == u'\r');
      case Kind::Atom:
        break;
    }
    return false;
  }

  int64_t nextInFirstSet(int64_t from, int64_t last) const {
    if (from > last) return -1;
    const char16_t* begin = text_ + from;
    const char16_t* end = text_ + last + 1;
    const char16_t* found;
    if (pattern_.secondUnit_ >= 0) {
      // A match needs both units, so the pair lies within the range: last + 1 < limit.
      found = findPair(begin, end + 1, static_cast<char16_t>(pattern_.singleUnit_),
                       static_cast<char16_t>(pattern_.secondUnit_));
      if (found == end + 1) found = end;
    } else if (pattern_.singleUnit_ >= 0) {
      found = findUnit(begin, end, static_cast<char16_t>(pattern_.singleUnit_));
    } else {
      const UnitSet& set = pattern_.sets_[static_cast<size_t>(pattern_.firstSet_)];
      found = std::find_if(begin, end, [&](char16_t unit) { return set.contains(unit); });
    }
    return found == end ? -1 : found - text_;
  }

  // The range's start, or a position after a line terminator, holding a unit of the first set.
  int64_t nextLineStart(int64_t from, int64_t last) const {
    const UnitSet& first = pattern_.sets_[static_cast<size_t>(pattern_.firstSet_)];
    for (int64_t at = from; at <= last; ++at) {
      if (at != start_ && !isLineTerminator(text_[at - 1])) {
        // A terminator at `last` or later would give a start past `last`.
        const char16_t* next = findLineTerminator(text_ + at, text_ + last);
        if (next == text_ + last) return -1;
        at = next - text_ + 1;
      }
      if (at < limit_ && first.contains(text_[at])) return at;
    }
    return -1;
  }

  const SimplePattern& pattern_;
  const char16_t* text_;
  int64_t start_;
  int64_t limit_;
};

bool SimplePattern::forEachMatch(StringView text, Range range, const std::function<bool(Range)>& fn) const {
  const Search search(*this, text, range);
  if (matchesRuns_) return search.forEachRun(fn);
  const int64_t last = range.end() - minimumLength_;  // the last start a match can have
  int64_t from = range.location;
  while (from <= last) {
    const int64_t candidate = search.nextCandidate(from, last);
    if (candidate < 0) return true;
    const int64_t end = search.matchFrom(0, candidate);
    if (end < 0) {
      if (start_ == Start::RangeStart) return true;
      from = skipsRuns_ ? search.runEnd(candidate) : search.stepFrom(candidate, range.end());
      continue;
    }
    if (!fn({candidate, end - candidate})) return false;
    // After an empty match ICU steps one code point; a pair the range's end cuts is two (Regex
    // gives ICU the range as a text of its own).
    from = end > candidate ? end : search.stepFrom(end, range.end());
  }
  return true;
}

}  // namespace qv::platform
