/*
 * Builds source-list rows from the shared action registry and makes atoms back out of them through
 * the same registry, with `value` as the link between the two directions.
 */
#include "engine/ActionInfo.h"

#include "engine/QV9ParamKey.h"
#include "engine/QVCleanerActionManager.h"

namespace qv {

ActionInfo ActionInfo::make(StringView identifier) {
  const QVCleanerActionManager& registry = QVCleanerActionManager::shared();
  ActionInfo row;
  row.value = String(identifier);
  row.name = registry.title(identifier);
  // Descriptions live in the same table as titles, under a longer key: "runtime.usernote" is
  // described by "runtime.usernote.description".
  row.description = registry.title(row.value + u".description");
  return row;
}

ActionInfo ActionInfo::groupHeader(String name) {
  ActionInfo row;
  row.value = String(QVCleanerActionManager::MissingDefinition);
  row.isGroup = true;
  row.name = std::move(name);
  return row;
}

ActionAtomPtr ActionInfo::makeActionAtom() const {
  ActionAtomPtr atom = QVCleanerActionManager::shared().newActionAtom(value);
  if (type == DataType::cleaner) atom->setParameter(Value(cleanerToken), QV9ParamKey::cleanerName);
  return atom;
}

ActionType ActionInfo::categoryColor() const {
  const StringView identifier = value;
  // The order of the tests matters. The note test must precede the "runtime." prefix, which would
  // also match it, and "find" anywhere in the identifier wins over a "style." or "runtime."
  // prefix.
  if (identifier == u"runtime.usernote") return ActionType::Note;
  if (identifier.find(u"find") != StringView::npos) return ActionType::Find;
  if (identifier.starts_with(u"style.")) return ActionType::Style;
  if (identifier.starts_with(u"runtime.")) return ActionType::Runtime;
  if (identifier.starts_with(u"if.")) return ActionType::Conditional;
  if (identifier.find(u"applycleaner") != StringView::npos) return ActionType::Apply;
  return ActionType::Default;
}

}  // namespace qv
