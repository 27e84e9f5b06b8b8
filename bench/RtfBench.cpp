// Reading and writing large RTF texts: lines of mostly ASCII text with a few non-ASCII characters,
// a paragraph break every 80 characters and 4,000 attribute runs in all (bold, colour, underline,
// links), at 1, 10 and 50 MB of text.
#include <benchmark/benchmark.h>

#include "platform/AttributedStringBuilder.h"
#include "platform/FontManager.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

namespace qv::platform {
namespace {

// Builds an attributed text whose runs cycle through five attribute sets, then times RtfWriter
// turning it into RTF and RtfReader parsing that output. Each benchmark installs the in-memory
// fonts before making its text and clears the shared manager at its end. Throughput counts bytes
// of RTF, not of text, and the rtf_MB counter gives the size of that RTF.
constexpr int64_t MB = 1 << 20;
constexpr int64_t kRuns = 4000;

void installFonts() {
  // Just these two faces are offered, so the benchmarks do not depend on the fonts installed on
  // the machine.
  FontManager::setShared(FontManager::inMemory({Font{u"Helvetica", u"Helvetica", u"Regular", 12, {}},
                                                Font{u"Helvetica-Bold", u"Helvetica", u"Bold", 12, {true, false}}},
                                               u"Helvetica", u"Helvetica"));
}

AttributedString makeText(int64_t megabytes) {
  const Font regular{u"Helvetica", u"Helvetica", u"Regular", 12, {}};
  const Font bold{u"Helvetica-Bold", u"Helvetica", u"Bold", 12, {true, false}};
  const Attributes sets[] = {
      {{AttributeName::Font, regular}},
      {{AttributeName::Font, bold}},
      {{AttributeName::Font, regular}, {AttributeName::Color, Color::rgb(1, 0, 0)}},
      {{AttributeName::Font, regular}, {AttributeName::Underline, int64_t{1}}},
      {{AttributeName::Font, regular}, {AttributeName::Link, Url{u"https://example.org/page"}}},
  };
  String line;
  // The index runs from 0 to 78, so only 39 meets the condition: each 80-unit line has one
  // accented letter.
  for (int i = 0; i < 79; ++i) line.push_back(i % 40 == 39 ? u'\u00E9' : static_cast<char16_t>(u'a' + i % 26));
  line.push_back(u'\n');
  const int64_t length = megabytes * MB;
  // The division drops the remainder. At 1 MB a run is 1,048,576 / 4000 = 262 units, and the text
  // comes to 1,048,000.
  const int64_t runLength = length / kRuns;
  AttributedStringBuilder builder(length);
  for (int64_t run = 0; run < kRuns; ++run) {
    String piece;
    piece.reserve(static_cast<size_t>(runLength));
    while (static_cast<int64_t>(piece.size()) + 80 <= runLength) piece += line;
    // Fills the run to its exact length: 262 units are three whole lines, 240 units, and 22 times
    // x.
    piece.resize(static_cast<size_t>(runLength), u'x');
    // Neighbouring runs always get different sets, so they cannot merge and the count of 4000
    // holds.
    builder.append(piece, sets[run % 5]);
  }
  return builder.finish();
}

void BM_RtfWrite(benchmark::State& state) {
  installFonts();
  const AttributedString text = makeText(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string rtf = RtfWriter::write(text);
    bytes = rtf.size();
    benchmark::DoNotOptimize(rtf.data());
  }
  state.counters["rtf_MB"] = static_cast<double>(bytes) / MB;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  FontManager::setShared(nullptr);
}
BENCHMARK(BM_RtfWrite)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_RtfRead(benchmark::State& state) {
  installFonts();
  const std::string rtf = RtfWriter::write(makeText(state.range(0)));
  for (auto _ : state) {
    auto document = RtfReader::read(rtf);
    if (!document) {
      // Leaving by break, not return, still reaches the line that clears the shared font manager.
      state.SkipWithError("the RTF did not read");
      break;
    }
    benchmark::DoNotOptimize(document->text.length());
  }
  state.counters["rtf_MB"] = static_cast<double>(rtf.size()) / MB;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(rtf.size()));
  FontManager::setShared(nullptr);
}
BENCHMARK(BM_RtfRead)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv::platform
