// Loading and saving the library file, and the sorted group of all user cleaners, for libraries
// of 1,000 to 100,000 cleaners. Times should grow in step with the count.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "library/MyLibrary.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A fresh folder with a library file of `count` cleaners of three actions each and one group per
// hundred cleaners; removed again at the end of the benchmark.
class LibraryOnDisk {
 public:
  explicit LibraryOnDisk(int64_t count) {
    std::string pattern = (fs::temp_directory_path() / "qv-library-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    MyLibrary library(file());
    std::vector<CleanerRecordPtr> cleaners;
    std::vector<MyGroupPtr> groups;
    for (int64_t i = 0; i < count; ++i) {
      auto cleaner = QV9Cleaner::make();
      cleaner->setName(u"Cleaner " + fromUtf8(std::to_string((i * 7919) % count)));
      for (const char16_t* identifier : {u"text.uppercase", u"text.trim", u"runtime.group"})
        cleaner->coreAction()->addChild(QVActionAtom::make(identifier));
      if (i % 100 == 0) {
        groups.push_back(std::make_shared<MyGroup>(cleaner->name(), cleaner->uuid() + u"-G",
                                                   std::vector<GroupItem>(20, makeTokenItem(cleaner->uuid(), {}, {}))));
      }
      cleaners.push_back(std::move(cleaner));
    }
    library.add(cleaners, groups);
    library.save();
  }
  ~LibraryOnDisk() {
    unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path file() const { return folder_ / "main.quorvane9Lib"; }

 private:
  fs::path folder_;
};

void BM_LoadLibrary(benchmark::State& state) {
  LibraryOnDisk disk(state.range(0));
  for (auto _ : state) {
    MyLibrary library(disk.file());
    library.load();
    benchmark::DoNotOptimize(library.cleaners().items().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadLibrary)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveLibrary(benchmark::State& state) {
  LibraryOnDisk disk(state.range(0));
  MyLibrary library(disk.file());
  library.load();
  for (auto _ : state) benchmark::DoNotOptimize(library.save());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveLibrary)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AllCleanersGroup(benchmark::State& state) {
  LibraryOnDisk disk(state.range(0));
  MyLibrary library(disk.file());
  library.load();
  for (auto _ : state) benchmark::DoNotOptimize(library.cleaners().allCleanersGroup().items().size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AllCleanersGroup)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
