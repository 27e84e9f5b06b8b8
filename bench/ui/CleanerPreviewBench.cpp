// The cleaner preview's refresh: a 50-action user cleaner (literal and pattern replacements) run on
// a copy of a 10 KB rich editor text, both panes filled; once without and once with painting the
// results pane. The goal is a refresh within 50 ms. Runs on the offscreen platform unless
// QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>

#include <cstdlib>
#include <random>

#include "cleaner_editor/CleanerPreviewController.h"
#include "editor/window/EditWindowRegistry.h"
#include "editor/textview/QVCoreTextView.h"
#include "editor/window/QVEditWindow.h"
#include "editor/textview/QVTextView.h"
#include "support/ScopedServices.h"

namespace {

// Supplies the sample text to the preview: a window whose main text view is a rich text view of
// its own. BM_PreviewRefresh fills that view, gives the preview a cleaner of 50 replacements, and
// calls sourceTextChanged() before the timed loop so that a source is chosen. Each pass then runs
// updatePreview(), and a check after the loop makes sure that the cleaner really changed the text.
class SourceWindow : public qv::editor::QVEditWindow {
 public:
  SourceWindow() : view(new qv::editor::QVTextView) {
    setWindowTitle(QStringLiteral("Sample"));
    view->setRichText(true);
    setContentView(view);
  }
  qv::editor::QVTextView* mainTextView() const override { return view; }
  qv::editor::QVTextView* view;
};

// About 10 KB of prose lines with doubled spaces, tabs and common misspellings.
QString sampleText() {
  // Every entry is followed by a space, so the blank ones produce runs: "fox" and then the
  // two-space entry leave four spaces.
  static const char* const words[] = {"teh", "quick", "brown", "fox", "recieve", "over", "lazy", "dog", "café",
                                      "adress", "seperate", "item", "  ", "\t"};
  std::mt19937 random(7);
  QString text;
  qsizetype lineStart = 0;
  while (text.size() < 10 * 1024) {
    text += QString::fromUtf8(words[random() % std::size(words)]);
    text += QLatin1Char(' ');
    // Breaks a line once it passes 70 characters. The space after the last word stays before the
    // break, which gives the trailing white space pattern something to match.
    if (text.size() - lineStart > 70) {
      text += QLatin1Char('\n');
      lineStart = text.size();
    }
  }
  return text;
}

qv::ActionAtomPtr replacement(const char16_t* find, const char16_t* replace, bool pattern) {
  qv::Value::Dictionary parameters{{u"find", qv::Value(find)}, {u"replace", qv::Value(replace)}};
  // Only pattern replacements carry the "type" key; literal ones leave it out.
  if (pattern) parameters.emplace(u"type", qv::Value(1));
  return qv::QVActionAtom::make(u"find", std::move(parameters));
}

qv::CleanerRecordPtr fiftyActionCleaner() {
  // Order matters: tabs turn into four spaces after the step that collapses spaces, so those
  // spaces are collapsed only when the steps come round again.
  static const struct {
    const char16_t* find;
    const char16_t* replace;
    bool pattern;
  } steps[] = {
      {u"teh", u"the", false},          {u"recieve", u"receive", false}, {u"adress", u"address", false},
      {u"seperate", u"separate", false}, {u" {2,}", u" ", true},          {u"\\t", u"    ", true},
      {u"^\\s+", u"", true},             {u"\\s+$", u"", true},           {u"(\\w+) \\1", u"$1", true},
      {u"fox", u"cat", false},
  };
  qv::ActionAtomPtr root = qv::QVActionAtom::make(u"cleaner.actions");
  for (int i = 0; i < 50; ++i) {
    // The ten steps are used five times over to reach 50 actions.
    const auto& step = steps[i % std::size(steps)];
    root->addChild(replacement(step.find, step.replace, step.pattern));
  }
  qv::CleanerRecordPtr cleaner = qv::QV9Cleaner::make();
  cleaner->setCoreAction(root);
  return cleaner;
}

void BM_PreviewRefresh(benchmark::State& state) {
  qv::bench::application();
  // Declared before the window and the preview, so the services and the registry are destroyed
  // after them.
  qv::test::ScopedServices services;
  services.startBuiltinEngine();
  qv::editor::EditWindowRegistry registry;
  SourceWindow source;
  source.view->setPlainText(sampleText());
  source.show();
  qv::cleaner_editor::CleanerPreviewController preview(registry);
  const qv::CleanerRecordPtr cleaner = fiftyActionCleaner();
  preview.setTestCleaner(cleaner);
  preview.resize(720, 400);
  preview.show();
  preview.sourceTextChanged();  // chooses the sample window
  const bool paint = state.range(0) != 0;
  for (auto _ : state) {
    preview.updatePreview();
    // Grabbing the viewport forces it to paint, which is the only difference between the two
    // arguments.
    if (paint) benchmark::DoNotOptimize(preview.resultsTextView().viewport()->grab());
  }
  // The sample is full of "teh" and the first step replaces it, so any left in the results means
  // the timings measured no cleaning.
  if (preview.resultsTextView().toPlainText().contains(QStringLiteral("teh"))) state.SkipWithError("the cleaner did not run");
  state.SetBytesProcessed(state.iterations() * 10 * 1024);
}
BENCHMARK(BM_PreviewRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
