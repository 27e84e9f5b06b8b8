// A whole clean of a 10 MB text (5 M UTF-16 units of CR LF lines) with a small user cleaner, next
// to the same action run alone on a text already in "\n" form. The difference is what the clean
// entry, the engine and the runner add around the action: line endings both ways, attribute
// fixing, resolution, compilation and parameter reads.
#include <benchmark/benchmark.h>

#include "../tests/engine/EngineTestSupport.h"
#include "engine/CleanEntry.h"
#include "engine/FindReplaceHandler.h"

namespace {

using namespace qv;

String crlfText() {
  const String line = u"The quick  brown fox jumps over the  lazy dog.\r\n";
  String text;
  const size_t units = 5u * 1024 * 1024;
  text.reserve(units + line.size());
  while (text.size() < units) text += line;
  return text;
}

// Replaces every double space by one, reading its find parameters on each run like a find action.
void registerFindAction() {
  test::registerTestAction(u"bench.find", [](UserBaseAction& self, AttributedString& text) {
    if (auto handler = self.findReplaceHandlerForDictionary(self.params())) handler->replaceAll(text);
  });
}

ActionAtomPtr findAtom() {
  return test::atom(u"bench.find", test::params({{u"find", Value(u"  ")}, {u"replace", Value(u" ")}}));
}

void BM_CleanWithUserCleaner(benchmark::State& state) {
  test::EngineHarness harness;
  registerFindAction();
  const String uuid = harness.user->add(u"Tidy", {test::atom(u"runtime.group", {}, {findAtom()})});
  harness.start();
  const String original = crlfText();
  for (auto _ : state) {
    AttributedString text(original);
    cleanWith(text, uuid);
    benchmark::DoNotOptimize(text.length());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(original.size() * sizeof(char16_t)));
}
BENCHMARK(BM_CleanWithUserCleaner)->Unit(benchmark::kMillisecond);

void BM_ActionAlone(benchmark::State& state) {
  registerFindAction();
  String original = crlfText();
  AttributedString internal(original);
  LineFormatConverter::convertToInternalNewLine(internal);
  const UserActionPtr action = (*CommandMap::shared().find(u"bench.find"))(findAtom()->parameters());
  for (auto _ : state) {
    AttributedString text = internal;
    action->performAction(text);
    benchmark::DoNotOptimize(text.length());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(original.size() * sizeof(char16_t)));
}
BENCHMARK(BM_ActionAlone)->Unit(benchmark::kMillisecond);

}  // namespace
