// The built-in text cleaners that rewrite every line or character (title case, upper case,
// straight quotes, named entities, hex digits) on a mixed text of 1, 4 and 16 MB: ASCII words,
// curly quotes, dashes, no-break spaces, accented and CJK words, tabs, runs of spaces and blank
// lines. Time per MB should stay flat as the text grows. Peak memory is measured outside, on the
// command-line tool with /usr/bin/time.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "actions/CaseAction.h"
#include "actions/CustomQuotesAction.h"
#include "actions/HTMLEntityAction.h"
#include "actions/StringToHexAction.h"
#include "actions/TitleCaseAction.h"
#include "platform/AttributedString.h"

namespace {

using namespace qv;

// About `megabytes` of UTF-8, the same text on every run.
String mixedText(int64_t megabytes) {
  static const char16_t* const words[] = {
      u"the", u"quick", u"brown", u"fox", u"jumps", u"over", u"a", u"lazy", u"dog", u"and", u"of", u"to",
      u"vs", u"iPhone", u"NASA", u"config.json", u"AT&T", u"www.example.org", u"/usr/bin", u"self-made",
      u"and/or", u"amet:", u"(elit)", u"caf\u00e9", u"na\u00efve", u"Stra\u00dfe", u"\u00fcber",
      u"\u6f22\u5b57", u"\u6771\u4eac", u"\u30c6\u30b9\u30c8", u"\u201cquoted\u201d", u"\u2018single\u2019",
      u"word\u2014", u"one\u2013two", u"QUICK"};
  static const char16_t* const separators[] = {u" ", u" ", u" ", u" ", u" ", u"  ", u"\t", u"\u00a0", u" \u2014 "};
  std::mt19937 random(7);
  String text;
  const size_t units = static_cast<size_t>(megabytes) * 900 * 1000;  // UTF-16 units for about that many bytes
  text.reserve(units + 200);
  while (text.size() < units) {
    const int count = 3 + static_cast<int>(random() % 15);
    for (int i = 0; i < count; ++i) {
      text += words[random() % std::size(words)];
      text += separators[random() % std::size(separators)];
    }
    text += random() % 12 == 0 ? u"\n\n" : u"\n";
  }
  return text;
}

template <class MakeAction>
void runAction(benchmark::State& state, MakeAction makeAction) {
  const String original = mixedText(state.range(0));
  const auto action = makeAction();
  for (auto _ : state) {
    state.PauseTiming();
    AttributedString text(original);
    state.ResumeTiming();
    action->performAction(text);
    benchmark::DoNotOptimize(text.length());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 1000 * 1000);
}

void BM_TitleCase(benchmark::State& state) {
  runAction(state, [] { return std::make_shared<TitleCaseAction>(); });
}
void BM_Uppercase(benchmark::State& state) {
  runAction(state, [] { return std::make_shared<CaseAction>(0); });
}
void BM_StraightenQuotes(benchmark::State& state) {
  runAction(state, [] { return CustomQuotesAction::straightenAction(); });
}
void BM_NamedEntities(benchmark::State& state) {
  runAction(state, [] { return std::make_shared<HTMLEntityAction>(1); });
}
void BM_StringToHex(benchmark::State& state) {
  runAction(state, [] { return std::make_shared<StringToHexAction>(); });
}

BENCHMARK(BM_TitleCase)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Uppercase)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StraightenQuotes)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamedEntities)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringToHex)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
