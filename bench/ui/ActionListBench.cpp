// The cleaner editor's action list opening a cleaner of 1,000 actions with the desktop's rows:
// loading it into the outline (model reset, expansion applied from the atoms, the row containers
// with their editors made for the rows in view) and laying out and painting the first screen, as
// the editor does when it opens, with the posted events the event loop would deliver. A tenth of the actions are groups of three, so the tree has
// depth. Runs on the offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>

#include <cstdlib>

#include "cleaner_editor/ActionListController.h"
#include "cleaner_editor/DesktopCleanerEditorUIFactory.h"
#include "engine/QVCleanerActionManager.h"
#include "engine/QV9Identifier.h"

namespace {

qv::CleanerRecordPtr cleanerOfActions(int count) {
  qv::ActionAtomPtr root = qv::QVActionAtom::make(qv::QV9Identifier::cleanerActions);
  int made = 0;
  while (made < count) {
    if (made % 40 == 0) {
      qv::ActionAtomPtr group = qv::QVActionAtom::make(qv::QV9Identifier::runtimeGroup);
      for (int i = 0; i < 3; ++i) group->addChild(qv::QVActionAtom::make(qv::QV9Identifier::find));
      root->addChild(group);
      made += 4;
    } else {
      root->addChild(qv::QVActionAtom::make(made % 2 == 0 ? qv::QV9Identifier::find : qv::QV9Identifier::textWrap));
      ++made;
    }
  }
  qv::CleanerRecordPtr cleaner = qv::QV9Cleaner::make();
  cleaner->setCoreAction(root);
  return cleaner;
}

void BM_OpenCleanerOfActions(benchmark::State& state) {
  qv::bench::application();
  qv::cleaner_editor::installDesktopCleanerEditorUIFactory();
  const qv::CleanerRecordPtr cleaner = cleanerOfActions(static_cast<int>(state.range(0)));
  qv::cleaner_editor::ActionListController list;
  list.resize(600, 800);
  for (auto _ : state) {
    list.loadCleaner(cleaner);
    QCoreApplication::sendPostedEvents();  // the rows the first paint asks for, as the event loop would
    benchmark::DoNotOptimize(list.grab());
    QCoreApplication::sendPostedEvents();
  }
  qv::QVCleanerActionManager::shared().setUIFactory(nullptr);
}
BENCHMARK(BM_OpenCleanerOfActions)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
