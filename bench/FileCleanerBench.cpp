// Cleaning 1,000 small text files in one batch run, next to cleaning one file that holds all of
// their text. The difference is what each file costs on its own: the collection's type query, the
// read with its encoding, one clean and one crash-safe write (a temporary file flushed to disk and
// renamed). The goal is that the batch takes well under a second more than the one file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "client/BatchFileProcessor.h"
#include "client/FileCleaner.h"
#include "support/ScopedServices.h"

namespace {

using namespace qv;
namespace fs = std::filesystem;

constexpr int FileCount = 1000;

class DiscardedLines final : public QVBatchLogger {
 public:
  void writeLog(StringView) override {}
};

std::string smallText() {
  std::string text;
  for (int line = 0; line < 16; ++line) text += "The quick  brown fox jumps over the  lazy dog.\n";
  return text;  // 768 bytes
}

class Workspace {
 public:
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "qv-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    services_.startBuiltinEngine();
  }
  ~Workspace() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& root() const { return root_; }
  static void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

 private:
  test::ScopedServices services_;
  fs::path root_;
};

FileCleanOptions options() {
  FileCleanOptions options;
  options.cleanerName = u"#REMOVE_EXTRA_SPACES";
  return options;
}

void BM_CleanThousandSmallFiles(benchmark::State& state) {
  Workspace workspace;
  const fs::path folder = workspace.root() / "files";
  fs::create_directory(folder);
  auto discarded = std::make_shared<DiscardedLines>();
  BatchFileProcessor processor;
  processor.setLogger(discarded);
  for (auto _ : state) {
    state.PauseTiming();
    for (int file = 0; file < FileCount; ++file) {
      Workspace::write(folder / ("file" + std::to_string(file) + ".txt"), smallText());
    }
    state.ResumeTiming();
    processor.cleanFilePaths({folder}, options());
  }
}
BENCHMARK(BM_CleanThousandSmallFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CleanTheirConcatenation(benchmark::State& state) {
  Workspace workspace;
  const fs::path file = workspace.root() / "all.txt";
  std::string all;
  for (int copy = 0; copy < FileCount; ++copy) all += smallText();
  auto discarded = std::make_shared<DiscardedLines>();
  FileCleaner cleaner;
  cleaner.setLogger(discarded);
  for (auto _ : state) {
    state.PauseTiming();
    Workspace::write(file, all);
    state.ResumeTiming();
    cleaner.cleanSingleFile(file, options());
  }
}
BENCHMARK(BM_CleanTheirConcatenation)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
