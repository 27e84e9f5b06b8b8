#include "cli/CliEngine.h"

#include <memory>

#include "engine/AppContext.h"
#include "library/BaseCleaners.h"
#include "library/BaseLibrary.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"

namespace qv::cli {

QuorvaneEngine& startedEngine() {
  static QuorvaneEngine& engine = [] () -> QuorvaneEngine& {
    platform::Log::setStdoutToStderr(true);
    MyMainLibrary::shared()->setReadOnly(true);
    auto builtins = std::make_shared<BaseLibrary>(std::make_shared<BaseCleaners>());
    AppContext::setEngine(std::make_shared<QuorvaneEngine>(MyMainLibrary::shared(), std::move(builtins)));
    AppContext::engine().start();
    return AppContext::engine();
  }();
  return engine;
}

}  // namespace qv::cli
