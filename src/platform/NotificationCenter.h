// NotificationCenter is the process's local notification centre: any number of observers of a
// notice by name, told synchronously, in the order they were added, on the posting thread.
//
// What callers may rely on:
//  - `post` calls every observer of the name (and of every name, for an observer added with an
//    empty name) whose object filter is null or equal to the notice's object.
//  - Observers may change during a post: an observer removed during a post is not called
//    afterwards (also when it removes itself or another one still to come); one added during a
//    post is not called for the post in progress. Posts may nest.
//  - An `Observation` removes its observer when it is destroyed or `reset`; it may outlive the
//    centre.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv::platform {

struct Notification {
  String name;
  const void* object = nullptr;  // the sender, compared by address; never dereferenced here
  Value::Dictionary userInfo;
};

class NotificationCenter {
 public:
  using Observer = std::function<void(const Notification&)>;

  // Removes its observer from the centre when it goes.
  class Observation {
   public:
    Observation() = default;
    Observation(Observation&& other) noexcept
        : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    Observation& operator=(Observation&& other) noexcept;
    ~Observation() { reset(); }
    void reset();
    // Whether it came from addObserver and was neither reset nor moved from.
    explicit operator bool() const { return id_ != 0; }

   private:
    friend class NotificationCenter;
    struct State;
    Observation(std::weak_ptr<State> state, uint64_t id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<State> state_;
    uint64_t id_ = 0;
  };

  NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // The process's centre (PlatformServices).
  static NotificationCenter& defaultCenter();

  // Observes notices named `name` (every notice when empty) from `object` (any sender when null).
  [[nodiscard]] Observation addObserver(String name, Observer observer,
                                        const void* object = nullptr);
  void post(const Notification& notification);
  void post(String name, const void* object = nullptr) {
    post(Notification{std::move(name), object, {}});
  }

 private:
  std::shared_ptr<Observation::State> state_;
};

}  // namespace qv::platform
