// The in-memory model of a format-7 cleaner and its dictionary form ("version" 4,
// "min_required" "7.0"): a main subroutine and further subroutines, each a flat list of atoms in
// which a conditional block is a begin atom, its actions and an "quorvane.if.end" atom.
//
// What callers may rely on:
//  - Reading (`makeWithDictionary`) never fails. A dictionary whose "version" is not 4 gives a
//    default cleaner, after two lines to the system log. Otherwise a present key is taken over as
//    it stands; a missing or non-text "uuid", "name", "author" or "description" leaves that field
//    empty (not at its default), a missing "revision" gives 0.
//  - Of "sub_list", the entry named "main" (the last such) becomes the main subroutine wherever it
//    stands; the others keep their order. Entries that are not dictionaries are skipped, and so are
//    atom entries that are not dictionaries.
//  - Writing (`dictionary`) gives the keys of the form, the main subroutine first in "sub_list",
//    "min_required" "7.0" and "user_version" "" (the field is never read). Applying atoms gain
//    "cleaner_name_hint" in their written parameters when a name lookup is given.
//  - Values, not shared objects: copying a cleaner copies all of it.
#pragma once

#include <cstdint>
#include <vector>

#include "library/NameTokenTransformer.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// The two lines to the system log of a reader of an older format that refuses `version`; the
// second shows the text under `minRequiredKey`, "(null)" when there is none.
void logUnknownFileVersion(int64_t version, const Value::Dictionary& dictionary, StringView minRequiredKey);

struct QV7ActionAtom {
  String identifier;
  String userNote;
  bool enabled = true;
  bool collapsed = false;
  bool showNote = false;
  double userSize = 0.0;
  Value::Dictionary parameters;

  QV7ActionAtom() = default;
  explicit QV7ActionAtom(String identifier, Value::Dictionary parameters = {})
      : identifier(std::move(identifier)), parameters(std::move(parameters)) {}
  // Each key of the atom dictionary that is present; "parameters" replaces the whole dictionary.
  static QV7ActionAtom makeWithDictionary(const Value::Dictionary& dictionary);

  bool expanded() const { return !collapsed; }
  void setExpanded(bool expanded) { collapsed = !expanded; }

  // With `names`, an applying atom's written parameters also hold "cleaner_name_hint": the name
  // `names` gives for its "cleaner_name" token.
  Value::Dictionary dictionary(const TokenNameLookup* names = nullptr) const;
};

struct QV7Subroutine {
  String uuid;
  String name;
  std::vector<QV7ActionAtom> items;

  // A fresh uuid, the localised "Untitled", no atoms.
  QV7Subroutine();
  explicit QV7Subroutine(String name);
  // "name" and "uuid" when present as text; every dictionary entry of "actions" as an atom.
  static QV7Subroutine makeWithDictionary(const Value::Dictionary& dictionary);
  Value::Dictionary dictionary(const TokenNameLookup* names = nullptr) const;
};

struct QV7Cleaner {
  static constexpr int64_t currentFormatVersion = 4;

  String uuid;
  String name;
  String author;
  String userDescription;
  String userVersion;
  int64_t revision = 0;
  int64_t formatVersion = currentFormatVersion;
  QV7Subroutine mainSubroutine{u"main"};
  std::vector<QV7Subroutine> subList;

  // A fresh uuid, the localised "Untitled", the user's full name as author.
  QV7Cleaner();
  static QV7Cleaner makeWithDictionary(const Value::Dictionary& dictionary);
  Value::Dictionary dictionary(const TokenNameLookup* names = nullptr) const;

  void addSubroutine(QV7Subroutine subroutine) { subList.push_back(std::move(subroutine)); }
};

}  // namespace qv
