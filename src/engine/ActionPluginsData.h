// ActionPluginsData is the registry of plug-in action definitions, asked before the command map.
// It starts empty and nothing in this system registers a definition, so every lookup finds none;
// the lookup stays the first step of making an action.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/CleanerActionUIFactory.h"
#include "engine/UserBaseAction.h"

namespace qv {

// A plug-in's definition of one action kind.
class ActionPluginProtocol {
 public:
  virtual ~ActionPluginProtocol() = default;
  virtual String actionName() const = 0;
  virtual String actionTitle() const = 0;
  // The runtime action for `params`; nullptr when it cannot be made.
  virtual UserActionPtr makeAction(const UserBaseAction::Parameters& params) const = 0;
  // What the action registry (QVCleanerActionManager.h) asks of a definition: the parameters of a
  // new atom, whether its row is compact, and its parameter editor (a UI object; none here).
  virtual Value::Dictionary standardParameters() const { return {}; }
  virtual bool compact() const { return false; }
  virtual std::unique_ptr<CleanerActionEditor> makeEditor() const { return nullptr; }
};

class ActionPluginsData {
 public:
  // The process's registry (a member of Services). REQUIRES: the bootstrap (or a test) made one.
  static ActionPluginsData& shared();

  // The definition registered for `identifier`, or nullptr.
  const ActionPluginProtocol* definition(StringView identifier) const;
  std::optional<String> title(StringView identifier) const;
  std::optional<String> altTitle(StringView identifier) const;

  std::map<String, std::shared_ptr<const ActionPluginProtocol>, std::less<>> pluginInfo;
};

}  // namespace qv
