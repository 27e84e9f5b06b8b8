#include "cli/CliEngine.h"

#include <memory>

#include "engine/Services.h"
#include "library/Bootstrap.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"

namespace qv::cli {

QuorvaneEngine& startedEngine() {
  if (const std::shared_ptr<QuorvaneEngine>& engine = services().engine) return *engine;
  platform::Log::setStdoutToStderr(true);
  auto library = std::make_shared<MyMainLibrary>();
  library->setReadOnly(true);
  return startEngine(std::move(library), QuorvaneEngine::UserLibraryLoading::onFirstUse);
}

}  // namespace qv::cli
