/*
 * Edits one atom tree and keeps beside it a hash map from each atom below the root to its parent.
 * Insertions, removals and moves update the tree and the map together, so a position is found by
 * one map lookup and a scan of the siblings. Pasting runs in two stages: dictionaries first become
 * detached atoms whose ids are made unique against the tree, then those atoms are inserted and
 * indexed. Renames and macro or list lookups walk the tree itself and do not use the map.
 */
#include "engine/ActionTreeEditor.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"

namespace qv {

namespace {

// The actions that read a data list by its name.
constexpr StringView ListReadingIdentifiers[] = {
    QV9Identifier::find,
    QV9Identifier::ifMatchText,
    QV9Identifier::runtimeProcessList,
    QV9Identifier::findAssignLinks,
    QV9Identifier::findDelete,
};

bool readsListByName(const QVActionAtom& atom) {
  return std::find(std::begin(ListReadingIdentifiers), std::end(ListReadingIdentifiers),
                   StringView(atom.identifier())) != std::end(ListReadingIdentifiers);
}

// The visitor runs before the children are read, so children it gives to `atom` are visited too.
void visitPreOrder(QVActionAtom& atom, const std::function<void(QVActionAtom&)>& visit) {
  visit(atom);
  for (const ActionAtomPtr& child : atom.children()) visitPreOrder(*child, visit);
}

void appendRows(QVActionAtom& container, std::vector<QVActionAtom*>& rows) {
  for (const ActionAtomPtr& child : container.children()) {
    rows.push_back(child.get());
    if (child->isContainer() && child->showChildren()) appendRows(*child, rows);
  }
}

}  // namespace

ActionTreeEditor::ActionTreeEditor(ActionAtomPtr root) { setRoot(std::move(root)); }

void ActionTreeEditor::setRoot(ActionAtomPtr root) {
  root_ = root != nullptr ? std::move(root) : QVActionAtom::make(QV9Identifier::cleanerActions);
  root_->setShowChildren(true);
  // The map still holds addresses from the previous tree, so it must be rebuilt before the next
  // lookup.
  reindex();
}

void ActionTreeEditor::reindex() {
  parents_.clear();
  indexSubtree(*root_);
}

// Records everything below `parent` but not `parent` itself. That is why the root has no entry,
// and why code that inserts an atom must add that atom's own entry separately.
void ActionTreeEditor::indexSubtree(QVActionAtom& parent) {
  for (const ActionAtomPtr& child : parent.children()) {
    parents_[child.get()] = &parent;
    indexSubtree(*child);
  }
}

// Unlike `indexSubtree`, this covers `atom` itself. The keys are bare addresses, so an entry left
// behind could later match a different atom allocated at the same place.
void ActionTreeEditor::unindexSubtree(const QVActionAtom& atom) {
  parents_.erase(&atom);
  for (const ActionAtomPtr& child : atom.children()) unindexSubtree(*child);
}

QVActionAtom* ActionTreeEditor::parentOf(const QVActionAtom& atom) const {
  auto found = parents_.find(&atom);
  return found != parents_.end() ? found->second : nullptr;
}

std::optional<size_t> ActionTreeEditor::indexInParent(const QVActionAtom& atom) const {
  const QVActionAtom* parent = parentOf(atom);
  if (parent == nullptr) return std::nullopt;
  const ActionAtomList& siblings = parent->children();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &atom) return i;
  }
  // Reached when the tree was changed without `reindex`, so that the map names a parent that no
  // longer holds the atom.
  return std::nullopt;
}

ActionAtomPtr ActionTreeEditor::pointerTo(const QVActionAtom& atom) const {
  // The root sits in no child list, so its pointer can only come from `root_`.
  if (&atom == root_.get()) return root_;
  const QVActionAtom* parent = parentOf(atom);
  auto index = indexInParent(atom);
  return index ? parent->children()[*index] : nullptr;
}

bool ActionTreeEditor::contains(const QVActionAtom& atom) const {
  return &atom == root_.get() || parents_.count(&atom) != 0;
}

std::vector<QVActionAtom*> ActionTreeEditor::rows() const {
  std::vector<QVActionAtom*> rows{root_.get()};
  appendRows(*root_, rows);
  return rows;
}

std::vector<QVActionAtom*> ActionTreeEditor::inRowOrder(const std::vector<QVActionAtom*>& atoms) const {
  // Filtering the rows through a set also removes duplicates: an atom passed twice comes out once.
  const std::unordered_set<const QVActionAtom*> wanted(atoms.begin(), atoms.end());
  std::vector<QVActionAtom*> ordered;
  for (QVActionAtom* row : rows()) {
    if (wanted.count(row) != 0) ordered.push_back(row);
  }
  return ordered;
}

ActionTreeEditor::InsertionPoint ActionTreeEditor::insertionPoint(const QVActionAtom* lastSelected) const {
  // A selection that has left the tree counts as no selection.
  if (lastSelected == nullptr || !contains(*lastSelected)) return {root_.get(), nullptr};
  auto* selected = const_cast<QVActionAtom*>(lastSelected);
  if (selected->isContainer()) return {selected, nullptr};
  return {parentOf(*selected), selected};
}

