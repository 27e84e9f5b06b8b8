/*
 * Stores builders by name in a map; an earlier entry of the same name is overwritten, and lookups
 * take a string view without building a key.
 */
#include "cleaner_editor/ParameterLayoutRegistry.h"

#include "cleaner_editor/GenericParameterLayouts.h"
#include "ui_platform/SharedObject.h"

namespace qv::cleaner_editor {

ParameterLayoutRegistry& ParameterLayoutRegistry::shared() {
  return ui::SharedObject<ParameterLayoutRegistry>::current("parameter layout registry");
}

std::unique_ptr<ParameterLayoutRegistry> ParameterLayoutRegistry::makeWithGenericLayouts() {
  auto registry = std::make_unique<ParameterLayoutRegistry>();
  addGenericParameterLayouts(*registry);
  return registry;
}

void ParameterLayoutRegistry::add(String name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

// The pointer goes to the map's own entry, which later additions of other names do not move.
const ParameterLayoutRegistry::Builder* ParameterLayoutRegistry::builder(StringView name) const {
  const auto found = builders_.find(name);
  return found != builders_.end() ? &found->second : nullptr;
}

}  // namespace qv::cleaner_editor
