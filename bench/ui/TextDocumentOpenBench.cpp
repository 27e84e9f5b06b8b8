// Opening large documents into the editor's text storage: a 10 MB plain text (UTF-8, a line break
// every 80 characters) and a 10 MB RTF (the same text in 4,000 attribute runs). range(1) 0 measures
// the document's part: reading, decoding and filling the QTextDocument. range(1) 1 measures the whole
// open: that, then the document's editor window made, shown and painted with its text laid out.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>
#include <filesystem>

#include "client/ClientTestSupport.h"
#include "editor/window/QVTextDocumentWindowController.h"
#include "editor/document/QVTextEditDocument.h"
#include "platform/AttributedStringBuilder.h"
#include "platform/FileIO.h"
#include "platform/RtfWriter.h"
#include "platform/TypeRegistry.h"
#include "platform/UserDefaults.h"
#include "support/ScopedServices.h"

namespace qv::editor {
namespace {

namespace fs = std::filesystem;
constexpr int64_t MB = 1 << 20;

// Builds whole 80-unit lines only, so the result never exceeds `length` and always ends in a line
// break. For 10 MB that is 131,072 lines, exactly 10,485,760 UTF-16 units.
String lines(int64_t length) {
  String line;
  // Only i = 39 gives the é, since the loop stops at 78. It takes two bytes in UTF-8, so a line of
  // 80 units is 81 bytes in the plain text file.
  for (int i = 0; i < 79; ++i) line.push_back(i % 40 == 39 ? u'\u00E9' : static_cast<char16_t>(u'a' + i % 26));
  line.push_back(u'\n');
  String text;
  text.reserve(static_cast<size_t>(length));
  while (static_cast<int64_t>(text.size()) + 80 <= length) text += line;
  return text;
}

fs::path benchFile(const char* name, std::string_view bytes) {
  const fs::path file = fs::temp_directory_path() / name;
  (void)platform::writeFileAtomically(file, bytes);
  return file;
}

// The caller writes `file` before the timed loop starts, and this function deletes it at the end,
// so each run needs a freshly written one.
void open(benchmark::State& state, const fs::path& file, StringView type) {
  qv::bench::application();
  test::ScopedServices services;
  services->standardDefaults = platform::UserDefaults::inMemory();
  QVClient client;
  client.update(test::sampleSharedData());
  const ui::ActionRouter router{nullptr};
  const bool showWindow = state.range(1) != 0;
  for (auto _ : state) {
    QVTextEditDocument document{String(platform::kUTTypeRTF)};
    auto read = document.read(file, type, platform::TextEncodings::NoEncoding, false, true);
    if (!read) state.SkipWithError(read.error().message.c_str());
    if (showWindow) {
      // Declared after the document it points to and closed in this inner block, so the window is
      // gone before the document is destroyed. Its teardown counts in the measured time.
      QVTextDocumentWindowController controller(router, client, &document);
      controller.window().resize(900, 700);
      controller.window().show();
      // Grabbing renders the window at once, without waiting for the event loop to deliver a paint
      // event.
      benchmark::DoNotOptimize(controller.window().grab());  // laid out and painted
    }
    benchmark::DoNotOptimize(document.textStorage().characterCount());
  }
  // The rate counts bytes on disk, so for RTF it includes the markup. The size has to be read
  // before the file is removed.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file)));
  fs::remove(file);
}

void BM_OpenPlainText(benchmark::State& state) {
  open(state, benchFile("qv-bench-open.txt", toUtf8(lines(state.range(0) * MB))), platform::kUTTypePlainText);
}
BENCHMARK(BM_OpenPlainText)->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMillisecond);

void BM_OpenRtf(benchmark::State& state) {
  const String text = lines(state.range(0) * MB);
  const Font regular{u"Helvetica", u"Helvetica", u"Regular", 12, {}};
  Font bold = regular;
  bold.traits.bold = true;
  constexpr int64_t kRuns = 4000;
  // Rounds down: 10,485,760 / 4000 gives 2621, so the runs cover 10,484,000 units and the last
  // 1,760 are left out.
  const int64_t runLength = static_cast<int64_t>(text.size()) / kRuns;
  AttributedStringBuilder builder(static_cast<int64_t>(text.size()));
  for (int64_t run = 0; run < kRuns; ++run) {
    // Neighbouring runs always differ in weight, so no two can merge into one. With red on every
    // third run the pattern repeats after six.
    Attributes attributes{{AttributeName::Font, run % 2 ? bold : regular}};
    if (run % 3 == 0) attributes[AttributeName::Color] = Color::rgb(1, 0, 0);
    builder.append(StringView(text).substr(static_cast<size_t>(run * runLength), static_cast<size_t>(runLength)),
                   attributes);
  }
  open(state, benchFile("qv-bench-open.rtf", platform::RtfWriter::write(builder.finish())), platform::kUTTypeRTF);
}
BENCHMARK(BM_OpenRtf)->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv::editor
