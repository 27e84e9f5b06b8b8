/*
 * Keeps a registry of the built-in cleaner actions and uses it to create new atoms, titles,
 * editors and containers. The registry is filled from the definitions when the shared instance is
 * built and is then looked up by key. Action plugins are asked first for titles, new atoms,
 * container kinds and editors, and the registry serves as the fallback. actionController joins the
 * parts: it gets an editor and a container for an atom and connects them.
 */
#include "engine/QVCleanerActionManager.h"

#include <algorithm>

#include "engine/ActionPluginsData.h"
#include "engine/QVCleanerActionManagerDefinitions.h"
#include "platform/Log.h"
#include "platform/StringTable.h"

namespace qv {

namespace {

const std::string ActionDataTable = "ActionData";

String concat(StringView a, StringView b) {
  String joined(a);
  joined += b;
  return joined;
}

String derivedNibName(StringView key) {
  String name = concat(u"action-", key);
  // A key such as "text.trim" gives "action-text-trim".
  std::replace(name.begin(), name.end(), u'.', u'-');
  return name;
}

String localizedActionString(StringView key) { return platform::localizedString(String(key), ActionDataTable); }

}  // namespace

// Each field falls back on its own, and a value of the wrong kind counts as missing, so an
// incomplete definition still gives a usable entry.
CleanerActionData CleanerActionData::make(StringView key, const Value& definition) {
  auto string = [&](StringView field) -> const String* {
    const Value* value = definition.find(field);
    return value ? value->string() : nullptr;
  };
  CleanerActionData data;
  const String* identifier = string(u"identifier");
  // The identifier may differ from the key. New atoms carry the identifier, while later lookups
  // such as editorLayout compare it with the registry's keys.
  data.identifier = identifier ? *identifier : String(key);
  // Without a class the key stays unset, and editorLayout fills in DefaultEditorClass.
  if (const String* editorClass = string(u"class")) data.classKey = *editorClass;
  const String* nibName = string(u"nibname");
  data.nibName = nibName ? *nibName : derivedNibName(key);
  if (const Value* parameters = definition.find(u"parameters"); parameters && parameters->dictionary()) {
    data.parameters = *parameters->dictionary();
  }
  // Only a real Bool counts here; a number is ignored, unlike in the flags of a stored atom.
  if (const Value* compact = definition.find(u"compact"); compact && compact->isBool()) {
    data.isCompact = compact->boolOr();
  }
  return data;
}

QVCleanerActionManager& QVCleanerActionManager::shared() {
  static QVCleanerActionManager registry;
  return registry;
}

QVCleanerActionManager::QVCleanerActionManager() { loadDefinitions(); }

void QVCleanerActionManager::loadDefinitions() {
  // emplace does not overwrite, so without the clear a reload would keep old entries. Clearing
  // also ends the life of every pointer that entry() gave out.
  actionsInfo_.clear();
  for (const auto& [key, definition] : QVCleanerActionManagerDefinitions::actionDictionary()) {
    actionsInfo_.emplace(key, CleanerActionData::make(key, definition));
  }
}

const CleanerActionData* QVCleanerActionManager::entry(StringView identifier) const {
  const auto found = actionsInfo_.find(identifier);
  return found != actionsInfo_.end() ? &found->second : nullptr;
}

String QVCleanerActionManager::title(StringView identifier) const {
  if (auto plugin = ActionPluginsData::shared().title(identifier)) return *plugin;
  return localizedActionString(identifier);
}

String QVCleanerActionManager::altTitle(StringView identifier) const {
  if (auto plugin = ActionPluginsData::shared().altTitle(identifier)) return *plugin;
  return localizedActionString(concat(identifier, u".alt"));
}

String QVCleanerActionManager::localizedCustomTitle(StringView identifier) {
  const QVCleanerActionManager& registry = shared();
  String alternative = registry.altTitle(identifier);
  // A result equal to the lookup key counts as no alternative title: for "x", getting "x.alt" back
  // leads to the plain title of "x".
  if (!alternative.empty() && alternative != concat(identifier, u".alt")) return alternative;
  return registry.title(identifier);
}

// Never returns nullptr: an unknown key is logged and gives a MissingDefinition atom.
ActionAtomPtr QVCleanerActionManager::newActionAtom(StringView key) const {
  ActionAtomPtr atom;
  if (const ActionPluginProtocol* plugin = ActionPluginsData::shared().definition(key)) {
    atom = QVActionAtom::make(key, plugin->standardParameters());
  } else if (const CleanerActionData* data = entry(key)) {
    atom = QVActionAtom::make(data->identifier, data->parameters);
  } else {
    platform::Log::out("Error!! Failed to create ActionAtom Dictionary");
    atom = QVActionAtom::make(MissingDefinition);
  }
  // Runs once the parameters are in place, because the defaults may hold the uuid placeholder.
  // Each new atom thus gets a uuid of its own.
  atom->updateUUID();
  return atom;
}

CleanerActionEditorLayout QVCleanerActionManager::editorLayout(const QVActionAtom& atom) const {
  const CleanerActionData* data = entry(atom.identifier());
  if (!data) return {String(DefaultEditorClass), String(MissingEditorLayout)};
  return {data->classKey.value_or(String(DefaultEditorClass)), data->nibName};
}

CleanerActionContainerKind QVCleanerActionManager::containerKind(const QVActionAtom& atom) const {
  bool compact = false;
  // A plugin's answer is final, even when the registry has an entry for the same identifier.
  if (const ActionPluginProtocol* plugin = ActionPluginsData::shared().definition(atom.identifier())) {
    compact = plugin->compact();
  } else if (const CleanerActionData* data = entry(atom.identifier())) {
    compact = data->isCompact;
  }
  return compact ? CleanerActionContainerKind::compact : CleanerActionContainerKind::standard;
}

std::unique_ptr<CleanerActionEditor> QVCleanerActionManager::editorForAtom(const QVActionAtom& atom) const {
  // Plugins build their own editor, so this path works without a factory.
  if (const ActionPluginProtocol* plugin = ActionPluginsData::shared().definition(atom.identifier())) {
    return plugin->makeEditor();
  }
  if (!factory_) return nullptr;
  const CleanerActionEditorLayout layout = editorLayout(atom);
  if (auto editor = factory_->makeEditor(layout.editorClass, layout.nibName)) return editor;
  // If the factory cannot build the wanted editor, the default class with the missing-editor
  // layout is tried. That may give nothing as well, so callers must check for nullptr.
  return factory_->makeEditor(DefaultEditorClass, MissingEditorLayout);
}

std::unique_ptr<CleanerActionContainer> QVCleanerActionManager::containerForAtom(const QVActionAtom& atom) const {
  return factory_ ? factory_->makeContainer(containerKind(atom)) : nullptr;
}

// `atom` must not be null, as it is dereferenced at once. Both parts are needed: with a plugin
// editor but no factory there is no container, and the result is nullptr.
std::unique_ptr<CleanerActionContainer> QVCleanerActionManager::actionController(const ActionAtomPtr& atom) const {
  auto editor = editorForAtom(*atom);
  if (!editor) return nullptr;
  auto container = containerForAtom(*atom);
  if (!container) return nullptr;
  container->setActionAtom(atom);
  // The container takes ownership of the editor, and the caller owns the container.
  container->connectActionController(std::move(editor));
  return container;
}

}  // namespace qv
