// The client side of a process's launch, above the library's bootstrap (library/Bootstrap.h).
//
// startClientEngine starts the engine as startEngine does, with a SharedGroupDataPublisher writing
// the shared group data, and keeps the shared client facade (QVClient::shared) filled from it: the
// facade follows every group change from before the start, and when the start loaded the user
// library it reads the shared data once more afterwards, as the launch does once the facade has
// its delegate. A start that loads both files thus fills the facade twice. With `onFirstUse` the
// facade fills when the user library is first loaded.
//
// REQUIRES: a services set is installed and has no engine yet. Main thread only.
#pragma once

#include <memory>

#include "engine/QuorvaneEngine.h"

namespace qv {

QuorvaneEngine& startClientEngine(
    std::shared_ptr<UserLibrary> mainLibrary,
    QuorvaneEngine::UserLibraryLoading loading = QuorvaneEngine::UserLibraryLoading::atStart);

}  // namespace qv
