// Painting the editor's visual aids over a 1 MB text (about 17,000 lines of words, spaces and tabs)
// in an 800 x 600 view scrolled to the middle: the line-number gutter (its paint, and the rebuild of
// its line table after an edit) and the invisible-character marks (draw list and painting). Only the
// visible page is visited, so a paint should take a few milliseconds. Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>
#include <cstdlib>
#include <memory>

#include "editor/textview/QVLineNumbersRulerView.h"
#include "editor/textview/QVTextLayoutManager.h"
#include "editor/textview/QVZoomableScrollView.h"

namespace {

using qv::editor::QVLineNumbersRulerView;
using qv::editor::QVTextLayoutManager;
using qv::editor::QVZoomableScrollView;

class View : public QTextEdit {
 public:
  View() {
    scrollView = new QVZoomableScrollView(*this, [this](const QMargins& margins) { setViewportMargins(margins); });
    gutter = new QVLineNumbersRulerView(*this);
    scrollView->setVerticalRulerView(gutter);
    scrollView->setHasVerticalRuler(true);
    layoutManager = new QVTextLayoutManager(*this, {}, nullptr);
    layoutManager->setShowsInvisibleCharacters(true);
  }
  QVZoomableScrollView* scrollView;
  QVLineNumbersRulerView* gutter;
  QVTextLayoutManager* layoutManager;
};

QString megabyteText() {
  QString text;
  const QString line = QStringLiteral("The quick brown fox\tjumps over the lazy dog, line of text.\n");
  while (text.size() < 1024 * 1024) text += line;
  return text;
}

View& sharedView() {
  qv::bench::application();
  static View* view = [] {
    auto* made = new View;
    made->setPlainText(megabyteText());
    made->resize(800, 600);
    made->show();
    QApplication::processEvents();
    made->verticalScrollBar()->setValue(made->verticalScrollBar()->maximum() / 2);
    made->gutter->updateLineInformation();
    QApplication::processEvents();
    return made;
  }();
  return *view;
}

void paintGutter(benchmark::State& state) {
  View& view = sharedView();
  QImage image(view.gutter->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view.gutter->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["labels"] = static_cast<double>(view.gutter->labelsInRect(view.gutter->rect()).size());
}
BENCHMARK(paintGutter)->Unit(benchmark::kMillisecond);

void rebuildGutterLineTable(benchmark::State& state) {
  View& view = sharedView();
  for (auto _ : state) view.gutter->updateLineInformation();
  state.SetBytesProcessed(int64_t(state.iterations()) * view.document()->characterCount() * 2);
}
BENCHMARK(rebuildGutterLineTable)->Unit(benchmark::kMillisecond);

void paintInvisibles(benchmark::State& state) {
  View& view = sharedView();
  QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  const QRect page = view.viewport()->rect();
  for (auto _ : state) {
    QPainter painter(&image);
    view.layoutManager->drawInvisibles(painter, page);
  }
  state.counters["marks"] = static_cast<double>(view.layoutManager->marksInRect(page).size());
}
BENCHMARK(paintInvisibles)->Unit(benchmark::kMillisecond);

}  // namespace
