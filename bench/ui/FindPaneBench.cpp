// The find pane on a 1 MB plain text: find all with a regular expression, which also builds the
// match table's lines and lays the find colours over the text, alone (/0) and with one repaint of
// the view afterwards (/1). The text is lines of words; the pattern matches about one word in ten. Runs on the
// offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <random>

#include "editor/QVCoreTextView.h"
#include "editor/QVTextField.h"
#include "editor/QVTextFindHistory.h"
#include "editor/QVTextFindViewController.h"
#include "platform/UserDefaults.h"

namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "FindPaneBench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication app(argc, argv);
  return app;
}

QString wordText(qsizetype units) {
  static const char* const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "café", "item"};
  std::mt19937 random(7);
  QString text;
  text.reserve(units + 64);
  qsizetype lineStart = 0;
  while (text.size() < units) {
    text += QString::fromUtf8(words[random() % std::size(words)]);
    if (text.size() - lineStart > 72) {
      text += QLatin1Char('\n');
      lineStart = text.size();
    } else {
      text += QLatin1Char(' ');
    }
  }
  return text;
}

// range(0): 1 to repaint the view after each find.
void BM_FindAllWithRegexColouring(benchmark::State& state) {
  application();
  qv::editor::QVCoreTextView view;
  view.setPlainText(wordText(1 << 20));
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
