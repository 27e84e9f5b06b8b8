// RegexFindReplaceHandler is the regular-expression form of FindReplaceHandler: ICU patterns,
// replacement templates (see ReplacementStringProcessor), and an optional hook that rewrites every
// expanded replacement before it is inserted.
//
// What callers may rely on:
//  - The pattern is compiled exactly as it reads (no literal escapes), once, on first use; changing
//    regexFindString() later does not recompile. A pattern that does not compile finds nothing and
//    reports nothing; isValid() tells.
//  - Find-all keeps the non-empty matches, in text order, without overlaps, each with all its
//    groups. Granularity has no effect here.
//  - Replace-all replaces every match found in the unchanged text; every captured value is read from
//    the text as it was before the first replacement (so a group inside a look-ahead never reads
//    replaced text). The whole replacement of a match carries the attributes of the match's first
//    character. The result is the one a last-to-first replacement gives, built in one pass while
//    the search runs. Like that of every handler, it leaves the list of the last find-all as it was;
//    captureMax() then describes the last match replaced.
//  - Option bits: 2 case-insensitive, 4 "x" comments and white space, 8 "s" dot matches line
//    separators, 16 "m" anchors match lines, 32 "w" Unicode word boundaries. Case-insensitivity is
//    on when bit 2 is set or ignoreCase() is true.
//
// Cost: replace-all is one pass over the text that searches and builds the result together; it
// keeps no list of the matches and allocates nothing per match unless a hook is set. A template
// without "$" is expanded once, not per match. Where our own matcher searches, the result is
// written over the text; a replacement template longer than the shortest match then costs a count
// pass first, which measures the room the text makes. In a text of one attribute run, a pattern
// whose matches are one unit or whole runs of one unit ("\t", " {2,}") with a template without
// "$" takes one pass over the units (see UnitReplacement), growing ones from the end.
// Not thread-safe: one handler serves one text at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/FindReplaceHandler.h"
#include "engine/ReplacementStringProcessor.h"
#include "platform/Regex.h"

namespace qv {

class RegexFindReplaceHandler : public FindReplaceHandler, public ReplacementStringProcessorDelegate {
 public:
  // The internal option bits.
  static constexpr uint64_t CaseInsensitive = 2;
  static constexpr uint64_t AllowCommentsAndWhitespace = 4;  // "x"
  static constexpr uint64_t DotMatchesLineSeparators = 8;    // "s"
  static constexpr uint64_t AnchorsMatchLines = 16;          // "m"
  static constexpr uint64_t UseUnicodeWordBoundaries = 32;   // "w"
  // The bits of the option letters "m", "s", "w", "x", wherever they stand in `letters`; every
  // other character (upper case and "i" included) adds nothing.
  static uint64_t optionsFromLetters(StringView letters);

  // ignoreCase = the flag; the bits as given, plus 2 when the flag is set.
  RegexFindReplaceHandler(String regex, String replace, bool ignoreCase, uint64_t options);
  // ignoreCase = not matchCase; the bits of the option letters, plus 2 when matchCase is false.
  RegexFindReplaceHandler(String regex, String replace, bool matchCase, StringView regexOptions);

  bool isRegex() const override { return true; }
  void replaceAll(AttributedString& text) override { replaceAllRegex(text); }
  void replaceAllRegex(AttributedString& text);
  bool isValid() override;
  bool calcAllMatchesInString(StringView text) override;

  // The delegate answers for the match being replaced.
  int64_t captureMax() const override;
  StringView capturedValue(int64_t n) const override;
  // Makes match `index` of the last find-all the one being replaced.
  void updateCapturedStringsForIndex(int64_t index);

  // Compiles the pattern unless already done; true when an expression is held afterwards.
  bool compileRegex();
  // Bounds every later search, for patterns typed while the user waits (see Regex::setTimeLimit):
  // a search that runs out ends with the matches found so far. 0 (the default) means none.
  void setTimeLimit(std::chrono::milliseconds limit);
  platform::RegexOptions convertedNSRegexOptions() const;

  uint64_t regexOptions() const { return regexOptions_; }
  // The pattern that is compiled.
  virtual String regexFindString() const { return regexFindString_; }
  void setRegexFindString(StringView regex) { regexFindString_.assign(regex); }
  const String& regexReplaceString() const { return regexReplaceString_; }
  void setRegexReplaceString(StringView replace) { regexReplaceString_.assign(replace); }

  using AdjustReplacement = std::function<String(String)>;
  const AdjustReplacement& adjustReplacement() const { return adjustReplacement_; }
  void setAdjustReplacement(AdjustReplacement hook) { adjustReplacement_ = std::move(hook); }

 private:
  // The compiled pattern, or null when the pattern is empty or does not compile (nothing is found).
  const platform::Regex* searchableRegex();
  // Replace-all of a pattern whose matches are one unit or whole runs of one unit (see
  // UnitReplacement), in a text of one run, by a replacement that is the same for every match;
  // false, with nothing done, when the pattern or the replacement is not of that kind.
  bool replaceUnitMatches(const platform::Regex& regex, AttributedString& text, StringView replacement);

  uint64_t regexOptions_ = 0;
  String regexFindString_;
  String regexReplaceString_;
  std::vector<Range> captureStringRanges_;
  StringView captureSrc_;  // the text being searched; set only while replace-all runs
  std::optional<platform::Regex> regex_;
  bool patternFailed_ = false;
  std::chrono::milliseconds timeLimit_{0};
  AdjustReplacement adjustReplacement_;
};

}  // namespace qv
