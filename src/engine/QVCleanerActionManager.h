// QVCleanerActionManager is the registry that turns an action identifier into what the user sees
// and gets: a localized title, a new atom with the catalogue's default parameters
// (QVCleanerActionManagerDefinitions.h), and — through the factory the UI registers
// (CleanerActionUIFactory.h) — the parameter editor of an atom and the row that holds it.
//
// What callers may rely on:
//  - The plug-in registry (ActionPluginsData::shared) is asked first in every lookup; the
//    catalogue, read once into `CleanerActionData` entries, second.
//  - Lookups by an atom go by its identifier: an atom made from "find.regex" is stored as "find"
//    and is therefore titled, edited and contained as a "find" atom.
//  - Nothing fails for an identifier that nothing defines: a new atom gets the identifier
//    "missing.definition" (and the line "Error!! Failed to create ActionAtom Dictionary" on
//    standard output), an editor falls back to the layout "action-missing", a container is the
//    standard one, and a title is its key itself.
//  - Titles come from the string table "ActionData" (resources/ActionData.strings).
//
// Main thread only. The entries never change after the shared instance is made.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/CleanerActionUIFactory.h"
#include "engine/QVActionAtom.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// One catalogue entry. A definition value of the wrong kind counts as absent.
struct CleanerActionData {
  // Reads the definition stored under catalogue key `key`.
  static CleanerActionData make(StringView key, const Value& definition);

  String identifier;                 // of new atoms; default the key
  std::optional<String> classKey;    // the editor class; none: `QVCleanerAction`
  String nibName;                    // default "action-" + key with every "." replaced by "-"
  Value::Dictionary parameters;      // the default parameters
  bool isCompact = false;

  friend bool operator==(const CleanerActionData&, const CleanerActionData&) = default;
};

// The class and layout of an atom's parameter editor.
struct CleanerActionEditorLayout {
  String editorClass;
  String nibName;

  friend bool operator==(const CleanerActionEditorLayout&, const CleanerActionEditorLayout&) = default;
};

class QVCleanerActionManager {
 public:
  static constexpr StringView DefaultEditorClass = u"QVCleanerAction";
  static constexpr StringView MissingEditorLayout = u"action-missing";
  static constexpr StringView MissingDefinition = u"missing.definition";

  // The one registry, loaded on first use.
  static QVCleanerActionManager& shared();
  // A registry of its own, loaded at once. Loading leaves the plug-in registry as it is.
  QVCleanerActionManager();

  // The entries, by catalogue key.
  const std::map<String, CleanerActionData, std::less<>>& actionsInfo() const { return actionsInfo_; }

  // The plug-in's title, else the "ActionData" text of `identifier` (any key of the table may be
  // asked, e.g. "find.description"), else `identifier` itself.
  String title(StringView identifier) const;
  // The plug-in's alternative title, else the "ActionData" text of `identifier` + ".alt", else
  // that key itself.
  String altTitle(StringView identifier) const;
  // The alternative title when the table (or a plug-in) has one that is not empty, else the title.
  static String localizedCustomTitle(StringView identifier);

  // A new atom for catalogue key `key` (see the contract above), with a fresh uuid in place of a
  // "##" placeholder for the kinds that carry their own uuid.
  ActionAtomPtr newActionAtom(StringView key) const;

  // What the editor of `atom` is made from: the entry's class (or `QVCleanerAction`) and layout;
  // for an identifier without an entry, `QVCleanerAction` from "action-missing".
  CleanerActionEditorLayout editorLayout(const QVActionAtom& atom) const;
  CleanerActionContainerKind containerKind(const QVActionAtom& atom) const;

  // The factory that makes editors and containers; none (the start) makes nothing. The UI sets
  // it at start and sets none again before its objects go away (the shared registry outlives main).
  void setUIFactory(std::shared_ptr<CleanerActionUIFactory> factory) { factory_ = std::move(factory); }

  // The parameter editor of `atom`: a plug-in's own editor, else the factory's editor from
  // `editorLayout`, else the factory's `QVCleanerAction` from "action-missing". nullptr without a
  // factory (or when a plug-in makes none).
  std::unique_ptr<CleanerActionEditor> editorForAtom(const QVActionAtom& atom) const;
  // A new container of `containerKind(atom)`; nullptr without a factory.
  std::unique_ptr<CleanerActionContainer> containerForAtom(const QVActionAtom& atom) const;
  // The container for `atom`, given the atom and then its editor; nullptr when there is no editor.
  std::unique_ptr<CleanerActionContainer> actionController(const ActionAtomPtr& atom) const;

 private:
  void loadDefinitions();
  const CleanerActionData* entry(StringView identifier) const;

  std::map<String, CleanerActionData, std::less<>> actionsInfo_;
  std::shared_ptr<CleanerActionUIFactory> factory_;
};

}  // namespace qv
