// Opening a cleaner builds one parameter editor per row: the cost of making and loading the editor
// of a "find" row, with its row, against the editor of a row with a generic layout. The goal is that
// a cleaner of 100 find rows opens its editors within 100 ms.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include "cleaner_editor/FindParameterLayouts.h"
#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/QVCleanerFindAction.h"
#include "support/FakeActionRow.h"

namespace {

using qv::cleaner_editor::EditedAtom;

template <class Editor>
void loadEditors(benchmark::State& state, const char16_t* key) {
  qv::bench::application();
  qv::cleaner_editor::addFindParameterLayouts(qv::cleaner_editor::ParameterLayoutRegistry::shared());
  for (auto _ : state) {
    EditedAtom<Editor> edited(key);
    benchmark::DoNotOptimize(edited.editor.sizeHint());
  }
}

void BM_FindEditor(benchmark::State& state) { loadEditors<qv::cleaner_editor::QVCleanerFindAction>(state, u"find"); }
void BM_GenericEditor(benchmark::State& state) { loadEditors<qv::cleaner_editor::QVCleanerAction>(state, u"text.quote"); }
BENCHMARK(BM_FindEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenericEditor)->Unit(benchmark::kMicrosecond);

}  // namespace
