// CommandMap is the process-wide table from atom identifier to the action class the runner makes
// for it. It is built on first use: the engine's own containers, then the rows every action family
// adds through `registerActionFamilies`. An identifier without a row compiles to nothing.
//
// Main thread only: built lazily without a lock.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/UserBaseAction.h"

namespace qv {

class CommandMap {
 public:
  using Factory = std::function<UserActionPtr(UserBaseAction::Parameters)>;

  static CommandMap& shared();

  // Adds or replaces the row of `identifier`.
  void add(StringView identifier, Factory factory);
  template <typename Action>
  void add(StringView identifier) {
    add(identifier, [](UserBaseAction::Parameters params) -> UserActionPtr {
      return std::make_shared<Action>(std::move(params));
    });
  }

  // The factory of `identifier`, or nullptr.
  const Factory* find(StringView identifier) const;
  bool contains(StringView identifier) const { return find(identifier) != nullptr; }

 private:
  CommandMap();
  std::map<String, Factory, std::less<>> rows_;
};

// Adds the rows of every action family (defined by the actions layer).
void registerActionFamilies(CommandMap& map);

}  // namespace qv
