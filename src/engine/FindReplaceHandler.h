// FindReplaceHandler finds a plain (non-pattern) string in a text and replaces it; it is also the
// interface of the regular-expression and repeating handlers, so callers hold any of the three
// through it.
//
// Two independent operations:
//  - replaceAll(text) replaces every accepted occurrence in place. The find and replacement strings
//    have their literal escapes ("\t", "\u00e9", ...) processed; the replacement is otherwise
//    inserted as it reads ("$1" stays "$1"). The comparison is canonical-equivalence aware ("e" +
//    U+0301 matches "é") and case-insensitive when ignoreCase() is set. Occurrences are visited from
//    the end of the text towards its start: of overlapping ones the rightmost wins, inserted text is
//    never searched again, and the word tests of an occurrence see the text after every later
//    occurrence has been replaced. An empty find string takes the whole text as its one occurrence.
//    Each replacement takes the attributes of the first character it replaces.
//  - calcAllMatchesInString(text) lists the accepted occurrences without changing anything: exact
//    UTF-16 comparison (case-insensitive when asked), forwards, leftmost wins, no overlaps. The
//    match accessors then report them. Replace-all of this class does not touch that list.
//
// Granularity (which word boundaries an occurrence must respect; see `Granularity`): the word is the
// one containing the occurrence's first character. Replace-all asks the text system's double-click
// word for codes 1 to 3; find-all, and both operations for code 4, use kq_doubleClickAtIndex (a run
// of alphanumerics or of blanks; any other character is a word of its own). Unknown codes accept
// nothing.
//
// Cost: replace-all and find-all are linear in the text plus the replaced text. Code 0 builds the
// result in one pass while the search runs, over the text's own memory (a replacement longer than
// the find string costs a count pass first, which measures the room to make). In a text of one
// attribute run: a find string of one unit that the search compares as it is takes one pass over
// the units (see UnitReplacement; a growing one counts the unit first, then writes from the end);
// a replacement as long as a find string the search compares unit for unit is written over the
// occurrences where they lie, with no rebuild; any other replacement copies only units, with no
// work on runs per occurrence. The word codes edit from the end, and each word test
// reads at most 64 units either side of its occurrence (a word running further fails the test on
// that side). A find string whose compared form can overlap itself ("aa", "abab") is searched
// backwards, one search per occurrence.
// Not thread-safe: one handler serves one text at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/String.h"

namespace qv {

class AttributedString;

// The granularity codes of the "granularity" find parameter.
struct Granularity {
  static constexpr int64_t Contains = 0;
  static constexpr int64_t BeginsWith = 1;   // starts where its word starts
  static constexpr int64_t MatchesWord = 2;  // is exactly its word
  static constexpr int64_t EndsWith = 3;     // ends where its word ends
  static constexpr int64_t MultiWord = 4;    // is exactly the words of its first and last character
};

// The matches of the last find-all: for each match, in text order, the ranges of its groups
// (group 0 the whole match). Every match has the same number of groups; a group that took no part
// has location NotFound.
class AllMatches {
 public:
  explicit AllMatches(int64_t groupsPerMatch = 1) : groupsPerMatch_(groupsPerMatch) {}

  int64_t count() const { return static_cast<int64_t>(ranges_.size()) / groupsPerMatch_; }
  bool empty() const { return ranges_.empty(); }
  int64_t groupsPerMatch() const { return groupsPerMatch_; }
  // Group `group` of match `match`; NotFoundRange for a match or group that does not exist.
  Range group(int64_t match, int64_t group) const;
  Range range(int64_t match) const { return group(match, 0); }

  // Empties the list; later matches have `groupsPerMatch` groups (at least 1).
  void clear(int64_t groupsPerMatch);
  // REQUIRES: `groups` holds groupsPerMatch() ranges.
  void append(const Range* groups) { ranges_.insert(ranges_.end(), groups, groups + groupsPerMatch_); }

 private:
  int64_t groupsPerMatch_;
  std::vector<Range> ranges_;
};

class FindReplaceHandler {
 public:
  // Empty find and replacement, granularity 0, ignoreCase true, captureGroup 0.
  FindReplaceHandler() = default;
  FindReplaceHandler(String find, String replace, bool ignoreCase, int64_t granularity);
  virtual ~FindReplaceHandler() = default;

  virtual bool isRegex() const { return false; }

  // Replace-all on a plain string: the same as on an attributed string without attributes.
  void replaceAllText(String& text);
  virtual void replaceAll(AttributedString& text) { replaceAllStandard(text); }
  void replaceAllStandard(AttributedString& text);

  virtual bool isValid() { return true; }

  // Find-all; true when at least one occurrence was accepted.
  virtual bool calcAllMatchesInString(StringView text);

  int64_t matchCount() const { return allMatchesArray_.count(); }
  // The range of group `capture` of match `index`; NotFoundRange when either does not exist or the
  // group took no part.
  Range rangeOfMatchedStringAtIndex(int64_t index, int64_t capture) const;
  Range rangeOfMatchedStringAtIndex(int64_t index) const { return rangeOfMatchedStringAtIndex(index, 0); }
  // Group 0 of every match.
  std::vector<Range> matchArray() const { return matchArrayForCapture(0); }
  const AllMatches& allCapturesMatchArray() const { return allMatchesArray_; }
  // Group `capture` of every match that has it, in match order.
  std::vector<Range> matchArrayForCapture(int64_t capture) const;

  const String& findString() const { return findString_; }
  void setFindString(StringView find) { findString_.assign(find); }
  const String& replaceString() const { return replaceString_; }
  void setReplaceString(StringView replace) { replaceString_.assign(replace); }
  int64_t granularity() const { return granularity_; }
  void setGranularity(int64_t granularity) { granularity_ = granularity; }
  bool ignoreCase() const { return ignoreCase_; }
  void setIgnoreCase(bool ignoreCase) { ignoreCase_ = ignoreCase; }
  // Which group a caller wants reported; the handler itself never reads it.
  int64_t captureGroup() const { return captureGroup_; }
  void setCaptureGroup(int64_t captureGroup) { captureGroup_ = captureGroup; }
  const AllMatches& allMatchesArray() const { return allMatchesArray_; }

 protected:
  AllMatches allMatchesArray_;

 private:
  void replaceEveryOccurrence(AttributedString& text, StringView find, StringView replacement) const;

  bool ignoreCase_ = true;
  int64_t captureGroup_ = 0;
  int64_t granularity_ = Granularity::Contains;
  String findString_;
  String replaceString_;
};

}  // namespace qv
