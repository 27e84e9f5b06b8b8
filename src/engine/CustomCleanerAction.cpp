/*
 * Turns a cleaner record's tree of atoms into runnable actions on the first run and reuses them
 * afterwards. It also gives those actions their shared context: macros by uuid, lists and
 * variables by name. Each compiled action is handed this object as its callback. Compilation goes
 * through `compileAtom`, which recurses into children and asks plugins before the command map.
 */
#include "engine/CustomCleanerAction.h"

#include <algorithm>

#include "engine/ActionPluginsData.h"
#include "engine/CommandMap.h"
#include "engine/DefineMacroAction.h"
#include "engine/QV9ParamKey.h"
#include "platform/Log.h"

namespace qv {

namespace {

// Pops the macro stack when a macro call ends, however it ends.
class MacroStackEntry {
 public:
  MacroStackEntry(std::vector<String>& stack, String uuid) : stack_(stack) {
    stack_.push_back(std::move(uuid));
  }
  ~MacroStackEntry() { stack_.pop_back(); }
  MacroStackEntry(const MacroStackEntry&) = delete;
  MacroStackEntry& operator=(const MacroStackEntry&) = delete;

 private:
  std::vector<String>& stack_;
};

}  // namespace

CustomCleanerAction::CustomCleanerAction(std::weak_ptr<const UserCleanerRecord> cleaner)
    : ccleaner_(std::move(cleaner)) {
  // The uuid is copied now, so it stays available after the record is gone.
  if (const auto record = ccleaner_.lock()) uuid_ = record->uuid();
}

void CustomCleanerAction::performAction(AttributedString& text) {
  if (!compiled_) {
    const auto record = ccleaner_.lock();
    // Returns without setting `compiled_`, so a later run tries again. A record without a core
    // action is marked compiled and leaves the text alone.
    if (!record) return;
    if (const ActionAtomPtr root = record->coreAction()) {
      macroDefinitions_ = compileMacroActions(*root);
      coreContainer_ = compileAtom(*root, 0);
      compileListActions(*root);
    }
    // Set last: if compiling throws, the flag stays false and the next run starts over.
    compiled_ = true;
  }
  if (coreContainer_) coreContainer_->performAction(text);
}

void CustomCleanerAction::performMacro(const String& uuid, AttributedString& text) {
  // With A calling B, a call from B back to A is ignored. Calling A twice in a row runs it both
  // times, because its entry is popped in between. A match also proves the stack is not empty,
  // which `back()` below relies on.
  if (std::find(macroStack_.begin(), macroStack_.end(), uuid) != macroStack_.end()) {
    platform::Log::system("*** Recursive Macro call '" + toUtf8(macroName(uuid)) + "' from Macro '" +
                          toUtf8(macroName(macroStack_.back())) + "' ignored.");
    return;
  }
  MacroStackEntry entry(macroStack_, uuid);
  const auto macro = macroDefinitions_.find(uuid);
  if (macro != macroDefinitions_.end()) macro->second->performMacroAction(text);
}

String CustomCleanerAction::macroName(StringView uuid) const {
  const auto macro = macroDefinitions_.find(uuid);
  return macro != macroDefinitions_.end() ? macro->second->stringParam(QV9ParamKey::name) : String();
}

const CCBatchList& CustomCleanerAction::listNamed(StringView name) const {
  static const CCBatchList empty;
  // The first list with the name wins. An unknown name gives a shared empty list, so callers need
  // no null check.
  const auto found = std::find_if(lists_.begin(), lists_.end(),
                                  [name](const CCBatchList& list) { return list.name == name; });
  return found != lists_.end() ? *found : empty;
}

String CustomCleanerAction::variableValue(StringView name) const {
  const auto found = variableTable_.find(name);
  return found != variableTable_.end() ? found->second : String();
}

void CustomCleanerAction::setVariable(String name, String value) {
  variableTable_.insert_or_assign(std::move(name), std::move(value));
}

void CustomCleanerAction::setVariableTable(const VariableTable& table) {
  // Merges instead of replacing: a=1, b=2 given a table with b=3 ends as a=1, b=3.
  for (const auto& [name, value] : table) variableTable_.insert_or_assign(name, value);
}

void CustomCleanerAction::clearVariables(const std::vector<String>& names) {
  for (const String& name : names) variableTable_.erase(name);
}

UserActionPtr CustomCleanerAction::compileAtom(QVActionAtom& atom, int flags) {
  // A disabled atom drops its whole subtree, since its children are not visited.
  if (!atom.enabled()) return nullptr;
  Parameters params = atom.parameters();
  // Overwrites any parameter already stored under this key, so the action sees the atom's own
  // identifier.
  params.insert_or_assign(String(QV9ParamKey::identifier), Value(atom.identifier()));
  UserActionPtr action = instantiateAction(atom.identifier(), std::move(params));
  if (!action) return nullptr;
  if (atom.isContainer() && !atom.isSubroutineListContainer()) {
    for (const ActionAtomPtr& child : atom.children()) {
      // A child that yields no action is skipped and its siblings are still compiled.
      if (UserActionPtr compiledChild = compileAtom(*child, flags)) {
        compiledChild->setCleanerCallback(this);
        action->addSubAction(std::move(compiledChild));
      }
    }
  }
  return action;
}

CustomCleanerAction::MacroTable CustomCleanerAction::compileMacroActions(QVActionAtom& root) {
  MacroTable table;
  for (const ActionAtomPtr& atom : root.allDefineMacroActions()) {
    const std::optional<String> uuid = atom->stringValueForKey(QV9ParamKey::uuid);
    if (!uuid) continue;
    // A macro atom that is disabled compiles to null, the cast keeps it null and no entry is made,
    // so calls to it do nothing. If two share a uuid, the later one stays.
    auto macro = std::dynamic_pointer_cast<DefineMacroAction>(compileAtom(*atom, 0));
    if (macro) table.insert_or_assign(*uuid, std::move(macro));
  }
  return table;
}

void CustomCleanerAction::compileListActions(QVActionAtom& root) {
  // Clearing first keeps a repeated compilation from listing every list twice.
  lists_.clear();
  for (const ActionAtomPtr& atom : root.allListActions()) lists_.push_back(buildCCBatchList(*atom));
}

UserActionPtr CustomCleanerAction::instantiateAction(StringView identifier, Parameters params) {
  // The parameters are only lent to the plugin, so they are still intact for the factory when no
  // plugin exists or it makes nothing.
  UserActionPtr action = pluginActionFor(identifier, params);
  if (!action) {
    const CommandMap::Factory* factory = CommandMap::shared().find(identifier);
    if (factory == nullptr) return nullptr;
    action = (*factory)(std::move(params));
  }
  if (action) action->setCleanerCallback(this);
  return action;
}

UserActionPtr CustomCleanerAction::pluginActionFor(StringView identifier, const Parameters& params) {
  const ActionPluginProtocol* plugin = ActionPluginsData::shared().definition(identifier);
  return plugin ? plugin->makeAction(params) : nullptr;
}

}  // namespace qv
