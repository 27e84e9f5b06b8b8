// QVActionAtom is the stored form of one action of a cleaner: its kind (the identifier), the
// parameters the user chose, its children, and a few display flags of the cleaner editor.
//
// What callers may rely on:
//  - Atoms live behind `ActionAtomPtr`; every atom is made by one of the `make...` factories (there
//    is no atom without an identifier or a dictionary form). An atom owns its children and its
//    parameter values.
//  - The dictionary form (`dictionary`, `makeWithDictionary`) is a property-list dictionary with the
//    keys "identifier", "parameters", "comment", "enabled", "custom_title", "show_details",
//    "show_children", "children", "height". Reading never fails: a missing key or a value of
//    another kind takes the field's default, and an unreadable "children" value gives no children.
//    Children nested deeper than MaxChildDepth are dropped, with one line to the system log.
//  - Every reader that may drop stored actions takes an optional `droppedActions`: it is set to
//    true when something was dropped and left alone otherwise, so one flag can follow many reads.
//  - Flags and numbers are read leniently: a Bool or any number is accepted where a flag or a
//    number is expected (a number is true when non-zero; a real read as an integer is truncated).
//    Text is never read as a number.
//  - `copy` is deep and gives a new tree of new atoms with format 9.
//  - Equality compares identifier, enabled, comment, showDetails, parameters, showChildren and the
//    children in order; format, height and custom title take no part.
//  - The flat list (`flatten`, `unflattenWithAtomlist`) stores the tree in pre-order with every
//    container closed by an "endlist" atom; a tree whose root is a container and in which only
//    containers have children survives the round trip as an equal tree.
//  - The pasteboard form is in QVActionAtomPasteboard.h.
//
// REQUIRES: a child added to an atom is not that atom or one of its ancestors (the tree is a tree).
// Not thread-safe: atoms are used on the main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// The format generation of an atom record. Every atom this system creates or reads is Version9.
enum class ActionAtomFormat : int {
  Version0 = 0,
  Version5 = 5,
  Version6 = 6,
  Version7 = 7,
  Version8 = 8,
  Version9 = 9,
};

// The format with raw value `raw`; none for any value that is not one of the formats.
std::optional<ActionAtomFormat> actionAtomFormat(int64_t raw);

class QVActionAtom;
using ActionAtomPtr = std::shared_ptr<QVActionAtom>;
using ActionAtomList = std::vector<ActionAtomPtr>;

class QVActionAtom : public std::enable_shared_from_this<QVActionAtom> {
 public:
  // Children deeper than this, counting the atom read as level 1, are not read.
  static constexpr int MaxChildDepth = 1000;

  // An atom with all defaults and the given identifier (and parameters).
  static ActionAtomPtr make(StringView identifier);
  static ActionAtomPtr make(StringView identifier, Value::Dictionary parameters);
  // Reads the dictionary form; a value that is not a dictionary reads as an empty one.
  static ActionAtomPtr makeWithDictionary(const Value& dictionaryForm, bool* droppedActions = nullptr);
  static ActionAtomPtr makeWithDictionary(const Value::Dictionary& dictionaryForm,
                                          bool* droppedActions = nullptr);
  // The same, taking the form's values instead of copying them.
  static ActionAtomPtr makeWithDictionary(Value::Dictionary&& dictionaryForm, bool* droppedActions = nullptr);

  QVActionAtom(const QVActionAtom&) = delete;
  QVActionAtom& operator=(const QVActionAtom&) = delete;

