// WaitHook is what the calling thread does while it waits for an outside program or a script: the
// desktop keeps its windows painted and lets the user stop the work; without a hook (the command
// line) a wait simply blocks.
//
// What callers may rely on:
//  - A waiter opens a Scope for the whole wait and, while it waits, calls `keepWaiting` about every
//    `interval` (never once the work has ended). Scopes may nest.
//  - `keepWaiting` answering false means the user asked to stop: the waiter then ends the work as
//    it does at its time limit, with the same result and message.
//
// What a hook must do: return from `keepWaiting` within a few milliseconds; and stay safe on every
// thread, since waits happen wherever their work runs (one that needs the main thread does
// nothing elsewhere).
#pragma once

#include <chrono>

namespace qv::platform {

class WaitHook {
 public:
  static constexpr std::chrono::milliseconds interval{50};

  virtual ~WaitHook() = default;

  virtual void waitStarted() = 0;
  virtual bool keepWaiting() = 0;
  virtual void waitEnded() = 0;

  // Marks one wait on `hook` while it lives; a null hook makes it a no-op.
  class Scope {
   public:
    explicit Scope(WaitHook* hook) : hook_(hook) {
      if (hook_ != nullptr) hook_->waitStarted();
    }
    ~Scope() {
      if (hook_ != nullptr) hook_->waitEnded();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // True while the wait may go on: always without a hook.
    bool keepWaiting() const { return hook_ == nullptr || hook_->keepWaiting(); }

   private:
    WaitHook* hook_;
  };
};

}  // namespace qv::platform
