// SimplePattern: a fast matcher for the small patterns most cleaners use, giving exactly the
// matches ICU gives for them. Regex uses it where it can and ICU everywhere else.
//
// The patterns it takes are a sequence of up to 32 items, each one of:
//  - an atom: a literal character (BMP, no surrogate), an escape (\t \n \r \f, \xhh, \x{h..h},
//    \uhhhh, or a backslash before ASCII punctuation), "." or a simple class ("[a-z \t]", "[^\n]":
//    characters, escapes and ranges only), with an optional greedy quantifier (* + ? {n} {n,} {n,m});
//  - an anchor, "^" or "$", with ICU's meaning with or without the anchors-match-lines option:
//    "^" at the range's start (or after a line terminator, never at the range's end); "$" at the
//    range's end or before a final line terminator (before any line terminator), never between
//    "\r" and "\n". Line terminators are \n \v \f \r U+0085 U+2028 U+2029.
// At most one atom may have a count that varies ("a+b", not "a+b*"), so an attempt never costs
// more than the run it looks at (and a search of " +$" stays linear even over a long run of
// spaces). A pattern that starts with "^" under the anchors-match-lines option is taken only when
// its first atom must match and cannot match "\n". There are no groups, alternatives, lazy or
// possessive quantifiers, look-around or properties; `make` answers nullopt for such patterns and
// Regex leaves them to ICU.
//
// Matching is ICU's: at each start, leftmost first, every quantifier greedy with backtracking;
// after an empty match the search goes on one code point further (a pair that the range's end
// cuts is two, as ICU sees the range as a text of its own). The first item's characters
// pick the candidate starts, so a search costs about one look at each unit plus the work at each
// candidate (for most patterns a few units); a pattern whose matches are whole runs of one unit
// (" {2,}", " +$") goes from run to run. Matching is by code point, as in ICU: a character
// outside the BMP is never in a class or a literal, and is one character to "." and a negated
// class. `handles` answers false, and ICU takes the range, where units alone cannot tell: a range
// holding surrogates for a pattern with "." or a negated class (or "\r" for a "." that takes
// "\r\n" as one), and a range holding a lone surrogate for a class whose range spans U+D800-U+DFFF.
//
// Immutable after `make`: one instance serves any number of threads.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/String.h"

namespace qv::platform {

class SimplePattern {
 public:
  // The pattern when it lies inside the subset; nullopt otherwise. Every pattern taken is one
  // ICU compiles (counts up to ICU's 16777215 included), so Regex leaves ICU's compile until a
  // search needs it.
  static std::optional<SimplePattern> make(StringView pattern, bool anchorsMatchLines,
                                           bool dotMatchesLineSeparators);

  // Whether forEachMatch gives ICU's answer for this range of this text.
  bool handles(StringView text, Range range) const;

  // Whether a search reads units before the position it tries: the anchors other than "^" without
  // the anchors-match-lines option look at the one unit before. A search that has reported a
  // match reads nothing before the match's end, less that one unit.
  bool readsBehind() const;

  // The fewest units a match can have.
  int64_t minimumLength() const { return minimumLength_; }

  // When the pattern is one unit ("\t") or a greedy unbounded run of it (" {2,}", "\n+"): every
  // match is then that one unit, or a whole run of it of at least `minimum` units.
  struct UnitMatches {
    char16_t unit;
    bool wholeRuns;
    int64_t minimum;
  };
  std::optional<UnitMatches> unitMatches() const;

  // Calls `fn` with each match inside `range`, in order, not overlapping, until it answers false;
  // answers false when `fn` stopped the search. REQUIRES: handles(text, range).
  bool forEachMatch(StringView text, Range range, const std::function<bool(Range)>& fn) const;

 private:
  // A set of units: a bitmap below 256, sorted ranges above.
  struct UnitSet {
    std::bitset<256> low;
    std::vector<std::pair<char16_t, char16_t>> high;
    bool negated = false;

    bool contains(char16_t unit) const { return (unit < 256 ? low[unit] : containsHigh(unit)) != negated; }
    bool containsHigh(char16_t unit) const;
    int32_t single() const;  // the one unit of a set of one unit, or -1
    void add(char16_t first, char16_t last);
    bool removeSurrogates();  // true when the set held some
    bool holdsLineTerminator() const;
    bool overlaps(const UnitSet& other) const;  // true whenever either set is negated
  };

  enum class Kind : uint8_t { Atom, TextStart, TextEnd, LineStart, LineEnd };
  struct Item {
    Kind kind = Kind::Atom;
    int set = -1;  // index into sets_ for an atom
    int64_t min = 1;
    int64_t max = 1;
    // The item after this atom cannot match inside the atom's run, so giving units of the run
    // back never leads to a match: only the whole run is tried.
    bool keepsWholeRun = false;
    int32_t unit = -1;  // the one unit an atom's set holds, when it holds one
  };

  class Parser;
  class Search;

  SimplePattern() = default;

  std::vector<UnitSet> sets_;
  std::vector<Item> items_;
  int64_t minimumLength_ = 0;
  bool wide_ = false;       // some atom matches every code point outside a set (negated or ".")
  bool surrogateRange_ = false;  // some set's range spans the surrogates (taken out of the set)
  bool dotAllDot_ = false;  // some "." also takes "\r\n" whole
  // How candidate starts are found: only the range's start, after line terminators, by the first
  // atom's set (`firstSet_`), or everywhere.
  enum class Start : uint8_t { RangeStart, LineStart, FirstSet, Everywhere } start_ = Start::Everywhere;
  int firstSet_ = -1;
  bool skipsRuns_ = false;  // a failed start skips the rest of its run of the first atom
  // Every match is a whole run of one unit, at least as long as the first atom's minimum, where
  // the end anchors after it hold: the search goes from run to run.
  bool matchesRuns_ = false;
  // The units every match starts with, when known: the first, and the second.
  int32_t singleUnit_ = -1;
  int32_t secondUnit_ = -1;
};

}  // namespace qv::platform
