// The editor's text view on large texts: cleaning a whole 10 MB plain text with
// #REMOVE_EXTRA_SPACES and undoing it (one iteration is both), beside what Qt alone takes to replace
// and restore that text, and opening a 5 MB plain text, with and without painting its first screen. The texts are lines of words with runs of spaces. Runs on the
// offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdlib>
#include <random>

#include "editor/textview/QVTextView.h"
#include "support/ScopedServices.h"

namespace {

void BM_CleanWholeTextAndUndo(benchmark::State& state) {
  qv::bench::application();
  qv::test::ScopedServices services;
  services.startBuiltinEngine();
  qv::editor::QVTextView view;
  view.setRichText(false);
  view.setPlainText(qv::bench::wordText(state.range(0) << 20, 11, 3));
  const QString original = view.toPlainText();
  for (auto _ : state) {
    view.setSelectedRange({0, 0});
    view.applyCleaner(u"#REMOVE_EXTRA_SPACES");
    view.undoManager().undo();
  }
  if (view.toPlainText() != original) state.SkipWithError("undo did not restore the text");
  state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
}
BENCHMARK(BM_CleanWholeTextAndUndo)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// What Qt alone takes for the same change: the whole text replaced by the cleaned one, and undone.
void BM_QtReplaceWholeTextAndUndo(benchmark::State& state) {
  qv::bench::application();
  QTextEdit edit;
  edit.setPlainText(qv::bench::wordText(state.range(0) << 20, 11, 3));
  const QString cleaned = edit.toPlainText().replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
  for (auto _ : state) {
    QTextCursor cursor(edit.document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(cleaned);
    edit.document()->undo();
  }
  state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
}
BENCHMARK(BM_QtReplaceWholeTextAndUndo)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenPlainText(benchmark::State& state) {
  qv::bench::application();
  const QString text = qv::bench::wordText(state.range(0) << 20, 11, 3);
  const bool paint = state.range(1) != 0;
  for (auto _ : state) {
    qv::editor::QVTextView view;
    view.setRichText(false);
    view.resize(800, 600);
    view.setPlainText(text);
    if (paint) benchmark::DoNotOptimize(view.grab());  // the first screen, laid out and painted
  }
  state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
}
BENCHMARK(BM_OpenPlainText)->Args({5, 0})->Args({5, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
