/*
 * Turns a stored action dictionary into a tree of atoms. The public make starts the private one at
 * depth 1, which fills an atom through the typed lookups above it and then calls itself for the
 * contained actions, one depth further down. The lookups return pointers into the caller's
 * dictionary, so that dictionary must outlive the call.
 */
#include "import/QV8Action.h"

#include <algorithm>

#include "import/BridgedValue.h"

namespace qv {

namespace {

const Value* entry(const Value::Dictionary& dictionary, QV8ActionKey key) {
  const auto found = dictionary.find(rawValue(key));
  return found == dictionary.end() ? nullptr : &found->second;
}

String stringEntry(const Value::Dictionary& dictionary, QV8ActionKey key) {
  const Value* value = entry(dictionary, key);
  return value ? value->stringOr() : String();
}

// The fallback applies only when no Bool can be read, so a stored false stays false even where the
// fallback is true.
bool boolEntry(const Value::Dictionary& dictionary, QV8ActionKey key, bool fallback) {
  return bridgedBool(entry(dictionary, key)).value_or(fallback);
}

}  // namespace

const Value::Array* QV8Action::actionDictionaries(const Value* value) {
  const Value::Array* entries = value ? value->array() : nullptr;
  if (entries == nullptr) return nullptr;
  // One entry of another kind rejects the whole array, which is why make can dereference each
  // child's dictionary without a test. An empty array passes and is returned as such, not as
  // nullptr.
  const bool allDictionaries =
      std::all_of(entries->begin(), entries->end(), [](const Value& item) { return item.isDictionary(); });
  return allDictionaries ? entries : nullptr;
}

ActionAtomPtr QV8Action::make(const Value::Dictionary& dictionary) { return make(dictionary, 1); }

ActionAtomPtr QV8Action::make(const Value::Dictionary& dictionary, int depth) {
  ActionAtomPtr atom = QVActionAtom::make(stringEntry(dictionary, QV8ActionKey::identifier));
  atom->setAtomFormat(ActionAtomFormat::Version8);
  atom->setComment(stringEntry(dictionary, QV8ActionKey::userNote));
  atom->setEnabled(boolEntry(dictionary, QV8ActionKey::enabled, true));
  atom->setShowChildren(boolEntry(dictionary, QV8ActionKey::showContained, false));
  atom->setShowDetails(boolEntry(dictionary, QV8ActionKey::showDetails, true));
  atom->setCustomTitle(stringEntry(dictionary, QV8ActionKey::customTitle));
  const Value* parameters = entry(dictionary, QV8ActionKey::parameters);
  atom->setImportedParameters(parameters && parameters->isDictionary() ? *parameters->dictionary()
                                                                        : Value::Dictionary());
  // The atom at the limit is kept and only its children are dropped: with a limit of 3, depths 1,
  // 2 and 3 are built and nothing below them.
  if (depth >= QVActionAtom::MaxChildDepth) return atom;
  if (const Value::Array* children = actionDictionaries(entry(dictionary, QV8ActionKey::containedActionList))) {
    for (const Value& child : *children) atom->addChild(make(*child.dictionary(), depth + 1));
  }
  return atom;
}

}  // namespace qv
