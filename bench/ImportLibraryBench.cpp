// Importing a generation-8 library file: reading and converting every record, then one run that
// adds them all to a library. Goal: 10,000 cleaners in well under 2 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "import/QVCleanerImporter.h"
#include "library/MyLibrary.h"
#include "platform/FileIO.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// One property list of cleaners and groups is built in memory and written to a temporary folder
// before timing starts; the timed loop then imports that same file again and again. Each iteration
// makes its own library without a file, so an import never meets the records of the one before.
// This helper builds the dictionary for one entry of a cleaner's flat action list.
Value action(StringView identifier, Value::Dictionary parameters = {}) {
  return Value(Value::Dictionary{{u"identifier", Value(identifier)}, {u"parameters", Value(std::move(parameters))}});
}

// A library file of `count` format-8 cleaners of four actions each and one group per hundred
// cleaners, in a fresh folder that is removed at the end.
class Generation8LibraryFile {
 public:
  explicit Generation8LibraryFile(int64_t count) {
    // The template is held in a string of its own because mkdtemp writes the final name into it.
    std::string pattern = (fs::temp_directory_path() / "qv-import-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    Value::Array cleaners;
    Value::Array groups;
    Value::Array members;
    for (int64_t i = 0; i < count; ++i) {
      const String uuid = u"C-" + fromUtf8(std::to_string(i));
      // The multiplier 7919 is prime and shares no factor with 1,000 or 10,000, so every name
      // number occurs once but out of order: with 1,000 cleaners, i = 1 gives 919 and i = 2 gives
      // 838. The flat list has six entries for four actions, as an opening and an ending entry
      // enclose them.
      cleaners.emplace_back(Value::Dictionary{
          {u"version", Value(5)},
          {u"uuid", Value(uuid)},
          {u"name", Value(u"Cleaner " + fromUtf8(std::to_string((i * 7919) % count)))},
          {u"revision", Value(3)},
          {u"core-actionlist",
           Value(Value::Array{action(u"cleaner.actions"), action(u"text.uppercase"),
                              action(u"find", {{u"find", Value(u"a")}, {u"text-value", Value(u"b")}}),
                              action(u"line.prefix", {{u"text-value", Value(u"> ")}}), action(u"text.trim"),
                              action(u"endlist")})},
      });
      members.emplace_back(uuid);
      // A group is written when its hundredth member arrives, at i = 99, 199 and so on. With a
      // count of 250 the last 50 cleaners would belong to no group.
      if (members.size() == 100) {
        groups.emplace_back(Value::Dictionary{{u"uuid", Value(u"G-" + fromUtf8(std::to_string(i)))},
                                              {u"name", Value(u"Group")},
                                              {u"list", Value(std::move(members))}});
        // The list was moved from and its content is unspecified, so it is cleared before it
        // collects the next hundred.
        members.clear();
      }
    }
    const Value contents(Value::Dictionary{
        {u"version", Value(1)}, {u"cleaners", Value(std::move(cleaners))}, {u"groups", Value(std::move(groups))}});
    platform::writeFileAtomically(file(), platform::writeBinaryPropertyList(contents));
  }
  ~Generation8LibraryFile() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path file() const { return folder_ / "old.quorvane8library"; }

 private:
  fs::path folder_;
};

void BM_ImportGeneration8Library(benchmark::State& state) {
  Generation8LibraryFile disk(state.range(0));
  for (auto _ : state) {
    auto library = std::make_shared<MyLibrary>(std::nullopt);
    QVCleanerImporter importer(library);
    importer.autoImportFrom(disk.file());
    benchmark::DoNotOptimize(library->cleaners().items().size());
  }
  // Items are cleaners; the groups imported with them are not counted in the rate.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportGeneration8Library)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
