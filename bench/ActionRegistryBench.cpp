// The action registry's side of the cleaner editor: making 1,000 new atoms of the catalogue's
// kinds, and opening a stored cleaner of 1,000 actions — reading its flat list into the atom tree
// and asking the registry, for every atom, for its title, its editor and its row (through a factory
// that makes empty objects, so the figure is the model's part of the editor's goal of opening
// such a cleaner in under a second).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/QVCleanerActionManager.h"
#include "engine/QVCleanerActionManagerDefinitions.h"
#include "support/ScopedServices.h"

namespace {

using namespace qv;

constexpr int Actions = 1000;

class EmptyFactory : public CleanerActionUIFactory {
  struct Editor : CleanerActionEditor {};
  struct Container : CleanerActionContainer {
    void setActionAtom(ActionAtomPtr a) override { atom = std::move(a); }
    void connectActionController(std::unique_ptr<CleanerActionEditor> e) override { editor = std::move(e); }
    ActionAtomPtr atom;
    std::unique_ptr<CleanerActionEditor> editor;
  };

 public:
  std::unique_ptr<CleanerActionEditor> makeEditor(StringView, StringView) override {
    return std::make_unique<Editor>();
  }
  std::unique_ptr<CleanerActionContainer> makeContainer(CleanerActionContainerKind) override {
    return std::make_unique<Container>();
  }
};

std::vector<String> catalogueKeys() {
  std::vector<String> keys;
  for (const auto& [key, definition] : QVCleanerActionManagerDefinitions::actionDictionary()) keys.push_back(key);
  return keys;
}

void BM_NewActionAtoms(benchmark::State& state) {
  test::ScopedServices services;
  const std::vector<String> keys = catalogueKeys();
  QVCleanerActionManager& registry = QVCleanerActionManager::shared();
  for (auto _ : state) {
    std::vector<ActionAtomPtr> atoms;
    atoms.reserve(Actions);
    for (int i = 0; i < Actions; ++i) atoms.push_back(registry.newActionAtom(keys[i % keys.size()]));
    benchmark::DoNotOptimize(atoms.data());
  }
  state.SetItemsProcessed(state.iterations() * Actions);
}
BENCHMARK(BM_NewActionAtoms)->Unit(benchmark::kMillisecond);

void BM_OpenThousandActionCleaner(benchmark::State& state) {
  test::ScopedServices services;
  const std::vector<String> keys = catalogueKeys();
  QVCleanerActionManager& registry = QVCleanerActionManager::shared();
  registry.setUIFactory(std::make_shared<EmptyFactory>());

  // Ten groups of 99 actions each, and ten more at the top level: containers nest as they do in
  // real cleaners.
  const ActionAtomPtr root = QVActionAtom::make(u"cleaner.actions");
  for (int group = 0; group < 10; ++group) {
    ActionAtomPtr container = registry.newActionAtom(u"runtime.group");
    for (int i = 0; i < 99; ++i) container->addChild(registry.newActionAtom(keys[(group * 99 + i) % keys.size()]));
    root->addChild(container);
  }
  const Value::Array stored = root->flattenAction();

  for (auto _ : state) {
    const ActionAtomPtr tree = QVActionAtom::unflattenWithList(stored);
    std::vector<std::unique_ptr<CleanerActionContainer>> rows;
    for (const ActionAtomPtr& atom : tree->allAtoms()) {
      benchmark::DoNotOptimize(QVCleanerActionManager::localizedCustomTitle(atom->identifier()));
      rows.push_back(registry.actionController(atom));
    }
    benchmark::DoNotOptimize(rows.data());
  }
  registry.setUIFactory(nullptr);
  state.SetItemsProcessed(state.iterations() * Actions);
}
BENCHMARK(BM_OpenThousandActionCleaner)->Unit(benchmark::kMillisecond);

}  // namespace
