// The one place that wires a process together. The tool, the application and the tests call it;
// nothing else makes the command map, the entity table or the engine.
//
//  - makeServices: a new services set with the command map of the engine's own rows and every
//    action family, an empty plug-in registry, the entity table and the string tables the engine
//    reads at start loaded. Platform members are left empty, so each is the system's own service
//    made on first use (see PlatformServices.h); callers may fill them before installing.
//  - startEngine: the engine over `mainLibrary` and the built-in library with its cleaner table,
//    put into the installed set with the library, and started; `loading` says when the engine
//    first reads `mainLibrary` (see QuorvaneEngine::start), and `publisher` (none: nothing) writes
//    the shared group data. REQUIRES: a set is installed and has no engine yet.
//  - bootstrap: installs makeServices() and starts the engine over the user's main library file.
//
// Main thread only.
#pragma once

#include <memory>

#include "engine/EngineLibrary.h"
#include "engine/QuorvaneEngine.h"
#include "engine/Services.h"

namespace qv {

std::shared_ptr<Services> makeServices();
QuorvaneEngine& startEngine(
    std::shared_ptr<UserLibrary> mainLibrary,
    QuorvaneEngine::UserLibraryLoading loading = QuorvaneEngine::UserLibraryLoading::atStart,
    std::shared_ptr<GroupDataPublisher> publisher = nullptr);
QuorvaneEngine& bootstrap();

}  // namespace qv
