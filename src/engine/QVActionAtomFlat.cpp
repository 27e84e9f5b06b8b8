// The flat list form of an atom tree, the tree queries and the uuid renewal.
#include <algorithm>

#include "engine/QVActionAtom.h"
#include "platform/Log.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

constexpr StringView UuidPlaceholder = u"##";

}  // namespace

// A container C holding x and a container D that holds y comes out as C, x, D, y, endlist,
// endlist.
ActionAtomList QVActionAtom::flatten() const {
  ActionAtomList list;
  appendFlat(list);
  return list;
}

void QVActionAtom::appendFlat(ActionAtomList& list) const {
  ActionAtomPtr item = copyWithoutChildren();
  list.push_back(item);
  for (const ActionAtomPtr& child : children_) child->appendFlat(list);
  // The closer goes in after the whole subtree, and an empty container gets one too. Children of
  // an atom that is not a container are listed without a closer, so unflattening makes them its
  // siblings: C, a, b, endlist puts a and b side by side in C.
  if (item->isContainer()) list.push_back(make(QV9Identifier::endlist));
}

Value::Array QVActionAtom::flattenAction() const {
  Value::Array forms;
  // The flattened copies have no children, so none of these forms has a "children" key.
  for (const ActionAtomPtr& item : flatten()) forms.emplace_back(item->dictionary());
  return forms;
}

namespace {

enum class FlatKind { item, container, end };

FlatKind flatKind(StringView identifier) {
  // The container test comes first, so an identifier that passed both tests would open a container
  // and not close one.
  if (QV9Identifier::isContainer(identifier)) return FlatKind::container;
  return QV9Identifier::marksContainerEnd(identifier) ? FlatKind::end : FlatKind::item;
}

// How a flat list nests, worked out from the kinds of its items alone.
struct FlatListPlan {
  static constexpr ptrdiff_t None = -1;
  // Holds list indexes and not atoms, so the same plan serves a list of atoms and a list of raw
  // forms. None also marks closers, dropped atoms and containers never closed.
  std::vector<ptrdiff_t> parent;  // the container each item goes into, in list order; None for none
  ptrdiff_t root = None;          // the last top-level container closed
  bool droppedDeepContainers = false;
  bool droppedActions = false;    // deep containers, atoms outside the root, containers left open
};

// Makes one pass with a stack of open containers. The kinds container, item, container, item, end,
// end give the parents -1, 0, 0, 2, -1, -1 and root 0. A container gets its parent when it closes,
// not when it opens, so one left open is never linked to the container around it.
FlatListPlan planFlatList(const std::vector<FlatKind>& kinds) {
  FlatListPlan plan;
  plan.parent.assign(kinds.size(), FlatListPlan::None);
  std::vector<ptrdiff_t> open;  // the containers not yet closed; the back is the current one
  // Containers opened past the depth limit are dropped with everything up to their closer.
  int skippedDepth = 0;
  bool droppedOutsideAtoms = false;  // atoms outside the top-level container that is kept
  for (ptrdiff_t index = 0; index < static_cast<ptrdiff_t>(kinds.size()); ++index) {
    const FlatKind kind = kinds[index];
    // Inside a skipped container only the nesting is counted. Its closers must not reach the code
    // below, where they would pop a kept container from the stack; the closer that brings the
    // count back to 0 belongs to the skipped container itself.
    if (skippedDepth > 0) {
      if (kind == FlatKind::container) ++skippedDepth;
      if (kind == FlatKind::end) --skippedDepth;
      continue;
    }
    if (kind == FlatKind::container) {
      // With 1000 containers open, the next one would be level 1001.
      if (static_cast<int>(open.size()) >= QVActionAtom::MaxChildDepth) {
        skippedDepth = 1;
        plan.droppedDeepContainers = true;
        continue;
      }
      open.push_back(index);
    } else if (kind == FlatKind::end) {
      // A closer with nothing open is ignored and does not count as a dropped action.
      if (open.empty()) continue;
      const ptrdiff_t closed = open.back();
      open.pop_back();
      if (open.empty()) {
        // A later top-level container replaces an earlier one, which is then lost: for A, end, B,
        // end the root is B and the drop is recorded.
        droppedOutsideAtoms = droppedOutsideAtoms || plan.root != FlatListPlan::None;
        plan.root = closed;
      } else {
        plan.parent[closed] = open.back();
      }
    } else if (!open.empty()) {
      plan.parent[index] = open.back();
    } else {
      droppedOutsideAtoms = true;
    }
  }
  plan.droppedActions = plan.droppedDeepContainers || droppedOutsideAtoms || !open.empty();
  return plan;
}

}  // namespace

