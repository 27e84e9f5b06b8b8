// The line actions over a generated mixed text: reversing, sorting and removing duplicate lines.
// The text mixes ASCII words with curly quotes, dashes, no-break spaces, accented words (some
// decomposed, so that a few lines are not in NFC) and CJK words, tabs, runs of spaces, empty lines
// and repeated lines; 1, 10 and 50 MB of UTF-8. MB/s counts the text as UTF-8 bytes.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "actions/LineAction.h"
#include "actions/LineSortAction.h"
#include "actions/RemoveDuplicateLinesAction.h"
#include "platform/AttributedString.h"

namespace {

// Generates a repeatable mixed text from a fixed seed, keeps one copy per size, and times three
// line actions on it. The registered argument is the size in megabytes; run() looks the text up
// with input(), which generates it on the first request, and hands a fresh copy to the action in
// every pass. Only performAction is timed, since the copy is made while the clock is paused.
std::string mixedLine(std::mt19937& random) {
  static const char* const kWords[] = {
      "the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "Lorem", "ipsum", "item",
      "Item", "ITEM", "a", "A", "zebra", "apple", "10", "9", "100", "x2", "x10",
      "caf\u00e9", "na\u00efve", "re\u0301sume\u0301", "\u00c5ngstr\u00f6m", "\u00fcber",
      "\u6f22\u5b57", "\u6771\u4eac", "\u65e5\u672c\u8a9e", "\u201chello\u201d", "\u2014", "\u2013"};
  // The single space is listed three times to weight the draw: three gaps in seven are plain.
  static const char* const kGaps[] = {" ", " ", " ", "  ", "\t", "   ", "\u00a0"};
  std::string line;
  const unsigned words = 1 + random() % 14;
  for (unsigned i = 0; i < words; ++i) {
    if (i > 0) line += kGaps[random() % std::size(kGaps)];
    line += kWords[random() % std::size(kWords)];
  }
  return line;
}

std::string generatedText(size_t bytes) {
  std::mt19937 random(7);
  std::vector<std::string> recent;
  std::string text;
  // The loop may overshoot by one line. The longest has 14 words of 11 bytes, 13 gaps of 3 bytes
  // and a break, 194 bytes, so 256 spare bytes avoid a reallocation.
  text.reserve(bytes + 256);
  while (text.size() < bytes) {
    // Of 100 rolls, 0 to 5 give an empty line, 6 to 17 repeat an earlier line, and the rest make a
    // new one.
    const unsigned roll = random() % 100;
    if (roll < 6) {
      text += '\n';
      continue;
    }
    if (roll < 18 && !recent.empty()) {
      text += recent[random() % recent.size()];
    } else {
      std::string line = mixedLine(random);
      text += line;
      // The line is moved only after it was appended to the text. Past 2000 entries a random one
      // is replaced, so the pool stays bounded while repeats can still come from far back.
      if (recent.size() < 2000) recent.push_back(std::move(line));
      else recent[random() % recent.size()] = std::move(line);
    }
    text += '\n';
  }
  return text;
}

struct Input {
  qv::AttributedString text;
  int64_t bytes = 0;
};

const Input& input(int64_t megabytes) {
  static std::map<int64_t, Input> inputs;
  auto found = inputs.find(megabytes);
  if (found != inputs.end()) return found->second;
  const std::string utf8 = generatedText(static_cast<size_t>(megabytes) * 1024 * 1024);
  Input made{qv::AttributedString(qv::fromUtf8(utf8)), static_cast<int64_t>(utf8.size())};
  // References into a std::map survive later insertions, so callers may hold the result while
  // other sizes are added.
  return inputs.emplace(megabytes, std::move(made)).first->second;
}

void run(benchmark::State& state, qv::BaseAction& action) {
  const Input& source = input(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // The action edits the text in place; without a new copy, later passes would sort lines
    // already sorted.
    qv::AttributedString text = source.text;
    state.ResumeTiming();
    action.performAction(text);
    benchmark::DoNotOptimize(text.length());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * source.bytes);
}

void BM_LineReverse(benchmark::State& state) {
  run(state, *qv::LineAction::actionWithIdentifier(u"LINE_REVERSE"));
}

void BM_RemoveDuplicateLines(benchmark::State& state) {
  qv::RemoveDuplicateLinesAction action;
  run(state, action);
}

void BM_LineSortAscending(benchmark::State& state) {
  run(state, *qv::LineSortAction::actionSortReversed(false));
}

BENCHMARK(BM_LineReverse)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDuplicateLines)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineSortAscending)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
