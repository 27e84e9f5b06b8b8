// Replace-all throughput of the find-and-replace handlers over a large text with about 10 % of it
// matching. MB/s counts the text as UTF-8 bytes, so the figures compare with byte-oriented tools
// (bench/find_replace_compare.sh runs GNU sed and perl on the same input).
//
// The text is generated (words, 10 % numbers, 10 % the word "needle"; 10 and 100 MB), or read
// from the UTF-8 file named by QV_FIND_REPLACE_INPUT, which then replaces the generated sizes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "engine/FindReplaceHandler.h"
#include "engine/RegexFindReplaceHandler.h"
#include "platform/AttributedString.h"

namespace {

using qv::AttributedString;
using qv::String;

std::string generatedText(size_t bytes) {
  static const char* const kWords[] = {"alpha", "bravo", "charlie", "delta", "echo",  "foxtrot",
                                       "golf",  "hotel", "india",   "juliet", "kilo", "lima"};
  std::mt19937 random(42);
  std::string text;
  text.reserve(bytes + 64);
  int onLine = 0;
  while (text.size() < bytes) {
    const unsigned roll = random() % 100;
    if (roll < 12) {
      text += "needle";
    } else if (roll < 26) {
      text += std::to_string(10000 + random() % 90000);
    } else {
      text += kWords[random() % std::size(kWords)];
    }
    text += ++onLine % 12 == 0 ? '\n' : ' ';
  }
  return text;
}

struct Input {
  AttributedString text;
  double megabytes = 0;
};

// The benchmark text of `megabytes` (ignored when a file is given), made once.
const Input& input(int64_t megabytes) {
  static std::map<int64_t, Input> inputs;
  const char* file = std::getenv("QV_FIND_REPLACE_INPUT");
  const int64_t key = file ? 0 : megabytes;
  auto found = inputs.find(key);
  if (found != inputs.end()) return found->second;
  std::string utf8;
  if (file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream contents;
    contents << stream.rdbuf();
    utf8 = contents.str();
  } else {
    utf8 = generatedText(static_cast<size_t>(megabytes) * 1000 * 1000);
  }
  Input made{AttributedString(qv::fromUtf8(utf8)), double(utf8.size()) / 1e6};
  return inputs.emplace(key, std::move(made)).first->second;
}

void replaceAll(benchmark::State& state, qv::FindReplaceHandler& handler) {
  const Input& source = input(state.range(0));
  int64_t length = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AttributedString text = source.text;
    state.ResumeTiming();
    handler.replaceAll(text);
    length = text.length();
    benchmark::DoNotOptimize(length);
  }
  state.counters["MB/s"] =
      benchmark::Counter(source.megabytes * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["grown_units"] = double(length - source.text.length());
}

void BM_RegexReplaceAll(benchmark::State& state) {
  qv::RegexFindReplaceHandler handler(u"([0-9]+)", u"#$1", true, uint64_t{0});
  replaceAll(state, handler);
}

// Every number becomes one character: our own matcher searches and each replacement fits in its
// match, so the result is written over the text itself.
void BM_RegexShrinkingReplaceAll(benchmark::State& state) {
  qv::RegexFindReplaceHandler handler(u"[0-9]+", u"#", false, uint64_t{0});
  replaceAll(state, handler);
}

void BM_LiteralReplaceAll(benchmark::State& state) {
  qv::FindReplaceHandler handler(u"needle", u"thread", false, qv::Granularity::Contains);
  replaceAll(state, handler);
}

// Every line break becomes a space: the replacement is no longer than what it replaces, so the
// result is written over the text itself.
void BM_LiteralLineBreakToSpace(benchmark::State& state) {
  qv::FindReplaceHandler handler(u"\n", u" ", false, qv::Granularity::Contains);
  replaceAll(state, handler);
}

void BM_LiteralWholeWordReplaceAll(benchmark::State& state) {
  qv::FindReplaceHandler handler(u"needle", u"thread", false, qv::Granularity::MatchesWord);
  replaceAll(state, handler);
}

// Word tests inside very long words: every letter of 1 MB of 10 000-letter runs is an occurrence
// whose word reaches far past the part of the text its test reads.
void BM_LiteralEndsWithInLongRuns(benchmark::State& state) {
  String runs;
  while (runs.size() < 1000 * 1000) runs += String(10000, u'a') + u' ';
  const AttributedString source{runs};
  qv::FindReplaceHandler handler(u"a", u"b", false, qv::Granularity::EndsWith);
  for (auto _ : state) {
    state.PauseTiming();
    AttributedString text = source;
    state.ResumeTiming();
    handler.replaceAll(text);
    benchmark::DoNotOptimize(text.length());
  }
  state.counters["MB/s"] = benchmark::Counter(double(runs.size()) / 1e6 * double(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  if (std::getenv("QV_FIND_REPLACE_INPUT")) {
    benchmark->Arg(0);
  } else {
    benchmark->Arg(10)->Arg(100);
  }
  benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_RegexReplaceAll)->Apply(sizes);
BENCHMARK(BM_RegexShrinkingReplaceAll)->Apply(sizes);
BENCHMARK(BM_LiteralReplaceAll)->Apply(sizes);
BENCHMARK(BM_LiteralLineBreakToSpace)->Apply(sizes);
BENCHMARK(BM_LiteralWholeWordReplaceAll)->Apply(sizes);
BENCHMARK(BM_LiteralEndsWithInLongRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
