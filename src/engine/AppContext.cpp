/*
 * Keeps the process's engine in one function-local static slot, created on first use and so
 * independent of the initialization order of other statics. Both public functions work on that
 * slot by reference.
 */
#include "engine/AppContext.h"

namespace qv {

namespace {

class EmptyUserLibrary : public UserLibrary {
 public:
  void load() override {}
  void setGroupTemplates(std::vector<GroupPtr>) override {}
  void setDelegate(EngineDelegate*) override {}
  CleanerPtr engineCleaner(const String&) override { return nullptr; }
  GroupPtr allCleanersGroup() override { return nullptr; }
};

class EmptyBuiltinLibrary : public BuiltinLibrary {
 public:
  GroupPtr builtinCleanerList() override { return nullptr; }
  std::vector<GroupPtr> builtinGroupsExceptLibrary() override { return {}; }

 protected:
  CleanerPtr cleanerForToken(const String&) override { return nullptr; }
};

std::shared_ptr<QuorvaneEngine>& installed() {
  static std::shared_ptr<QuorvaneEngine> engine;
  return engine;
}

}  // namespace

QuorvaneEngine& AppContext::engine() {
  std::shared_ptr<QuorvaneEngine>& engine = installed();
  if (!engine) {
    engine = std::make_shared<QuorvaneEngine>(std::make_shared<EmptyUserLibrary>(),
                                              std::make_shared<EmptyBuiltinLibrary>());
  }
  return *engine;
}

std::shared_ptr<QuorvaneEngine> AppContext::setEngine(std::shared_ptr<QuorvaneEngine> engine) {
  std::swap(installed(), engine);
  return engine;
}

}  // namespace qv
