// ParameterLayoutRegistry maps a layout name ("action-text-quote", "action-basic", ...) to the
// builder that lays out and binds the controls of an editor loaded from it. The shared registry is
// the application's (ui_platform/SharedObject.h), made by `makeWithGenericLayouts` with the
// generic layouts (GenericParameterLayouts.h); the owners of other editors add theirs before the
// first editor is made.
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/String.h"

namespace qv::cleaner_editor {

class ParameterLayoutForm;

class ParameterLayoutRegistry {
 public:
  using Builder = std::function<void(ParameterLayoutForm&)>;

  static ParameterLayoutRegistry& shared();
  static std::unique_ptr<ParameterLayoutRegistry> makeWithGenericLayouts();

  // Adds or replaces the layout `name`.
  void add(String name, Builder builder);
  // The builder of `name`, or nullptr when no such layout exists.
  const Builder* builder(StringView name) const;

 private:
  std::map<String, Builder, std::less<>> builders_;
};

}  // namespace qv::cleaner_editor
