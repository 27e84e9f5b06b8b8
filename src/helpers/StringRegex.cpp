/*
 * Runs regular expressions over UTF-16 text to match, split, replace and classify it. Patterns
 * compile by one of three routes: compile is silent about a bad pattern, compileLogged reports the
 * reason, and cachedRegex keeps the outcome per thread. Matches arrive as ranges, which groupText
 * turns into copies of the text. Replacement builds a second string and swaps it in only when
 * something matched. The letter case tests read character types directly, and the path and link
 * tests first look for a telltale character, so most words never reach the expression engine.
 */
#include "helpers/StringRegex.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <map>
#include <utility>

#include "platform/Log.h"

namespace qv {
namespace {

using platform::Log;
using platform::Regex;
using platform::RegexMatch;

// Silent on failure: callers show a bad pattern only through their result, such as -1, 0 or the
// unsplit text.
std::optional<Regex> compile(StringView pattern, RegexOptions options = {}) {
  auto made = Regex::make(pattern, options);
  if (!made) return std::nullopt;
  return std::move(made).value();
}

// The compiled pattern; a pattern that does not compile logs `failureLine` and the reason.
std::optional<Regex> compileLogged(StringView pattern, RegexOptions options, const std::string& failureLine) {
  auto made = Regex::make(pattern, options);
  if (!made) {
    Log::system(failureLine + made.error().message);
    return std::nullopt;
  }
  return std::move(made).value();
}

constexpr char kMatchesFailed[] = "kq_regexmatches failed: ";

Range whole(StringView text) { return {0, static_cast<int64_t>(text.size())}; }

String groupText(StringView text, Range group) {
  // This test must come before the casts: a location beyond the text would make substr throw.
  if (!group.found()) return {};
  return String(text.substr(static_cast<size_t>(group.location), static_cast<size_t>(group.length)));
}

std::vector<String> groupTexts(StringView text, const RegexMatch& match) {
  std::vector<String> texts;
  texts.reserve(match.groups.size());
  for (Range group : match.groups) texts.push_back(groupText(text, group));
  return texts;
}

// Entry 0 of match.groups is the whole match, so two capture groups give a groupCount of 3. The
// template "$12" then inserts group 1 followed by a literal "2", because 12 is not below 3; with
// 13 entries it inserts group 12.
void appendExpanded(String& out, StringView text, const RegexMatch& match, StringView replacementTemplate) {
  const int64_t groupCount = static_cast<int64_t>(match.groups.size());
  for (size_t i = 0; i < replacementTemplate.size(); ++i) {
    char16_t c = replacementTemplate[i];
    // An escaped "$" comes out as a plain "$". A backslash that ends the template has nothing to
    // escape and is copied as it is.
    if (c == u'\\' && i + 1 < replacementTemplate.size()) {
      out.push_back(replacementTemplate[++i]);
    } else if (c == u'$' && i + 1 < replacementTemplate.size() && replacementTemplate[i + 1] >= u'0' &&
               replacementTemplate[i + 1] <= u'9') {
      // The first digit is taken whether or not such a group exists; only further digits must
      // still name an existing group.
      int64_t group = replacementTemplate[++i] - u'0';
      while (i + 1 < replacementTemplate.size() && replacementTemplate[i + 1] >= u'0' &&
             replacementTemplate[i + 1] <= u'9' && group * 10 + (replacementTemplate[i + 1] - u'0') < groupCount) {
        group = group * 10 + (replacementTemplate[++i] - u'0');
      }
      out += groupText(text, match.group(group));
    } else {
      out.push_back(c);
    }
  }
}

// `copied` is the end of the last match, so each step appends the untouched gap and then the
// expansion. Replacing "[0-9]" by "#" in "a1b2" appends "a", "#", "b", "#" and returns 2. `text`
// must not change during the loop, since the match ranges refer to it.
int64_t replaceAll(String& text, const Regex& regex, StringView replacementTemplate) {
  String out;
  int64_t count = 0;
  size_t copied = 0;
  regex.forEachMatch(text, whole(text), [&](const RegexMatch& match) {
    Range found = match.range();
    out.append(text, copied, static_cast<size_t>(found.location) - copied);
    appendExpanded(out, text, match, replacementTemplate);
    copied = static_cast<size_t>(found.end());
    ++count;
    return true;
  });
  if (count == 0) return 0;
  out.append(text, copied);
  text = std::move(out);
  return count;
}

// Compiled patterns of firstMatch and captureGroups, per thread; cleared when it grows large.
const Regex* cachedRegex(StringView pattern, bool anchored) {
  // One cache per form, looked up by the view: a hit allocates nothing.
  thread_local std::map<String, std::optional<Regex>, std::less<>> caches[2];
  // Bounds each of the two maps separately, so a thread holds at most 256 patterns per form.
  constexpr size_t kLimit = 256;
  auto& cache = caches[anchored ? 1 : 0];
  auto found = cache.find(pattern);
  if (found == cache.end()) {
    // Clearing comes before the insertion, so the new entry survives. It destroys the expressions
    // behind pointers returned earlier, so a caller must use its pointer at once and not keep it
    // across another call.
    if (cache.size() >= kLimit) cache.clear();
    String source(anchored ? u"^" : u"");
    source += pattern;
    // The key is the pattern without the added "^", which is why the anchored form needs its own
    // map. A failed compilation is stored as an empty optional, so a bad pattern is not compiled
    // again on each call.
    found = cache.emplace(String(pattern), compile(source)).first;
  }
  return found->second ? &*found->second : nullptr;
}

// For the fixed patterns of the tests below.
bool matchesSomewhere(StringView text, StringView pattern) {
  const Regex* regex = cachedRegex(pattern, false);
  return regex && regex->firstMatch(text, whole(text)).has_value();
}

// Whether the text holds upper-case ("[:Lu:]") and lower-case ("[:Ll:]") letters.
struct LetterCases {
  bool upper = false;
  bool lower = false;
};

// Title-case letters and letters without case set neither flag. U16_NEXT advances `i` by one or
// two units, so the loop has no step of its own, and it stops once both cases are seen.
LetterCases letterCases(StringView text) {
  LetterCases cases;
  for (size_t i = 0; i < text.size() && !(cases.upper && cases.lower);) {
    UChar32 character;
    U16_NEXT(text.data(), i, text.size(), character);
    const int8_t type = u_charType(character);
    cases.upper = cases.upper || type == U_UPPERCASE_LETTER;
    cases.lower = cases.lower || type == U_LOWERCASE_LETTER;
  }
  return cases;
}

// Every form of link holds "://", "www." (in either case) or "@": most words need no search.
bool mayHoldLink(StringView text) {
  // A true answer only means that the search is worth running: "@home" passes here, but the
  // pattern in kq_isLink rejects it for having no name before the "@".
  if (text.find(u"://") != StringView::npos || text.find(u'@') != StringView::npos) return true;
  auto isW = [](char16_t unit) { return unit == u'w' || unit == u'W'; };
  for (size_t stop = text.find(u'.'); stop != StringView::npos; stop = text.find(u'.', stop + 1)) {
    if (stop >= 3 && isW(text[stop - 3]) && isW(text[stop - 2]) && isW(text[stop - 1])) return true;
  }
  return false;
}

}  // namespace

String kq_stringByRegexReplacing(StringView text, StringView pattern, StringView replacementTemplate) {
  String out(text);
  kq_regexReplace(out, pattern, replacementTemplate);
  return out;
}

std::vector<String> kq_regexMatches(StringView text, StringView pattern, RegexOptions options) {
  auto regex = compileLogged(pattern, options, kMatchesFailed);
  if (!regex) return {};
  auto match = regex->firstMatch(text, whole(text));
  // A match of a pattern without groups gives one element, so an empty vector means that nothing
  // matched or the pattern was bad.
  return match ? groupTexts(text, *match) : std::vector<String>{};
}

std::vector<std::vector<String>> kq_regexAllMatches(StringView text, StringView pattern, RegexOptions options) {
  auto regex = compileLogged(pattern, options, kMatchesFailed);
  if (!regex) return {};
  std::vector<std::vector<String>> all;
  regex->forEachMatch(text, whole(text), [&](const RegexMatch& match) {
    all.push_back(groupTexts(text, match));
    return true;
  });
  return all;
}

std::vector<Range> kq_rangesOfComponentsMatchedByRegex(StringView text, StringView pattern, int64_t capture) {
  return kq_rangesOfComponentsMatchedByRegex(text, pattern, RegexOptions{}, whole(text), capture);
}

std::vector<Range> kq_rangesOfComponentsMatchedByRegex(StringView text, StringView pattern,
                                                       RegexOptions options, int64_t capture) {
  return kq_rangesOfComponentsMatchedByRegex(text, pattern, options, whole(text), capture);
}

std::vector<Range> kq_rangesOfComponentsMatchedByRegex(StringView text, StringView pattern,
                                                       RegexOptions options, Range range, int64_t capture) {
  auto regex = compileLogged(pattern, options, "kq_rangesOfComponentsMatchedByRegex:options:range:capture: error - ");
  if (!regex) return {};
  std::vector<Range> ranges;
  Range searched = intersection(range, whole(text));
  // A group number the pattern does not have gives an empty result without a log line. Capture 0
  // passes even for a pattern without groups.
  if (capture < 0 || capture > regex->captureGroupCount() || searched.location > whole(text).length) return ranges;
  regex->forEachMatch(text, searched, [&](const RegexMatch& match) {
    // A group that took no part is still added, so the index in the result stays the index of the
    // match.
    ranges.push_back(match.group(capture));
    return true;
  });
  return ranges;
}

std::vector<String> kq_componentsSeparatedByRegularExpression(StringView text, StringView pattern) {
  if (text.empty()) return {};
  auto regex = compile(pattern);
  if (!regex) return {String(text)};
  std::vector<String> pieces;
  int64_t previousEnd = 0;
  regex->forEachMatch(text, whole(text), [&](const RegexMatch& match) {
    Range found = match.range();
    // Pieces are added even when empty, which keeps text at even and matches at odd positions:
    // splitting ",a" at "," gives "", ",", "a". At the end an empty rest is left out, so "a,"
    // gives "a", ",".
    pieces.push_back(groupText(text, {previousEnd, found.location - previousEnd}));
    pieces.push_back(groupText(text, found));
    previousEnd = found.end();
    return true;
  });
  if (previousEnd < whole(text).length) pieces.push_back(groupText(text, {previousEnd, whole(text).length - previousEnd}));
  return pieces;
}

int64_t jsSearch(StringView text, StringView pattern) {
  auto regex = compile(pattern);
  if (!regex) return -1;
  auto match = regex->firstMatch(text, whole(text));
  return match ? match->range().location : -1;
}

std::optional<String> firstMatch(StringView text, StringView pattern) {
  return captureGroups(text, pattern, 0, true);
}

std::optional<String> captureGroups(StringView text, StringView pattern, int64_t group, bool anchored) {
  const Regex* regex = cachedRegex(pattern, anchored);
  if (!regex) return std::nullopt;
  auto match = regex->firstMatch(text, whole(text));
  // The match can succeed while the group took no part, as with the second group of "(a)|(b)" on
  // "a"; both cases answer nothing.
  if (!match || !match->group(group).found()) return std::nullopt;
  return groupText(text, match->group(group));
}

bool kq_isPath(StringView text) {
  if (text.find(u'/') == StringView::npos) return false;  // most words: no search needed
  // Compiled once per thread and kept even on failure, so the error line appears at most once per
  // thread. Letters before the first slash rule a text out: "./a" matches and "src/main" does not.
  thread_local const std::optional<Regex> pattern = compileLogged(u"^[^[:L:]]*/[:L:]+", {}, "pathDetector Error: ");
  return pattern && pattern->firstMatch(text, whole(text)).has_value();
}

bool kq_isLink(StringView text) {
  if (!mayHoldLink(text)) return false;
  // A scheme has at most 32 characters, and a mail address is tried only from the start of its run
  // of name characters (from any later one it fails alike): both keep a long word from being scanned
  // again from each of its characters.
  return matchesSomewhere(text,
                          u"(?i)(?:\\b[a-z][a-z0-9+.-]{0,31}://|\\bwww\\.)[^\\s<>\"]+"
                          u"|(?<![\\w.%+-])[\\w.%+-]+@[\\w-]+(?:\\.[\\w-]+)+");
}

bool kq_isMixedCase(StringView text) {
  // "^[:Ll:]+[:Lu:]", a code point at a time.
  if (text.size() < 2) return false;
  // A single letter outside the basic plane takes two units and passes the length test, but then
  // the loop below has nothing to read and the answer is false.
  size_t i = 0;
  UChar32 character;
  U16_NEXT(text.data(), i, text.size(), character);
  if (u_charType(character) != U_LOWERCASE_LETTER) return false;
  while (i < text.size()) {
    U16_NEXT(text.data(), i, text.size(), character);
    // The first character that is not lower-case decides: "iPhone" stops at "P" and gives true,
    // "a1B" stops at "1" and gives false.
    if (u_charType(character) != U_LOWERCASE_LETTER) return u_charType(character) == U_UPPERCASE_LETTER;
  }
  return false;
}

// Digits and punctuation do not count, so "ABC-12" passes, but a text without letters, such as
// "123", fails both this test and kq_isOnlyLowercase.
bool kq_isOnlyUppercase(StringView text) {
  const LetterCases cases = letterCases(text);
  return cases.upper && !cases.lower;
}

bool kq_isOnlyLowercase(StringView text) {
  const LetterCases cases = letterCases(text);
  return cases.lower && !cases.upper;
}

int64_t kq_regexReplace(String& text, StringView pattern, StringView replacementTemplate) {
  auto regex = compile(pattern);
  return regex ? replaceAll(text, *regex, replacementTemplate) : 0;
}

int64_t kq_regexReplace(String& text, const Regex& regex, StringView replacementTemplate) {
  return replaceAll(text, regex, replacementTemplate);
}

void kq_trimWhitespace(String& text) {
  // Text made only of white space is emptied here, and the second pass finds nothing.
  kq_regexReplace(text, u"^\\s+", u"");
  kq_regexReplace(text, u"\\s+$", u"");
}

}  // namespace qv
