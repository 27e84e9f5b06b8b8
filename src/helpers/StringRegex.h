// String helpers built on regular expressions (ICU syntax, property sets such as "[:Lu:]" included):
// replacement with "$n" templates, match and capture extraction, splitting, and the case, path and
// link tests. Positions count UTF-16 units.
//
// A pattern that does not compile never fails a call: the operations that the system logs for write
// one line to the system log and answer an empty result; the others answer nothing, -1 or false as
// stated. Replacement templates: "$n" inserts capture group n (as many digits as name an existing
// group; a group that does not exist or took no part inserts nothing), "\c" inserts c.
//
// Cost: one pass of the pattern over the text. firstMatch and captureGroups keep a cache of compiled
// patterns per thread. Thread-safe.
#pragma once

#include <optional>
#include <vector>

#include "platform/Regex.h"
#include "platform/String.h"

namespace qv {

using platform::RegexOptions;

String kq_stringByRegexReplacing(StringView text, StringView pattern, StringView replacementTemplate);

// The first match: element 0 the whole match, then one element per capture group (empty for a group
// that took no part); empty when nothing matches. A bad pattern logs "kq_regexmatches failed: ...".
std::vector<String> kq_regexMatches(StringView text, StringView pattern, RegexOptions options = {});
// One such array per match, in text order.
std::vector<std::vector<String>> kq_regexAllMatches(StringView text, StringView pattern,
                                                     RegexOptions options = {});
// For each match inside `range` (clipped to the text), the range of group `capture` (0 = the whole
// match); a match with fewer groups contributes nothing, a group that took no part NotFoundRange.
std::vector<Range> kq_rangesOfComponentsMatchedByRegex(StringView text, StringView pattern, int64_t capture);
std::vector<Range> kq_rangesOfComponentsMatchedByRegex(StringView text, StringView pattern,
                                                       RegexOptions options, int64_t capture);
std::vector<Range> kq_rangesOfComponentsMatchedByRegex(StringView text, StringView pattern,
                                                       RegexOptions options, Range range, int64_t capture);
// The pieces between matches alternating with the matches; a non-empty rest ends the list. No match
// or a bad pattern gives the whole text; an empty text gives nothing.
std::vector<String> kq_componentsSeparatedByRegularExpression(StringView text, StringView pattern);
// The location of the first match, or -1.
int64_t jsSearch(StringView text, StringView pattern);

// The first match of the pattern anchored at the start ("^" put before it); nothing when there is
// none or the pattern does not compile.
std::optional<String> firstMatch(StringView text, StringView pattern);
// Group `group` of the first match (anchored when asked); nothing without a match, when the match
// has fewer groups, the group took no part, or the pattern does not compile.
std::optional<String> captureGroups(StringView text, StringView pattern, int64_t group, bool anchored);

// Starts with optional non-letters, a slash and a letter ("^[^[:L:]]*/[:L:]+").
bool kq_isPath(StringView text);
// Holds a web, mail or file address: a scheme (of at most 32 characters) and "://", "www.", or an
// e-mail address.
bool kq_isLink(StringView text);
// At least two characters, lower-case letters followed by an upper-case one ("iPhone").
bool kq_isMixedCase(StringView text);
bool kq_isOnlyUppercase(StringView text);
bool kq_isOnlyLowercase(StringView text);

// In place; both answer the number of replacements.
int64_t kq_regexReplace(String& text, StringView pattern, StringView replacementTemplate);
// The same with a compiled pattern, for callers that replace in many texts.
int64_t kq_regexReplace(String& text, const platform::Regex& regex, StringView replacementTemplate);
// Removes leading and trailing white space, line breaks included.
void kq_trimWhitespace(String& text);

}  // namespace qv
