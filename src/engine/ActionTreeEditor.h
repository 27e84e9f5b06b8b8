// ActionTreeEditor holds the atom tree of the cleaner being edited and makes every change that the
// cleaner editor's action list makes to it: inserting new, pasted and duplicated actions at the
// user's position, deleting, and the lookups the rows ask for (macros, data lists, list renames).
// It knows no views: the action list tells it which atoms are selected and shows what changed.
//
// What callers may rely on:
//  - Every lookup and edit finds atoms by identity, never by equality: of two equal siblings the
//    one named is the one found, removed or inserted after.
//  - `parentOf` knows every atom of the tree as it stands after this class's own edits. Code that
//    changes the tree's structure by other means calls `reindex` afterwards.
//  - The rows are the tree as an outline shows it: the root first, then in pre-order every atom
//    whose parent is the root or an expanded (`showChildren`) container that is itself a row.
//  - Nothing here reads or writes an atom's stored "height": rows take their height from the live
//    layout, and the key only travels with the file.
//
// Cost: `reindex`, `rows` and the whole-tree lookups are linear in the number of atoms; `parentOf`
// is a hash lookup; `indexInParent` is linear in the number of siblings.
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/QVActionAtom.h"
#include "engine/QVListInfoItem.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// A macro of the cleaner as the apply-macro editors offer it.
struct QVActionMacroItem : QVListInfoItem {};

class ActionTreeEditor {
 public:
  // Edits `root`; nullptr stands for a fresh, empty "cleaner.actions" atom.
  explicit ActionTreeEditor(ActionAtomPtr root = nullptr);

  // Starts editing another tree (the action list's load): its root's `showChildren` is set.
  void setRoot(ActionAtomPtr root);
  const ActionAtomPtr& root() const { return root_; }
  // Rebuilds the parent index after the tree was changed from outside this class.
  void reindex();

  // The parent of `atom`, or nullptr for the root and for atoms outside the tree.
  QVActionAtom* parentOf(const QVActionAtom& atom) const;
  // The position of `atom` among its parent's children; none for the root and atoms outside the tree.
  std::optional<size_t> indexInParent(const QVActionAtom& atom) const;
  // The shared pointer that holds `atom` in the tree; nullptr when it is not in it.
  ActionAtomPtr pointerTo(const QVActionAtom& atom) const;
  bool contains(const QVActionAtom& atom) const;

  // The outline's rows in order (see above).
  std::vector<QVActionAtom*> rows() const;
  // `atoms` put in row order; atoms that are not rows are left out.
  std::vector<QVActionAtom*> inRowOrder(const std::vector<QVActionAtom*>& atoms) const;

  // Where a new action goes when `lastSelected` is the last selected row (nullptr: none): at the
  // end of the root; at the end of a selected container; else just after the selected atom.
  struct InsertionPoint {
    QVActionAtom* parent;
    QVActionAtom* after;  // nullptr: append to `parent`
  };
  InsertionPoint insertionPoint(const QVActionAtom* lastSelected) const;

  // Inserts `atom` at the insertion point and switches on its parent's `showChildren`. Returns the
  // parent. REQUIRES: `atom` is not in the tree.
  QVActionAtom& insertNewAtom(ActionAtomPtr atom, const QVActionAtom* lastSelected);

  // Removes each atom (with its subtree) from its parent; atoms not in the tree are skipped.
  // Returns the parents that lost a child, each once, in the order of `atoms`.
  std::vector<QVActionAtom*> removeAtoms(const std::vector<QVActionAtom*>& atoms);

  // The dictionary forms of `atoms`, in the order given: what copy and duplicate carry.
  static Value::Array dictionariesOf(const std::vector<QVActionAtom*>& atoms);

  // Paste and duplicate: makes an atom of each dictionary of `propertyList` (an array; any other
  // value inserts nothing, and an entry that is not a dictionary is skipped), gives a definition
  // atom whose id the cleaner or an earlier pasted atom already uses a fresh id (nested ones too;
  // the pasted macro applications follow their macros), and inserts the atoms in order at the
  // insertion point. Parents' `showChildren` are left alone. Returns the target parent, or nullptr
  // when nothing was inserted.
  QVActionAtom* insertDictionaries(const Value& propertyList, const QVActionAtom* lastSelected);
  // The two halves of insertDictionaries: the new atoms made from `propertyList`, and their
  // insertion at the insertion point (nullptr when `atoms` is empty).
  // REQUIRES: the atoms are not in the tree.
  ActionAtomList atomsFromDictionaries(const Value& propertyList) const;
  QVActionAtom* insertAtoms(const ActionAtomList& atoms, const QVActionAtom* lastSelected);

  // Drag and drop.
  // True when `target` is `item` or lies anywhere inside it; false for no target.
  bool isItem(const QVActionAtom& item, const QVActionAtom* target) const;
  // Dropped copies: `atoms` go into `parent`'s children in order from `index` on (past the end
  // appends). REQUIRES: `parent` is in the tree and the atoms are not.
  void insertAtomsAt(const ActionAtomList& atoms, QVActionAtom& parent, int64_t index);
  // Moves `atom` to `newParent` at `index`, an index among the children as they are before the
  // move (so within one parent, the removal's shift is allowed for; past the end appends).
  // Returns the old parent; nullptr, with nothing moved, when `atom` is not a child in the tree
  // or `newParent` is `atom` or lies inside it.
  QVActionAtom* moveAtom(QVActionAtom& atom, QVActionAtom& newParent, int64_t index);

  // Every atom of the tree in pre-order, the root included.
  void forEachAtom(const std::function<void(QVActionAtom&)>& visit) const;
  // The apply-macro atoms of the tree, in pre-order.
  ActionAtomList applyMacroActions() const;
  // One entry per macro definition, in pre-order: its "name" and "uuid" ("" when absent).
  std::vector<QVActionMacroItem> macroList() const;
  // The data-list choices: `noneTitle` with an empty uuid, then each list definition's
  // "list_name" as both name and uuid, in pre-order; unnamed definitions are left out.
  std::vector<QVActionListItem> userListArray(const String& noneTitle) const;
  // Points every action that reads a data list by its "list_name" from `oldName` to `newName`,
  // and returns those atoms. An empty old name names no list and changes nothing.
  ActionAtomList updateUserListNameFrom(const String& oldName, const String& newName);

 private:
  void indexSubtree(QVActionAtom& parent);
  void unindexSubtree(const QVActionAtom& atom);
  // Puts `atom` into `parent`'s children at `index` (past the end appends) and indexes it.
  void insertIndexed(ActionAtomPtr atom, QVActionAtom& parent, int64_t index);

  ActionAtomPtr root_;
  std::unordered_map<const QVActionAtom*, QVActionAtom*> parents_;
};

}  // namespace qv
