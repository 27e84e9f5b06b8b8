/*
 * Keeps observers in a State that the centre owns and observations refer to weakly, so an
 * observation can find out that the centre is gone. Posting takes the ids of the matching
 * observers first and then calls them one by one, looking each up again, because an observer may
 * add, remove or post meanwhile.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <utility>

#include "platform/PlatformServices.h"

namespace qv::platform {

struct NotificationCenter::Observation::State {
  struct Entry {
    uint64_t id;
    String name;
    const void* object;
    std::shared_ptr<const Observer> observer;
  };
  std::vector<Entry> entries;  // in the order they were added
  // Ids start at 1, which leaves 0 to mark an observation that holds nothing, and are not reused,
  // so a removed observer's id cannot find a newer one.
  uint64_t lastId = 0;

  void remove(uint64_t id) {
    std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
  }
  // The pointer is good only until `entries` next changes.
  const Entry* find(uint64_t id) const {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    return found != entries.end() ? &*found : nullptr;
  }
};

NotificationCenter::Observation& NotificationCenter::Observation::operator=(
    Observation&& other) noexcept {
  if (this != &other) {
    // The observer held so far is removed before the other one is taken over; otherwise it would
    // stay registered with nothing left to remove it.
    reset();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void NotificationCenter::Observation::reset() {
  // lock() gives null once the state is gone, and then there is nothing to remove.
  if (const std::shared_ptr<State> state = state_.lock()) state->remove(id_);
  state_.reset();
  id_ = 0;
}

NotificationCenter::NotificationCenter() : state_(std::make_shared<Observation::State>()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
  return *platformServices().made(&PlatformServices::notificationCenter,
                                  [] { return std::make_shared<NotificationCenter>(); });
}

NotificationCenter::Observation NotificationCenter::addObserver(String name, Observer observer,
                                                                const void* object) {
  const uint64_t id = ++state_->lastId;
  state_->entries.push_back(
      {id, std::move(name), object, std::make_shared<const Observer>(std::move(observer))});
  return Observation(state_, id);
}

void NotificationCenter::post(const Notification& notification) {
  // The observers registered now; each is looked up again before its call, so that one removed
  // by an earlier observer is skipped. The state is held so that an observer may end the centre.
  const std::shared_ptr<Observation::State> state = state_;
  // Ids rather than pointers, since an observer that adds or removes another can move the entries
  // in memory.
  std::vector<uint64_t> due;
  for (const auto& entry : state->entries) {
    if ((entry.name.empty() || entry.name == notification.name) &&
        (entry.object == nullptr || entry.object == notification.object)) {
      due.push_back(entry.id);
    }
  }
  for (const uint64_t id : due) {
    const Observation::State::Entry* entry = state->find(id);
    if (!entry) continue;
    // This copy keeps the function alive while it runs, even when the call erases its entry;
    // `entry` must not be used after the call.
    const std::shared_ptr<const Observer> observer = entry->observer;  // may remove itself
    (*observer)(notification);
  }
}

}  // namespace qv::platform
