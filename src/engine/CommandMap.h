// CommandMap is the table from atom identifier to the action class the runner makes for it. A new
// map holds the engine's own containers; the bootstrap adds the rows of every action family. The
// process's map (`shared`) is a member of Services. An identifier without a row compiles to
// nothing.
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/UserBaseAction.h"

namespace qv {

class CommandMap {
 public:
  using Factory = std::function<UserActionPtr(UserBaseAction::Parameters)>;

  // The engine's own rows: the containers, the macro definition, the repeat and the note.
  CommandMap();

  // The process's map. REQUIRES: the bootstrap (or a test) installed one.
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
  std::map<String, Factory, std::less<>> rows_;
};

}  // namespace qv
