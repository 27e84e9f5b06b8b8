// Throughput of the pattern engine and the literal search over a 100 MB text (50 M UTF-16 units).
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/Regex.h"
#include "platform/StringSearch.h"

namespace {

using qv::platform::Regex;
using qv::platform::RegexMatch;
using qv::platform::SearchOptions;
using qv::platform::StringSearch;

// Measures regular expressions and plain searches on one shared text, which is built on first use
// and kept for the whole process. countMatches() drives the regex benchmarks through a callback,
// searchAll() does the same for StringSearch, and BM_RegexMatchesVector collects the matches
// instead. Callers fetch the text before their timed loop, so building it is not measured.
const qv::String& largeText() {
  static const qv::String text = [] {
    // The line is 70 units long and holds one match for each pattern and needle used below. The
    // text is therefore 748,983 lines, and that is the count to expect in the "matches" counter.
    const qv::String line = u"The quick brown fox jumps over the lazy dog 1234 times, caf\u00e9 au lait.\n";
    qv::String built;
    const size_t units = 50u * 1024 * 1024;
    // The loop stops at the first size at or over the target, so one extra line of room is enough
    // to avoid reallocating.
    built.reserve(units + line.size());
    while (built.size() < units) built += line;
    return built;
  }();
  return text;
}

// `onIcu`: a time limit keeps even a simple pattern on ICU, for comparison with our own matcher.
void countMatches(benchmark::State& state, const char16_t* pattern, bool onIcu = false) {
  const qv::String& text = largeText();
  Regex regex = Regex::make(pattern).value();
  // An hour is far longer than a pass takes, so the limit selects the engine without cutting the
  // search short.
  if (onIcu) regex.setTimeLimit(std::chrono::hours(1));
  int64_t count = 0;
  for (auto _ : state) {
    // Reset in every pass, so the counter reports the matches of one pass and not a sum over
    // iterations.
    count = 0;
    // The comma expression counts the match and then returns true to the caller.
    regex.forEachMatch(text, {0, int64_t(text.size())}, [&](const RegexMatch&) { return ++count, true; });
    benchmark::DoNotOptimize(count);
  }
  state.counters["matches"] = double(count);
  // Counts two bytes per UTF-16 unit, about 100 MB a pass, so rates are not comparable with those
  // based on UTF-8 sizes.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * sizeof(char16_t)));
}

void BM_RegexForEachDigits(benchmark::State& state) { countMatches(state, u"[0-9]+"); }
void BM_RegexForEachWord(benchmark::State& state) { countMatches(state, u"\\blazy\\b"); }
void BM_RegexDigitsOnIcu(benchmark::State& state) { countMatches(state, u"[0-9]+", true); }
void BM_RegexPeriodBeforeBreak(benchmark::State& state) { countMatches(state, u"\\.\\n"); }
void BM_RegexPeriodBeforeBreakOnIcu(benchmark::State& state) { countMatches(state, u"\\.\\n", true); }

void BM_RegexMatchesVector(benchmark::State& state) {
  const qv::String& text = largeText();
  Regex regex = Regex::make(u"[0-9]+").value();
  // Uses the same pattern as BM_RegexForEachDigits, so the gap between the two shows what
  // gathering all matches costs over visiting them.
  for (auto _ : state) benchmark::DoNotOptimize(regex.matches(text, {0, int64_t(text.size())}).size());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * sizeof(char16_t)));
}

void searchAll(benchmark::State& state, SearchOptions options, const char16_t* needle = u"lazy dog") {
  const qv::String& text = largeText();
  // Built once outside the loop, so preparing the needle is not part of the time.
  StringSearch search(needle, options);
  int64_t count = 0;
  for (auto _ : state) {
    count = 0;
    search.forEach(text, {0, int64_t(text.size())}, [&](qv::Range) { return ++count, true; });
    benchmark::DoNotOptimize(count);
  }
  state.counters["matches"] = double(count);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * sizeof(char16_t)));
}

void BM_SearchLiteral(benchmark::State& state) { searchAll(state, {.literal = true}); }
void BM_SearchOneUnit(benchmark::State& state) { searchAll(state, {}, u","); }
void BM_SearchCanonical(benchmark::State& state) { searchAll(state, {}); }
void BM_SearchCaseInsensitive(benchmark::State& state) { searchAll(state, {.caseInsensitive = true}); }

}  // namespace

BENCHMARK(BM_RegexForEachDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexForEachWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexDigitsOnIcu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexPeriodBeforeBreak)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexPeriodBeforeBreakOnIcu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexMatchesVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchOneUnit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCanonical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCaseInsensitive)->Unit(benchmark::kMillisecond);
