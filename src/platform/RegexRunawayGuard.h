// RegexRunawayGuard ends ICU match attempts that never finish.
//
// ICU's matcher loops forever, without using memory, on a few patterns that compile: a lazy loop
// over something that can be empty, followed by an element that fails, with a later alternative
// ("(?:)*?w|", "^*?x|", "(a|)+?b|c"). A cleaner's pattern comes from its user or from an imported
// file, so such a pattern must not hang the process.
//
// What callers may rely on:
//  - One match attempt (ICU's try at one start position) that runs longer than
//    AllowedTicks(textLength) ends the search with U_REGEX_STOPPED_BY_CALLER. The allowance is
//    1000 ticks plus one per 64 units of text (a tick is 10000 engine steps, about 0.1 ms; a
//    short text's runaway ends within a fraction of a second, a 10 MB text's within seconds).
//    Patterns that end take a few steps per character they look at, far below it, however many
//    attempts a search makes: the count starts again at every attempt.
//  - The guard works through ICU's match and find-progress callbacks and keeps its count per
//    thread, so it costs one call per attempt and one per tick.
// REQUIRES: beginSearch() before every uregex_find*/uregex_findNext on a guarded matcher, on the
// thread that searches.
#pragma once

#include <unicode/uregex.h>

#include <cstdint>

namespace qv::platform {

class RegexRunawayGuard {
 public:
  static int32_t AllowedTicks(int64_t textLength);

  // Installs the guard's callbacks on `matcher` for a text of `textLength` units.
  static void install(URegularExpression* matcher, int64_t textLength, UErrorCode* status);
  // Starts the count of the next search's first attempt.
  static void beginSearch();
};

}  // namespace qv::platform
