// The pasteboard form of an action atom: an atom travels under
// ActionAtomPasteboardType as its dictionary form with its children nested,
// read back as a property list.
#pragma once

#include <vector>

#include "engine/QVActionAtom.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// The private pasteboard type of atoms.
inline constexpr StringView ActionAtomPasteboardType = u"com.ostrevan.private.actionatom8";

// How the pasteboard should read an item of the atom type: as a property list.
inline constexpr int ActionAtomPasteboardReadingOptions = 2;

class QVActionAtomPasteboard {
 public:
  static std::vector<String> readableTypesForPasteboard() {
    return {String(ActionAtomPasteboardType)};
  }
  static std::vector<String> writableTypesForPasteboard() { return readableTypesForPasteboard(); }
  static int readingOptionsForType(StringView) { return ActionAtomPasteboardReadingOptions; }
  // The dictionary form of `atom`, whatever type is asked.
  static Value pasteboardPropertyListForType(const QVActionAtom& atom, StringView) {
    return Value(atom.dictionary());
  }
  // The atom read from a pasteboard property list: only when `type` is ActionAtomPasteboardType
  // and the property list is a dictionary; otherwise nullptr.
  static ActionAtomPtr makeWithPasteboardPropertyList(const Value& propertyList, StringView type) {
    if (type != ActionAtomPasteboardType || !propertyList.isDictionary()) return nullptr;
    return QVActionAtom::makeWithDictionary(propertyList);
  }
};

}  // namespace qv
