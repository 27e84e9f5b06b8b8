// The find pane on a 1 MB plain text: find all with a regular expression, which also builds the
// match table's lines and lays the find colours over the text, alone (/0) and with one repaint of
// the view afterwards (/1). The text is lines of words; the pattern matches about one word in ten. Runs on the
// offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>

#include <cstdlib>
#include <random>

#include "editor/textview/QVCoreTextView.h"
#include "editor/findfield/QVTextField.h"
#include "editor/find/QVTextFindHistory.h"
#include "editor/find/QVTextFindViewController.h"
#include "platform/UserDefaults.h"

namespace {

// range(0): 1 to repaint the view after each find.
void BM_FindAllWithRegexColouring(benchmark::State& state) {
  qv::bench::application();
  qv::editor::QVCoreTextView view;
  view.setPlainText(qv::bench::wordText(1 << 20, 7, 1));
  view.resize(800, 600);
  qv::editor::QVTextFindHistory history(qv::platform::UserDefaults::inMemory());
  qv::editor::QVTextFindViewController pane;
  pane.setHistory(&history);
  pane.setTextObjectToSearchIn(&view);
  pane.setRegularExpression(true);
  pane.findField().setPlainText(QStringLiteral("\\bj\\w+s\\b"));
  const bool repaint = state.range(0) != 0;
  int64_t matches = 0;
  for (auto _ : state) {
    pane.findAllMatches();
    if (repaint) view.viewport()->repaint();
    matches = static_cast<int64_t>(pane.matchesArray().size());
  }
  state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_FindAllWithRegexColouring)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