// Plans first and links afterwards. The returned tree shares its atoms with `list`, so the
// caller's atoms are changed.
ActionAtomPtr QVActionAtom::unflattenWithAtomlist(const ActionAtomList& list, bool* droppedActions) {
  std::vector<FlatKind> kinds;
  kinds.reserve(list.size());
  for (const ActionAtomPtr& atom : list) kinds.push_back(flatKind(atom->identifier_));
  const FlatListPlan plan = planFlatList(kinds);
  // The list as it was given, before any atom takes its children: described afterwards, every
  // atom would be written once for each container above it.
  String unrooted;
  if (plan.root == FlatListPlan::None) {
    unrooted = u"unflattenActionAtomList: List did not start with a container action\n ";
    for (const ActionAtomPtr& atom : list) unrooted += atom->description();
  }
  // A child comes before its later siblings in the list, so list order is the children's order.
  for (size_t index = 0; index < list.size(); ++index) {
    // Appends without clearing, so children that an atom already had from a nested dictionary form
    // stay in front of those linked here.
    if (plan.parent[index] != FlatListPlan::None) list[plan.parent[index]]->children_.push_back(list[index]);
  }
  // Set before the early return, so a caller that gets nullptr still learns of lost actions. An
  // empty list also gives nullptr but drops nothing, so the flag cannot stand in for checking the
  // result.
  if (droppedActions && plan.droppedActions) *droppedActions = true;

  if (plan.droppedDeepContainers) {
    platform::Log::system("QVActionAtom: containers nested deeper than 1000 levels were dropped");
  }
  if (plan.root == FlatListPlan::None) {
    platform::Log::system(unrooted);
    return nullptr;
  }
  return list[plan.root];
}

bool QVActionAtom::unflatteningDropsActions(const Value::Array& list) {
  std::vector<FlatKind> kinds;
  kinds.reserve(list.size());
  for (const Value& form : list) {
    const Value* identifier = form.find(u"identifier");
    const String* text = identifier ? identifier->string() : nullptr;
    // A form without a text identifier counts as a plain item. It must still take a slot, because
    // the plan works by position.
    kinds.push_back(text ? flatKind(*text) : FlatKind::item);
  }
  // Uses the same planner as unflattenWithAtomlist, so a change to the nesting rules there reaches
  // this forecast too.
  return planFlatList(kinds).droppedActions;
}

ActionAtomPtr QVActionAtom::unflattenWithList(const Value::Array& list, bool* droppedActions) {
  return unflattenWithList(Value::Array(list), droppedActions);
}

ActionAtomPtr QVActionAtom::unflattenWithList(Value::Array&& list, bool* droppedActions) {
  ActionAtomList atoms;
  atoms.reserve(list.size());
  for (Value& form : list) {
    Value::Dictionary* entries = form.dictionary();
    // An entry that is not a dictionary becomes an atom with default fields and is not skipped.
    // The flag is passed to each read and then to the unflattening, and neither resets it.
    atoms.push_back(makeWithDictionary(entries ? std::move(*entries) : Value::Dictionary(), droppedActions));
  }
  return unflattenWithAtomlist(atoms, droppedActions);
}

void QVActionAtom::collect(const std::function<bool(const QVActionAtom&)>& where,
                           ActionAtomList& found) {
  // Hands out the tree's own atoms, not copies, so editing a result edits the tree. The children
  // are searched even when this atom does not match.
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
  // Only the exact placeholder is replaced, so a uuid already given survives a second call.
  if (uuid && uuid->isString() && *uuid->string() == UuidPlaceholder) {
    setParameter(Value(platform::makeUuid()), QV9ParamKey::uuid);
  }
}

void QVActionAtom::regenerateIDWithType(StringView identifier, const ActionAtomList& existing) {
  if (identifier_ != identifier || !containsUUID()) return;
  std::vector<String> used;
  // If `existing` includes this atom, its own uuid is found among those used and gets renewed.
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
