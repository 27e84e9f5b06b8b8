/*
 * Builds the services set, installs it, then makes and starts the engine inside it. Each step
 * relies on the one before: startEngine works on the installed set, and the engine gets both its
 * libraries and its publisher before it starts.
 */
#include "library/Bootstrap.h"

#include "actions/ActionFamilies.h"
#include "engine/ActionPluginsData.h"
#include "engine/CommandMap.h"
#include "engine/StringEntityTable.h"
#include "library/BaseCleaners.h"
#include "library/BaseLibrary.h"
#include "library/MyLibrary.h"

namespace qv {

std::shared_ptr<Services> makeServices() {
  auto services = std::make_shared<Services>();
  services->commandMap = std::make_shared<CommandMap>();
  registerActionFamilies(*services->commandMap);
  services->plugins = std::make_shared<ActionPluginsData>();
  services->entities = std::make_shared<StringEntityTable>();
  // The built-in cleaners' names and descriptions and the default table's labels.
  for (const char* table : {"Localizable", "Tokens", "BBTokens"})
    services->stringTables.named(table);
  return services;
}

QuorvaneEngine& startEngine(std::shared_ptr<UserLibrary> mainLibrary,
                            QuorvaneEngine::UserLibraryLoading loading,
                            std::shared_ptr<GroupDataPublisher> publisher) {
  Services& installedSet = services();
  auto builtins = std::make_shared<BaseLibrary>(std::make_shared<BaseCleaners>());
  // Copied here because the engine's construction below moves from mainLibrary; the set and the
  // engine then share one library.
  installedSet.mainLibrary = mainLibrary;
  installedSet.engine =
      std::make_shared<QuorvaneEngine>(std::move(mainLibrary), std::move(builtins));
  // Set before start, so the publisher is in place for whatever start does.
  installedSet.engine->setGroupDataPublisher(std::move(publisher));
  installedSet.engine->start(loading);
  // The reference stays valid only while something, normally the installed set, still holds the
  // engine.
  return *installedSet.engine;
}

QuorvaneEngine& bootstrap() {
  // Must come first, because startEngine fetches the installed set through services().
  Services::install(makeServices());
  return startEngine(std::make_shared<MyMainLibrary>());
}

}  // namespace qv
