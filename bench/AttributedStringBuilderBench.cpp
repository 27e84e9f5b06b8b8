// Whole-text passes over large attributed texts: rewrites through the builder (replace-all style),
// a series of replaceCharacters edits walking from the end of the text to its start, and the
// attribute repair that ends every clean.
#include <benchmark/benchmark.h>

#include "platform/AttributedStringBuilder.h"

namespace qv {
namespace {

constexpr int64_t MB = 1 << 20;

// `megabytes` of ASCII text with a new run every 100 characters, alternating among three sets.
AttributedString makeText(int64_t megabytes) {
  const Attributes sets[] = {{},
                             {{AttributeName::Kern, 1.0}},
                             {{AttributeName::Underline, int64_t{1}}, {AttributeName::Kern, 2.0}}};
  String chunk;
  for (int i = 0; i < 100; ++i) chunk.push_back(static_cast<char16_t>(u'a' + i % 26));
  AttributedStringBuilder builder(megabytes * MB);
  for (int64_t i = 0; i < megabytes * MB / 100; ++i) builder.append(chunk, sets[i % 3]);
  return builder.finish();
}

// One replacement every 10 characters (1,000,000 in 10 MB): three characters become four, with the
// attributes of the first replaced character.
void BM_BuilderRewrite(benchmark::State& state) {
  const AttributedString source = makeText(state.range(0));
  const String piece = u"WXYZ";
  for (auto _ : state) {
    AttributedStringBuilder builder(source.length() + source.length() / 10);
    int64_t copied = 0;
    for (int64_t match = 5; match + 3 <= source.length(); match += 10) {
      builder.appendCopy(source, {copied, match - copied});
      builder.append(piece, source.attributes(match));
      copied = match + 3;
    }
    builder.appendCopy(source, {copied, source.length() - copied});
    AttributedString result = builder.finish();
    benchmark::DoNotOptimize(result.length());
  }
  state.counters["replacements"] = static_cast<double>(source.length() / 10);
  state.SetBytesProcessed(state.iterations() * source.length());
}
BENCHMARK(BM_BuilderRewrite)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// 100,000 edits per 10 MB from the last to the first: three characters become five, each edit in
// the place a find-from-the-end would give it.
void BM_ReplaceFromEnd(benchmark::State& state) {
  const AttributedString original = makeText(state.range(0));
  const int64_t stride = 10 * MB / 100000;
  int64_t edits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AttributedString text = original;
    state.ResumeTiming();
    edits = 0;
    for (int64_t at = text.length() - stride; at >= 0; at -= stride, ++edits) {
      text.replaceCharacters({at, 3}, u"12345");
    }
    benchmark::DoNotOptimize(text.string().size());
  }
  state.counters["edits"] = static_cast<double>(edits);
  state.SetBytesProcessed(state.iterations() * original.length());
}
BENCHMARK(BM_ReplaceFromEnd)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The repair every clean ends with, over a text of 80-character lines whose runs (100 characters)
// straddle the line ends, so that every paragraph's style must be made whole.
void BM_FixAttributes(benchmark::State& state) {
  AttributedString original = makeText(state.range(0));
  for (int64_t at = 79; at < original.length(); at += 80) original.replaceCharacters({at, 1}, u"\n");
  ParagraphStyle centered;
  centered.alignment = TextAlignment::Center;
  for (int64_t at = 0; at < original.length(); at += 200) {
    original.addAttribute(AttributeName::ParagraphStyle, centered, {at, 100});
  }
  for (auto _ : state) {
    state.PauseTiming();
    AttributedString text = original;
    state.ResumeTiming();
    text.fixAttributes({0, text.length()});
    benchmark::DoNotOptimize(text.length());
  }
  state.SetBytesProcessed(state.iterations() * original.length());
}
BENCHMARK(BM_FixAttributes)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
