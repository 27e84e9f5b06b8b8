// Whole cleans of 8 MB of the mixed test text (tests/fixtures/mixed-text.txt repeated) with the
// built-in cleaners whose speed work is measured here, through the clean entry like the tool:
// line endings, attribute fixing and the action itself. bench/compare runs the same cleaners as
// whole processes against other programs.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/CleanEntry.h"
#include "engine/Services.h"
#include "library/Bootstrap.h"
#include "library/MyLibrary.h"
#include "platform/UserDefaults.h"

namespace {

using namespace qv;

const String& mixedText() {
  static const String text = [] {
    std::ifstream in(QV_FIXTURE_DIR "/mixed-text.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const String once = fromUtf8(bytes.str());
    String repeated;
    if (once.empty()) return repeated;
    while (repeated.size() < 4u * 1024 * 1024) repeated += once;
    return repeated;
  }();
  return text;
}

// The built-in engine over a user library without a file, with settings kept in memory.
void startBuiltinEngine() {
  if (services().engine) return;
  services().standardDefaults = platform::UserDefaults::inMemory();
  startEngine(std::make_shared<MyLibrary>(std::nullopt));
}

void BM_Clean(benchmark::State& state, const char16_t* token) {
  startBuiltinEngine();
  const String& original = mixedText();
  if (original.empty()) {
    state.SkipWithError("tests/fixtures/mixed-text.txt is missing");
    return;
  }
  for (auto _ : state) {
    AttributedString text(original);
    cleanWith(text, token);
    benchmark::DoNotOptimize(text.length());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * original.size() * sizeof(char16_t)));
}

#define QV_CLEAN_BENCHMARK(name, token) \
  BENCHMARK_CAPTURE(BM_Clean, name, token)->Unit(benchmark::kMillisecond)

QV_CLEAN_BENCHMARK(Nothing, u"#NOTHING");
QV_CLEAN_BENCHMARK(Rot13, u"#ENCRYPT_WITH_ROT13");
QV_CLEAN_BENCHMARK(ReverseCharacters, u"#REVERSE_CHARACTERS");
QV_CLEAN_BENCHMARK(MultipleBreaksToOne, u"#MULTIPLE_CR_TO_1CR");
QV_CLEAN_BENCHMARK(MultipleBreaksToTwo, u"#MULTIPLE_CR_TO_2CR");
QV_CLEAN_BENCHMARK(StripMoreThanOneBreak, u"#STRIP_GT_1CR");
QV_CLEAN_BENCHMARK(BreakToSpace, u"#1CR_TO_SPACE");
QV_CLEAN_BENCHMARK(BreakToTwo, u"#1CR_TO_2CR");
QV_CLEAN_BENCHMARK(LineReverse, u"#LINE_REVERSE");
QV_CLEAN_BENCHMARK(RemoveDuplicateLines, u"#REMOVE_DUPLICATE_LINES");
QV_CLEAN_BENCHMARK(LineSortAscending, u"#LINE_SORT_ASCENDING");
QV_CLEAN_BENCHMARK(StringToHex, u"#STRING_TO_HEX");
// Replacements longer than what they replace, and a pattern anchored at line starts.
QV_CLEAN_BENCHMARK(ExpandTabs, u"#EXPAND_TABS");
QV_CLEAN_BENCHMARK(EllipsisToPeriods, u"#ELLIPSIS_TO_3PERIODS");
QV_CLEAN_BENCHMARK(LineEndingCrLf, u"#LINE_ENDING_CRLF");
QV_CLEAN_BENCHMARK(TrimBeginningOfLines, u"#TRIM_BEGINNING_OF_LINES");

}  // namespace
