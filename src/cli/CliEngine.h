// The engine of the command-line tool: the user's library, opened read-only, and the built-in
// library with its cleaner table, installed as the process's engine and started. The user's
// library is read only when a command needs it: a clean with a built-in "#" token leaves the file
// alone. The engine's diagnostic lines go to standard error, so that standard output carries
// nothing but results.
//
// The engine's group data fills the process's client facade (QVClient::shared) directly, never the
// shared files: the tool only reads. `startedClient` answers that facade with the user library
// read and a delegate that cleans pasteboards here, in this process.
#pragma once

#include "client/QVClient.h"
#include "engine/QuorvaneEngine.h"

namespace qv::cli {

// Starts the engine of the installed services on the first call; answers it.
QuorvaneEngine& startedEngine();

// The client facade over the started engine's built-in and user groups.
QVClient& startedClient();

}  // namespace qv::cli
