// The layouts of the actions that need no editor class of their own: "action-basic" (a row with
// no parameter controls, but for the line-group condition's), "action-missing" (an action whose definition is not known here) and one
// layout per action edited by `QVCleanerAction` itself, each binding the action's parameter keys.
#pragma once

namespace qv::cleaner_editor {

class ParameterLayoutRegistry;

void addGenericParameterLayouts(ParameterLayoutRegistry& registry);

}  // namespace qv::cleaner_editor
