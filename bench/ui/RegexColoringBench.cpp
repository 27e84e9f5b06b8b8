// Colouring the text of a find field, as every keystroke does: a 10 KB regular expression (tokens,
// tree and one compile per group, class and quantifier) and a 1 MB plain find text.
#include <benchmark/benchmark.h>

#include "editor/findfield/RegexColoring.h"

namespace {

qv::String repeated(qv::StringView piece, size_t units) {
  qv::String text;
  while (text.size() < units) text += piece;
  return text;
}

void colorRegexPattern(benchmark::State& state) {
  const qv::String pattern =
      repeated(u"(?:\\b[A-Z][a-z]+\\s+){2,3}(\\d{1,4})|[^\\p{L}[:digit:]]+\\.?\\Qa+b\\E$v{name}", 10 * 1024);
  qv::editor::RegexColoring coloring;
  for (auto _ : state) benchmark::DoNotOptimize(coloring.regexPattern(pattern));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pattern.size() * sizeof(char16_t)));
}
BENCHMARK(colorRegexPattern)->Unit(benchmark::kMillisecond);

void colorTextPattern(benchmark::State& state) {
  const qv::String text = repeated(u"The quick brown fox\\t jumps $1 over 12 lazy dogs $v{x}.\n", 1024 * 1024);
  qv::editor::RegexColoring coloring;
  for (auto _ : state) benchmark::DoNotOptimize(coloring.textPattern(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * sizeof(char16_t)));
}
BENCHMARK(colorTextPattern)->Unit(benchmark::kMillisecond);

}  // namespace
