// Line-ending conversion around a clean: a 10 MB text (5 M UTF-16 units) of CR LF lines converted
// to "\n" and back, as the outermost clean does.
#include <benchmark/benchmark.h>

#include "engine/LineFormatConverter.h"
#include "platform/AttributedString.h"

namespace {

qv::String crlfText() {
  const qv::String line = u"The quick brown fox jumps over the lazy dog.\r\n";
  qv::String text;
  const size_t units = 5u * 1024 * 1024;
  text.reserve(units + line.size());
  while (text.size() < units) text += line;
  return text;
}

void BM_ConvertCrLfAndBack(benchmark::State& state) {
  const qv::String original = crlfText();
  for (auto _ : state) {
    qv::AttributedString text(original);
    const qv::LineFormat format = qv::LineFormatConverter::convertToInternalNewLine(text);
    qv::LineFormatConverter::convertToExternalNewLine(text, format);
    benchmark::DoNotOptimize(text.length());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(original.size() * sizeof(char16_t)));
}
BENCHMARK(BM_ConvertCrLfAndBack)->Unit(benchmark::kMillisecond);

// The outermost clean writing CR LF back into a text of "\n" lines read from a file, whose buffer
// has the room the reader leaves (an eighth more).
void BM_WriteCrLfIntoRoom(benchmark::State& state) {
  const qv::String line = u"The quick brown fox jumps over the lazy dog.\n";
  qv::String original;
  while (original.size() < 5u * 1024 * 1024) original += line;
  for (auto _ : state) {
    state.PauseTiming();
    qv::String characters;
    characters.reserve(original.size() + original.size() / 8);
    characters = original;
    qv::AttributedString text(std::move(characters));
    state.ResumeTiming();
    qv::LineFormatConverter::convertToExternalNewLine(text, qv::LineFormat::CRLF);
    benchmark::DoNotOptimize(text.length());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(original.size() * sizeof(char16_t)));
}
BENCHMARK(BM_WriteCrLfIntoRoom)->Unit(benchmark::kMillisecond);

}  // namespace