QVActionAtom& ActionTreeEditor::insertNewAtom(ActionAtomPtr atom, const QVActionAtom* lastSelected) {
  const InsertionPoint point = insertionPoint(lastSelected);
  QVActionAtom& parent = *point.parent;
  // The reference is taken before `atom` is moved from; the object lives on in the parent's child
  // list, and its address is the key for the map.
  QVActionAtom& inserted = *atom;
  if (point.after == nullptr) {
    parent.addChild(std::move(atom));
  } else {
    parent.insertChild(std::move(atom), static_cast<int64_t>(*indexInParent(*point.after)) + 1);
  }
  parents_[&inserted] = &parent;
  indexSubtree(inserted);
  parent.setShowChildren(true);
  return parent;
}

std::vector<QVActionAtom*> ActionTreeEditor::removeAtoms(const std::vector<QVActionAtom*>& atoms) {
  std::vector<QVActionAtom*> parents;
  for (QVActionAtom* atom : atoms) {
    // The parent and index are read first because `unindexSubtree` erases the entry they depend
    // on. Unindexing in turn precedes the removal, since the child list may hold the last
    // reference to the atom.
    QVActionAtom* parent = parentOf(*atom);
    auto index = indexInParent(*atom);
    if (!index) continue;  // the root, an atom outside the tree, or one inside an already removed subtree
    unindexSubtree(*atom);
    parent->removeChildAt(static_cast<int64_t>(*index));
    if (std::find(parents.begin(), parents.end(), parent) == parents.end()) parents.push_back(parent);
  }
  return parents;
}

Value::Array ActionTreeEditor::dictionariesOf(const std::vector<QVActionAtom*>& atoms) {
  Value::Array dictionaries;
  dictionaries.reserve(atoms.size());
  for (const QVActionAtom* atom : atoms) dictionaries.emplace_back(atom->dictionary());
  return dictionaries;
}

ActionAtomList ActionTreeEditor::atomsFromDictionaries(const Value& propertyList) const {
  ActionAtomList atoms;
  if (!propertyList.isArray()) return atoms;
  // These three lists hold the ids already in use. They start with the tree's definitions and grow
  // with each pasted one, so a later entry is also checked against earlier entries.
  ActionAtomList macros = root_->allDefineMacroActions();
  ActionAtomList lists = root_->allListActions();
  ActionAtomList variables = root_->allDefineVars();
  // Definitions nested in pasted groups collide as well; what the pasted atoms apply follows
  // their macros to the fresh ids, so the pasted actions keep working on their own copies.
  std::map<String, String> renamedMacros;
  // Returns the id before and after renewal. The definition joins `taken` only after its id is
  // settled; otherwise it would collide with itself.
  auto renew = [](const ActionAtomPtr& definition, StringView identifier, ActionAtomList& taken) {
    const String before = definition->stringParamWithKey(QV9ParamKey::uuid);
    definition->regenerateIDWithType(identifier, taken);
    taken.push_back(definition);
    return std::pair(before, definition->stringParamWithKey(QV9ParamKey::uuid));
  };
  for (const Value& entry : *propertyList.array()) {
    if (!entry.isDictionary()) continue;
    ActionAtomPtr atom = QVActionAtom::makeWithDictionary(entry);
    for (const ActionAtomPtr& macro : atom->allDefineMacroActions()) {
      auto [before, after] = renew(macro, QV9Identifier::runtimeMacro, macros);
      // If the cleaner already has macro "M1" and a pasted "M1" becomes "N1", this records M1 ->
      // N1, and the pass below turns a pasted application of "M1" into one of "N1".
      if (after != before) renamedMacros[before] = after;
    }
    // Lists and variables are renewed as well, but their old ids are not recorded, so no
    // references to them are rewritten here.
    for (const ActionAtomPtr& list : atom->allListActions()) renew(list, QV9Identifier::runtimeDefineList, lists);
    for (const ActionAtomPtr& variable : atom->allDefineVars()) renew(variable, QV9Identifier::runtimeDefineVar, variables);
    atoms.push_back(std::move(atom));
  }
  // A separate pass, because an application in the first entry may name a macro defined in a later
  // one. An id without a recorded change is left alone and can still name a macro of the cleaner.
  for (const ActionAtomPtr& atom : atoms) {
    for (const ActionAtomPtr& apply : atom->allApplyMacros()) {
      const auto renamed = renamedMacros.find(apply->stringParamWithKey(QV9ParamKey::uuid));
      if (renamed != renamedMacros.end()) apply->setParameter(Value(renamed->second), QV9ParamKey::uuid);
    }
  }
  return atoms;
}

void ActionTreeEditor::insertIndexed(ActionAtomPtr atom, QVActionAtom& parent, int64_t index) {
  QVActionAtom& inserted = *atom;
  parent.insertChild(std::move(atom), index);
  parents_[&inserted] = &parent;
  indexSubtree(inserted);
}