  // Fields.
  ActionAtomFormat atomFormat() const { return atomFormat_; }
  void setAtomFormat(ActionAtomFormat format) { atomFormat_ = format; }
  const String& identifier() const { return identifier_; }
  void setIdentifier(String identifier) { identifier_ = std::move(identifier); }
  const String& comment() const { return comment_; }
  void setComment(String comment) { comment_ = std::move(comment); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool showChildren() const { return showChildren_; }
  void setShowChildren(bool show) { showChildren_ = show; }
  bool showDetails() const { return showDetails_; }
  void setShowDetails(bool show) { showDetails_ = show; }
  float height() const { return height_; }
  void setHeight(float height) { height_ = height; }
  const Value::Dictionary& parameters() const { return parameters_; }
  const ActionAtomList& children() const { return children_; }
  // Replaces the whole list of children.
  void setChildren(ActionAtomList children) { children_ = std::move(children); }
  bool hasChildren() const { return !children_.empty(); }
  const String& customTitle() const { return customTitle_; }
  void setCustomTitle(String title) { customTitle_ = std::move(title); }

  // Predicates on the identifier (see QV9Identifier.h).
  bool isConditional() const { return QV9Identifier::isConditional(identifier_); }
  bool isContainer() const { return QV9Identifier::isContainer(identifier_); }
  bool marksContainerEnd() const { return QV9Identifier::marksContainerEnd(identifier_); }
  bool isCleanerDataContainer() const { return QV9Identifier::isCleanerDataContainer(identifier_); }
  bool isActionsListContainer() const { return QV9Identifier::isActionsListContainer(identifier_); }
  bool isSubroutineListContainer() const {
    return QV9Identifier::isSubroutineListContainer(identifier_);
  }
  bool isDefineMacro() const { return QV9Identifier::isDefineMacro(identifier_); }
  bool containsUUID() const { return QV9Identifier::containsUUID(identifier_); }
  bool isSelectable() const { return QV9Identifier::isSelectable(identifier_); }
  bool isDraggable() const { return QV9Identifier::isDraggable(identifier_); }
  bool isTopLevelItem() const { return QV9Identifier::isTopLevelItem(identifier_); }
  bool isSpecialContainer() const { return QV9Identifier::isSpecialContainer(identifier_); }
  bool allowsDisabledState() const { return QV9Identifier::allowsDisabledState(identifier_); }
  bool allowsEmbeddedReturns() const { return QV9Identifier::allowsEmbeddedReturns(identifier_); }
  bool usesExternalLists() const { return QV9Identifier::usesExternalLists(identifier_); }
  bool isUserNote() const { return QV9Identifier::isUserNote(identifier_); }

  // The dictionary form of the atom and its whole subtree.
  Value::Dictionary dictionary() const;
  // A deep copy, as if read back from `dictionary()`.
  ActionAtomPtr copy() const;
  // Debug text: the identifier and a line feed, then each child's description behind three spaces.
  String description() const;
  friend bool operator==(const QVActionAtom& a, const QVActionAtom& b);

  // Typed parameter access. The getters never fail; they give the default named.
  bool boolParamWithKey(StringView key) const;         // false unless a Bool or a number
  int64_t intParamWithKey(StringView key) const;       // 0 unless a number or a Bool
  double floatParamWithKey(StringView key) const;      // 0.0 unless a number or a Bool
  String stringParamWithKey(StringView key) const;     // "" unless a string
  std::optional<String> stringValueForKey(StringView key) const;  // none unless a string
  const Value* paramValueForKey(StringView key) const;            // the stored value or nullptr
  // Stores `value` under `key`; none removes the key.
  void setParamValue(std::optional<Value> value, StringView key);
  void removeParamValueForKey(StringView key);
  // Replaces the whole parameters dictionary.
  void setImportedParameters(Value::Dictionary parameters);
  // Typed-key forms of paramValueForKey and setParamValue.
  const Value* parameter(QV9ParamKey::Key key) const { return paramValueForKey(key); }
  void setParameter(std::optional<Value> value, QV9ParamKey::Key key) {
    setParamValue(std::move(value), key);
  }
  // The "name" parameter when it is a string.
  std::optional<String> macroName() const { return stringValueForKey(QV9ParamKey::name); }

  // Flat list (QVActionAtomFlat.cpp). `flatten` gives copies: editing them leaves the tree alone.
  ActionAtomList flatten() const;
  // The flat list as dictionary forms: the stored form of a cleaner's actions.
  Value::Array flattenAction() const;
  // Rebuilds the tree from a flat list and returns its root, or nullptr (with a line to the system
  // log describing the list as given, so its length is linear in the list's) when the list closes
  // no top-level container. The atoms of `list` become the tree's atoms.
  // REQUIRES: each atom stands in `list` once.
  // Atoms outside the last closed top-level container and stray closers are dropped; containers
  // nested deeper than MaxChildDepth are dropped with their contents (one log line). Every dropped
  // atom but a stray closer counts for `droppedActions`.
  static ActionAtomPtr unflattenWithAtomlist(const ActionAtomList& list, bool* droppedActions = nullptr);
  // Whether unflattenWithList of `list` would drop actions, worked out from the identifiers alone
  // (no atom is made). Children nested inside one dictionary form are not looked at: a property
  // list reader never nests them as deep as MaxChildDepth. Cost: one pass over the list.
  static bool unflatteningDropsActions(const Value::Array& list);
  // Reads each dictionary with makeWithDictionary, then unflattenWithAtomlist. The second form
  // takes the list's values instead of copying them.
  static ActionAtomPtr unflattenWithList(const Value::Array& list, bool* droppedActions = nullptr);
  static ActionAtomPtr unflattenWithList(Value::Array&& list, bool* droppedActions = nullptr);

  // Tree queries: atoms of the subtree in pre-order, this atom included, disabled ones included.
  ActionAtomList matchingAtomsWithWhere(const std::function<bool(const QVActionAtom&)>& where);
  ActionAtomList allAtoms();
  ActionAtomList allContainers();
  ActionAtomList allDefineMacroActions();
  ActionAtomList matchingIdentifierWithList(const std::vector<StringView>& identifiers);
  ActionAtomList allApplyMacros();
  ActionAtomList allListActions();
  ActionAtomList allDefineVars();
  // The first direct child with that identifier, or nullptr.
  ActionAtomPtr firstChildWithIdentifier(StringView identifier) const;

  // Child editing. `insertChild` appends for an index at or past the end and clamps a negative
  // index to 0; `removeChild` removes the first child equal to `atom` (not necessarily the same
  // object); `removeChildAt` ignores an index outside the list.
  void addChild(ActionAtomPtr atom);
  void insertChild(ActionAtomPtr atom, int64_t index);
  void removeChild(const QVActionAtom& atom);
  void removeChildAt(int64_t index);
  std::optional<size_t> indexOfChild(const QVActionAtom& atom) const;

  // Uuid renewal. `updateUUID` replaces the placeholder "##" of an atom that carries a uuid by a
  // fresh one. `regenerateIDWithType` gives the atom a fresh uuid when its identifier is
  // `identifier`, it carries a uuid, and one of `existing` already uses its uuid.
  void updateUUID();
  void regenerateIDWithType(StringView identifier, const ActionAtomList& existing);

 private:
  QVActionAtom(String identifier, Value::Dictionary parameters);
  // Moves what it keeps out of `form`.
  static ActionAtomPtr read(Value::Dictionary& form, int depth, bool& droppedDeepChildren);
  // A copy of the fields that the dictionary form keeps, without children.
  ActionAtomPtr copyWithoutChildren() const;
  void appendFlat(ActionAtomList& list) const;
  void collect(const std::function<bool(const QVActionAtom&)>& where, ActionAtomList& found);

  ActionAtomFormat atomFormat_ = ActionAtomFormat::Version9;
  String identifier_;
  String comment_;
  bool enabled_ = true;
  bool showChildren_ = true;
  bool showDetails_ = true;
  float height_ = 0;
  Value::Dictionary parameters_;
  ActionAtomList children_;
  String customTitle_;
};

}  // namespace qv
