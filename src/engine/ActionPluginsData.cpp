/*
 * Looks plug-in definitions up in one map; both title lookups go through `definition`, so an
 * unregistered identifier gives no value rather than an empty text.
 */
#include "engine/ActionPluginsData.h"

#include "engine/Services.h"

namespace qv {

ActionPluginsData& ActionPluginsData::shared() {
  return installed(services().plugins, "plug-in registry");
}

// The map's transparent comparator lets `find` take the view directly. The map entry keeps
// ownership of the returned definition.
const ActionPluginProtocol* ActionPluginsData::definition(StringView identifier) const {
  const auto found = pluginInfo.find(identifier);
  return found != pluginInfo.end() ? found->second.get() : nullptr;
}

std::optional<String> ActionPluginsData::title(StringView identifier) const {
  const ActionPluginProtocol* plugin = definition(identifier);
  return plugin ? std::optional<String>(plugin->actionName()) : std::nullopt;
}

std::optional<String> ActionPluginsData::altTitle(StringView identifier) const {
  const ActionPluginProtocol* plugin = definition(identifier);
  return plugin ? std::optional<String>(plugin->actionTitle()) : std::nullopt;
}

}  // namespace qv
