// The flat list form of an atom tree, the tree queries and the uuid renewal.
#include <algorithm>

#include "engine/QVActionAtom.h"
#include "platform/Log.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

constexpr StringView UuidPlaceholder = u"##";

}  // namespace

ActionAtomList QVActionAtom::flatten() const {
  ActionAtomList list;
  appendFlat(list);
  return list;
}

void QVActionAtom::appendFlat(ActionAtomList& list) const {
  ActionAtomPtr item = copyWithoutChildren();
  list.push_back(item);
  for (const ActionAtomPtr& child : children_) child->appendFlat(list);
  if (item->isContainer()) list.push_back(make(QV9Identifier::endlist));
}

Value::Array QVActionAtom::flattenAction() const {
  Value::Array forms;
  for (const ActionAtomPtr& item : flatten()) forms.emplace_back(item->dictionary());
  return forms;
}

ActionAtomPtr QVActionAtom::unflattenWithAtomlist(const ActionAtomList& list, bool* droppedActions) {
  ActionAtomList open;  // the containers not yet closed; the back is the current one
  ActionAtomPtr result;
  // Containers opened past the depth limit are dropped with everything up to their closer.
  int skippedDepth = 0;
  bool droppedDeepContainers = false;
  bool droppedOutsideAtoms = false;  // atoms outside the top-level container that is kept

  for (const ActionAtomPtr& atom : list) {
    if (skippedDepth > 0) {
      if (atom->isContainer()) ++skippedDepth;
      if (atom->marksContainerEnd()) --skippedDepth;
      continue;
    }
    if (atom->isContainer()) {
      if (static_cast<int>(open.size()) >= MaxChildDepth) {
        skippedDepth = 1;
        droppedDeepContainers = true;
        continue;
      }
      open.push_back(atom);
    } else if (atom->marksContainerEnd()) {
      if (open.empty()) continue;
      ActionAtomPtr closed = open.back();
      open.pop_back();
      if (open.empty()) {
        droppedOutsideAtoms = droppedOutsideAtoms || result != nullptr;
        result = closed;
      } else {
        open.back()->children_.push_back(closed);
      }
    } else if (!open.empty()) {
      open.back()->children_.push_back(atom);
    } else {
      droppedOutsideAtoms = true;
    }
  }
  if (droppedActions && (droppedDeepContainers || droppedOutsideAtoms || !open.empty())) {
    *droppedActions = true;
  }

  if (droppedDeepContainers) {
    platform::Log::system("QVActionAtom: containers nested deeper than 1000 levels were dropped");
  }
  if (!result) {
    String line = u"unflattenActionAtomList: List did not start with a container action\n ";
    for (const ActionAtomPtr& atom : list) line += atom->description();
    platform::Log::system(line);
  }
  return result;
}

ActionAtomPtr QVActionAtom::unflattenWithList(const Value::Array& list, bool* droppedActions) {
  return unflattenWithList(Value::Array(list), droppedActions);
}

ActionAtomPtr QVActionAtom::unflattenWithList(Value::Array&& list, bool* droppedActions) {
  ActionAtomList atoms;
  atoms.reserve(list.size());
  for (Value& form : list) {
    Value::Dictionary* entries = form.dictionary();
    atoms.push_back(makeWithDictionary(entries ? std::move(*entries) : Value::Dictionary(), droppedActions));
  }
  return unflattenWithAtomlist(atoms, droppedActions);
}

void QVActionAtom::collect(const std::function<bool(const QVActionAtom&)>& where,
                           ActionAtomList& found) {
  if (where(*this)) found.push_back(shared_from_this());
  for (const ActionAtomPtr& child : children_) child->collect(where, found);
}

ActionAtomList QVActionAtom::matchingAtomsWithWhere(
    const std::function<bool(const QVActionAtom&)>& where) {
  ActionAtomList found;
  collect(where, found);
  return found;
}

ActionAtomList QVActionAtom::allAtoms() {
  return matchingAtomsWithWhere([](const QVActionAtom&) { return true; });
}

ActionAtomList QVActionAtom::allContainers() {
  return matchingAtomsWithWhere([](const QVActionAtom& atom) { return atom.isContainer(); });
}

ActionAtomList QVActionAtom::allDefineMacroActions() {
  return matchingAtomsWithWhere([](const QVActionAtom& atom) { return atom.isDefineMacro(); });
}

ActionAtomList QVActionAtom::matchingIdentifierWithList(const std::vector<StringView>& identifiers) {
  return matchingAtomsWithWhere([&](const QVActionAtom& atom) {
    return std::find(identifiers.begin(), identifiers.end(), atom.identifier_) != identifiers.end();
  });
}

ActionAtomList QVActionAtom::allApplyMacros() {
  return matchingIdentifierWithList({QV9Identifier::runtimeApplyMacro});
}

ActionAtomList QVActionAtom::allListActions() {
  return matchingIdentifierWithList({QV9Identifier::runtimeDefineList});
}

ActionAtomList QVActionAtom::allDefineVars() {
  return matchingIdentifierWithList({QV9Identifier::runtimeDefineVar});
}

void QVActionAtom::updateUUID() {
  if (!containsUUID()) return;
  const Value* uuid = parameter(QV9ParamKey::uuid);
  if (uuid && uuid->isString() && *uuid->string() == UuidPlaceholder) {
    setParameter(Value(platform::makeUuid()), QV9ParamKey::uuid);
  }
}

void QVActionAtom::regenerateIDWithType(StringView identifier, const ActionAtomList& existing) {
  if (identifier_ != identifier || !containsUUID()) return;
  std::vector<String> used;
  for (const ActionAtomPtr& atom : existing) {
    if (auto uuid = atom->stringValueForKey(QV9ParamKey::uuid)) used.push_back(std::move(*uuid));
  }
  if (used.empty()) return;
  String own = stringParamWithKey(QV9ParamKey::uuid);
  if (std::find(used.begin(), used.end(), own) != used.end()) {
    setParameter(Value(platform::makeUuid()), QV9ParamKey::uuid);
  }
}

}  // namespace qv
