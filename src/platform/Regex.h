// Regex: ICU regular expressions over UTF-16 text, the one pattern engine of the system.
//
// Syntax is ICU's, property sets such as "[:L:]" and "[:Quotation_Mark:]" included. Every position is
// a UTF-16 unit of the searched text (never of the range searched). Matching sees only the range it is
// given: look-around does not reach outside it, and ^ and $ match at its ends.
//
// Simple patterns (a sequence of characters, classes and anchors with greedy quantifiers, see
// SimplePattern.h) without the "i" and "x" options and without a time limit are matched by our own
// matcher, with exactly ICU's results, in a fraction of its time; everything else goes to ICU.
//
// A Regex holds one compiled pattern and one matcher. Compiling happens once: in `make`, or for a
// simple pattern on the first search our own matcher leaves to ICU (a time limit, surrogates), so
// that most cleaners never pay ICU's compile. Every search
// resets the same matcher on the new text, so searches allocate nothing beyond the results they return
// (`forEachMatch` reuses one RegexMatch for every match). Copies share nothing mutable: a copy clones
// the compiled pattern. Moves are cheap.
//
// ICU keeps backtracking states on a stack of its own, in the heap, for every character a loop takes.
// A search may use up to 64 bytes of it per unit of the text searched (at least ICU's 8 MB), so a
// loop may take a run as long as the text; a search that needs more fails (MatchOutcome::Failed,
// lastError() "U_REGEX_STACK_OVERFLOW") and never crashes. Memory is taken only as a search uses it.
//
// Not thread-safe: searching changes the matcher, so one instance serves one thread at a time; give
// every thread its own copy.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/SimplePattern.h"
#include "platform/String.h"

struct URegularExpression;
struct UText;

namespace qv::platform {

struct RegexOptions {
  bool caseInsensitive = false;
  bool allowCommentsAndWhitespace = false;  // "x": blanks and #-comments in the pattern are ignored
  bool dotMatchesLineSeparators = false;    // "s"
  bool anchorsMatchLines = false;           // "m": ^ and $ at every line start and end
  bool useUnicodeWordBoundaries = false;    // "w": \b follows the Unicode word rules
};

// One match: groups[0] is the whole match, groups[n] capture group n. A group that took no part in
// the match has location NotFound and length 0. Every match has captureGroupCount() + 1 groups.
struct RegexMatch {
  std::vector<Range> groups;

  Range range() const { return groups[0]; }
  // The range of group `n`; NotFoundRange for a group that took no part or does not exist.
  Range group(int64_t n) const {
    return n >= 0 && n < static_cast<int64_t>(groups.size()) ? groups[n] : NotFoundRange;
  }
};

// How a search ended.
enum class MatchOutcome {
  Finished,  // every match in the range was visited
  Stopped,   // the callback asked to stop
  Failed,    // the time limit expired or the matcher ran out of stack; see Regex::lastError()
};

class Regex {
 public:
  // Compiles `pattern` exactly as it reads. When the pattern does not compile, the error's message
  // is ICU's description of the fault, e.g. "U_REGEX_MISMATCHED_PAREN at offset 1".
  static Result<Regex> make(StringView pattern, RegexOptions options = {});

  Regex(const Regex& other);
  Regex& operator=(const Regex& other);
  Regex(Regex&& other) noexcept;
  Regex& operator=(Regex&& other) noexcept;
  ~Regex();

  const String& pattern() const { return pattern_; }
  RegexOptions options() const { return options_; }
  int captureGroupCount() const;

  // Every match inside `range` of `text`, in text order, not overlapping. An empty match is reported
  // like any other; the search then goes on one character further. A search that fails answers the
  // matches found before the failure. REQUIRES: range lies within text.
  std::vector<RegexMatch> matches(StringView text, Range range) const;
  // The first match inside `range`, or nullopt (also when the search fails).
  std::optional<RegexMatch> firstMatch(StringView text, Range range) const;
  // Calls `fn` for each match inside `range` in order until it answers false. Streams: memory does
  // not grow with the number of matches. `fn` must not use this Regex.
  MatchOutcome forEachMatch(StringView text, Range range,
                            const std::function<bool(const RegexMatch&)>& fn) const;
  // Whether forEachMatch over `range` of `text` cannot fail and, once it has reported a match,
  // reads no unit before that match's end less unitsReadBehind(): its callback may then overwrite
  // the text up to there. Costs at most one scan of the range.
  bool readsOnlyAhead(StringView text, Range range) const;
  // 1 when the pattern's anchors look at the unit before a position ("$", and "^" with the
  // anchors-match-lines option), else 0.
  int64_t unitsReadBehind() const { return simple_ && simple_->readsBehind() ? 1 : 0; }
  // The fewest units every match has, as far as known without ICU: 0 for a pattern ICU matches.
  int64_t minimumMatchLength() const { return simple_ ? simple_->minimumLength() : 0; }
  // When every match forEachMatch reports is one given unit, or a whole run of one unit, for any
  // text (see SimplePattern::unitMatches): what they are. nullopt otherwise.
  std::optional<SimplePattern::UnitMatches> unitMatches() const;

  // Bounds the work of every later search, for patterns typed by the user: a search that takes
  // longer fails (MatchOutcome::Failed, lastError() "U_REGEX_TIME_OUT") instead of hanging. ICU
  // counts the limit in matching steps of roughly a millisecond each. 0 (the default) means none.
  void setTimeLimit(std::chrono::milliseconds limit);
  // Why the last search failed; empty when it did not.
  const std::string& lastError() const { return lastError_; }

  // `literal` as a pattern that matches exactly it (every metacharacter escaped).
  static String escapedPattern(StringView literal);
  // `literal` as a replacement template that inserts exactly it ("\" and "$" escaped).
  static String escapedTemplate(StringView literal);

 private:
  Regex(URegularExpression* matcher, String pattern, RegexOptions options);
  // ICU's compiled pattern, or null with `error` set.
  static URegularExpression* open(StringView pattern, RegexOptions options, std::string& error);
  // Compiles ICU's pattern unless done; false (lastError_ set) when there is none.
  bool compiled() const;
  void applyTimeLimit() const;
  void prepare(StringView text, Range range) const;  // REQUIRES: matcher_ is not null, range within text
  void readGroups(RegexMatch& match) const;
  bool findNext() const;  // false at the end or on failure (then lastError_ is set)

  mutable URegularExpression* matcher_ = nullptr;  // null until ICU is needed, for a simple pattern
  std::optional<SimplePattern> simple_;  // the fast matcher, for a pattern inside its subset
  String pattern_;
  RegexOptions options_;
  std::chrono::milliseconds timeLimit_{0};
  mutable std::string lastError_;
  mutable UText* text_ = nullptr;  // over the range of the current search; reused between searches
  mutable int64_t searchOffset_ = 0;  // where that range starts in the searched text
  mutable int32_t stackLimit_ = 0;  // the backtracking stack limit last given to matcher_; 0 for ICU's own
};

}  // namespace qv::platform
