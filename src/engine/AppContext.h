// AppContext is the process-wide context through which the clean entry and the cleaner-running
// actions reach the one engine. The application installs its engine at launch; until something
// is installed, the first use makes an engine over empty library stand-ins that know no cleaner.
// Tests install their own with `ScopedEngine`.
//
// Main thread only.
#pragma once

#include <memory>

#include "engine/QuorvaneEngine.h"

namespace qv {

class AppContext {
 public:
  static QuorvaneEngine& engine();
  // Replaces the process's engine; answers the previous one (nullptr when none was made yet).
  static std::shared_ptr<QuorvaneEngine> setEngine(std::shared_ptr<QuorvaneEngine> engine);

  // Installs an engine for the life of the scope, then puts the previous one back.
  class ScopedEngine {
   public:
    explicit ScopedEngine(std::shared_ptr<QuorvaneEngine> engine)
        : previous_(setEngine(std::move(engine))) {}
    ~ScopedEngine() { setEngine(std::move(previous_)); }
    ScopedEngine(const ScopedEngine&) = delete;
    ScopedEngine& operator=(const ScopedEngine&) = delete;

   private:
    std::shared_ptr<QuorvaneEngine> previous_;
  };
};

}  // namespace qv