QVActionAtom* ActionTreeEditor::insertDictionaries(const Value& propertyList, const QVActionAtom* lastSelected) {
  return insertAtoms(atomsFromDictionaries(propertyList), lastSelected);
}

QVActionAtom* ActionTreeEditor::insertAtoms(const ActionAtomList& atoms, const QVActionAtom* lastSelected) {
  if (atoms.empty()) return nullptr;
  const InsertionPoint point = insertionPoint(lastSelected);
  // The start is fixed before anything is inserted: appending to a parent with 3 children gives 3,
  // and a selected atom at position 1 gives 2.
  const int64_t index = point.after == nullptr ? static_cast<int64_t>(point.parent->children().size())
                                               : static_cast<int64_t>(*indexInParent(*point.after)) + 1;
  insertAtomsAt(atoms, *point.parent, index);
  return point.parent;
}

void ActionTreeEditor::insertAtomsAt(const ActionAtomList& atoms, QVActionAtom& parent, int64_t index) {
  // Advancing the index keeps the given order: two atoms inserted from 1 land at 1 and 2, whereas
  // a fixed index would reverse them.
  for (const ActionAtomPtr& atom : atoms) insertIndexed(atom, parent, index++);
}

// Climbs from `target` towards the root, so the cost is the depth of `target`, not the size of
// `item`'s subtree.
bool ActionTreeEditor::isItem(const QVActionAtom& item, const QVActionAtom* target) const {
  for (const QVActionAtom* current = target; current != nullptr; current = parentOf(*current)) {
    if (current == &item) return true;
  }
  return false;
}

QVActionAtom* ActionTreeEditor::moveAtom(QVActionAtom& atom, QVActionAtom& newParent, int64_t index) {
  QVActionAtom* oldParent = parentOf(atom);
  const std::optional<size_t> oldIndex = indexInParent(atom);
  // Must be tested before the removal: an atom placed inside itself would be cut off from the root
  // and form a cycle of shared pointers.
  if (!oldIndex || isItem(atom, &newParent)) return nullptr;
  // This pointer keeps the atom alive between leaving the old child list and entering the new one.
  ActionAtomPtr moved = oldParent->children()[*oldIndex];
  oldParent->removeChildAt(static_cast<int64_t>(*oldIndex));
  // The removal has shifted the later children of the old parent.
  if (&newParent == oldParent && static_cast<int64_t>(*oldIndex) < index) --index;
  // Moving a to index 2 in [a, b, c] leaves [b, c] after the removal, the index drops to 1, and
  // the result is [b, a, c]. Moving c to 0 needs no shift.
  newParent.insertChild(moved, index);
  // One entry is enough: the descendants keep their own parents, so the subtree needs no new
  // indexing.
  parents_[&atom] = &newParent;
  return oldParent;
}

void ActionTreeEditor::forEachAtom(const std::function<void(QVActionAtom&)>& visit) const {
  visitPreOrder(*root_, visit);
}

ActionAtomList ActionTreeEditor::applyMacroActions() const { return root_->allApplyMacros(); }

std::vector<QVActionMacroItem> ActionTreeEditor::macroList() const {
  std::vector<QVActionMacroItem> macros;
  for (const ActionAtomPtr& macro : root_->allDefineMacroActions()) {
    QVActionMacroItem item;
    item.name = macro->stringParamWithKey(QV9ParamKey::name);
    item.uuid = macro->stringParamWithKey(QV9ParamKey::uuid);
    macros.push_back(std::move(item));
  }
  return macros;
}

std::vector<QVActionListItem> ActionTreeEditor::userListArray(const String& noneTitle) const {
  std::vector<QVActionListItem> lists;
  QVActionListItem none;
  none.name = noneTitle;
  lists.push_back(std::move(none));
  for (const ActionAtomPtr& definition : root_->allListActions()) {
    String name = definition->stringParamWithKey(QV9ParamKey::listName);
    if (name.empty()) continue;
    QVActionListItem item;
    // The name doubles as the id because actions refer to a list by name. It is copied here before
    // the next line moves it away.
    item.uuid = name;
    item.name = std::move(name);
    lists.push_back(std::move(item));
  }
  return lists;
}

ActionAtomList ActionTreeEditor::updateUserListNameFrom(const String& oldName, const String& newName) {
  ActionAtomList renamed;
  if (oldName.empty() || oldName == newName) return renamed;
  for (const ActionAtomPtr& atom : root_->allAtoms()) {
    // List definitions keep their name under the same key, so the identifier test is what leaves
    // them, and other atoms with that key, untouched.
    if (!readsListByName(*atom) || atom->stringValueForKey(QV9ParamKey::listName) != oldName) continue;
    atom->setParameter(Value(newName), QV9ParamKey::listName);
    renamed.push_back(atom);
  }
  return renamed;
}

}  // namespace qv
