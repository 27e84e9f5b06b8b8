// The library window over a library of 10,000 cleaners and 50 groups: opening it (the window, its
// outline and the start page, painted once), with a goal under 1 s; and one keystroke in the
// outline's search field, which filters and redraws the list, with a goal under 50 ms. Settings are
// kept in memory. Runs on the offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QLineEdit>
#include <QTreeView>

#include <random>

#include "library/MyLibrary.h"
#include "library_window/EditorContainerWindowController.h"
#include "library_window/EditorNavListViewController.h"
#include "platform/UserDefaults.h"
#include "support/ScopedServices.h"
#include "ui_platform/QtString.h"

namespace {

using qv::library_window::EditorContainerWindowController;

std::shared_ptr<qv::MyLibrary> largeLibrary() {
  static const char16_t* const words[] = {u"fix", u"quotes", u"join", u"lines", u"strip", u"links", u"tidy", u"markdown", u"café", u"mail"};
  std::mt19937 random(11);
  std::vector<qv::CleanerRecordPtr> cleaners;
  for (int i = 0; i < 10000; ++i) {
    qv::CleanerRecordPtr cleaner = qv::QV9Cleaner::make();
    cleaner->setName(qv::String(words[random() % std::size(words)]) + u" " + words[random() % std::size(words)] + u" " +
                     qv::ui::fromQString(QString::number(i)));
    cleaners.push_back(std::move(cleaner));
  }
  auto library = std::make_shared<qv::MyLibrary>(std::nullopt);
  library->add(cleaners, {});
  for (int i = 0; i < 50; ++i) library->addNewItem(qv::LibraryItemType::group, u"Group " + qv::ui::fromQString(QString::number(i)));
  return library;
}

struct Setup {
  Setup() {
    qv::bench::application();
    services->standardDefaults = qv::platform::UserDefaults::inMemory();
  }
  qv::test::ScopedServices services;
  std::shared_ptr<qv::MyLibrary> library = largeLibrary();
};

void BM_OpenLibraryWindow(benchmark::State& state) {
  Setup setup;
  for (auto _ : state) {
    EditorContainerWindowController window(setup.library, {});
    window.showWindow();
    benchmark::DoNotOptimize(window.grab());
  }
}
BENCHMARK(BM_OpenLibraryWindow)->Unit(benchmark::kMillisecond);

void BM_FilterKeystroke(benchmark::State& state) {
  Setup setup;
  EditorContainerWindowController window(setup.library, {});
  window.showWindow();
  QLineEdit& search = *window.coordinator()->navlistController()->searchField();
  QTreeView& outline = *window.coordinator()->navlistController()->outlineView();
  // Typing "quotes" one letter at a time, then starting over.
  const QString word = QStringLiteral("quotes");
  qsizetype typed = 0;
  for (auto _ : state) {
    typed = typed % word.size() + 1;
    search.setText(word.left(typed));
    benchmark::DoNotOptimize(outline.viewport()->grab());
  }
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
