#include "cleaner_editor/ParameterLayoutRegistry.h"

#include "cleaner_editor/GenericParameterLayouts.h"

namespace qv::cleaner_editor {

ParameterLayoutRegistry& ParameterLayoutRegistry::shared() {
  static ParameterLayoutRegistry registry = [] {
    ParameterLayoutRegistry generic;
    addGenericParameterLayouts(generic);
    return generic;
  }();
  return registry;
}

void ParameterLayoutRegistry::add(String name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

const ParameterLayoutRegistry::Builder* ParameterLayoutRegistry::builder(StringView name) const {
  const auto found = builders_.find(name);
  return found != builders_.end() ? &found->second : nullptr;
}

}  // namespace qv::cleaner_editor
