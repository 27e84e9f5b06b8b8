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
//  - Values, not shared objects: copying a cleaner copies all of it. A subroutine therefore
//    holds no reference back to its cleaner; the cleaner's own operations stand for it.
//  - The editing operations change the model in memory only. Those that change the cleaner's
//    subroutines (adding, removing, renaming one) post QV7CleanerStructureChangedNotification to
//    the local notification centre, with no object; main thread only, like the centre.
//
// The keyed-archive form (QV7CleanerArchive.cpp) stores the same objects as instances of
// "QV7Cleaner", "QV7Subroutine" (a "QV7List", its atoms under "kqArrayItems") and "QV7ActionAtom":
//  - Reading decodes only those four classes beside the Foundation values. An archive of
//    "version" 3 or lower gives no cleaner and the line "Use QV6Cleaner to convert older archives"
//    to the system log; any other version but 4 gives no cleaner silently. Missing texts give a
//    fresh uuid, the localised "Untitled" and "Unknown", and ""; "user_version" is not read (it
//    stays ""). Objects of the wrong class where a subroutine or atom belongs are passed over, and
//    so are parameter values that are not plain property-list values.
//  - Bytes that are no keyed archive, or a damaged one (bad references, cycles, nesting deeper than
//    platform::MaxArchiveDepth), give an error and never crash.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/NameTokenTransformer.h"
#include "platform/KeyedArchive.h"
#include "platform/Result.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// The two lines to the system log of a reader of an older format that refuses `version`; the
// second shows the text under `minRequiredKey`, "(null)" when there is none.
void logUnknownFileVersion(int64_t version, const Value::Dictionary& dictionary, StringView minRequiredKey);

inline constexpr StringView QV7CleanerStructureChangedNotification = u"QV7CleanerStructureChangedNotification";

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

  // The parameter under `name`, or nullptr.
  const Value* namedParam(StringView name) const;
  // Stores `value` under `name`; a None value removes the parameter.
  void setParamValue(Value value, StringView name);
  void clearNamedParam(StringView name) { setParamValue(Value(), name); }
  // The parameter read as a Boolean or an integer (numbers and numeric text); false or 0 when
  // absent or of another kind.
  bool boolValueParam(StringView name) const;
  int64_t integerValueParam(StringView name) const;
  void setBoolValue(bool value, StringView name) { setParamValue(Value(value), name); }
  void setIntegerValue(int64_t value, StringView name) { setParamValue(Value(value), name); }
  // Moves the value under `from` to `to`, replacing what `to` held; nothing when `from` has no
  // value. Renaming a key to itself keeps its value.
  void renameParam(StringView from, StringView to);
  // renameParam of every entry (old key to new key), in the map's order.
  void renameParamKeys(const std::map<String, String, std::less<>>& renames);
  // Keeps only the parameters among `names` (those that have a value).
  void keepOnlyTheseParams(const std::vector<StringView>& names);
  // The cleaner name `names` knows for `token`; the token itself for an unknown one.
  static String nameHintForToken(const String& token, const TokenNameLookup& names) { return names.nameFor(token); }

  // With `names`, an applying atom's written parameters also hold "cleaner_name_hint": the name
  // `names` gives for its "cleaner_name" token.
  Value::Dictionary dictionary(const TokenNameLookup* names = nullptr) const;

  // "identifier", "user_note" and "parameters" when present; the flags and "user_size" always, an
  // absent one reading as false or 0.
  static QV7ActionAtom makeWithCoder(const platform::ArchivedObject& archived);
  platform::ArchivedObject::Pointer encodeWithCoder() const;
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

  // Every "quorvane.run.gosub" atom that calls `from` ("subroutine_name") calls `to` instead.
  void renameSubroutineActions(StringView from, const String& to);

  // The atoms under "kqArrayItems", then "uuid" and "name" when present as text.
  static QV7Subroutine makeWithCoder(const platform::ArchivedObject& archived);
  platform::ArchivedObject::Pointer encodeWithCoder() const;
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

  // The main subroutine, then subList in order.
  std::vector<const QV7Subroutine*> allRoutinesArray() const;
  // "main" gives the main subroutine; another name the first of subList with that name. None
  // logs "subroutineWithName:<name> failed." to the system log.
  QV7Subroutine* subroutineWithName(StringView name);

  // Appends to subList and posts the notification.
  void addSubroutine(QV7Subroutine subroutine);
  // Adds an empty subroutine named with the first free name of the localised "sub", "sub1",
  // "sub2" ... (the localised format "sub%ld"), and answers it.
  QV7Subroutine& addNewSubroutine();
  // Removes the first subroutine of subList named `name`, when there is one, and posts the
  // notification in either case; "main" is never removed (and nothing is posted).
  void removeSubroutineWithName(StringView name);
  // Renames the subroutine `from` to `to`, and every call of it in all routines. Refused (false,
  // nothing changes, and the caller sounds the beep) when either name is "main". The calls are
  // renamed even when no subroutine is named `from`; the notification is posted when one is.
  bool renameSubroutine(StringView from, const String& to);

  // A fresh uuid for every subroutine of subList (not the main one), then for the cleaner.
  void generateNewUUIDs();
  // revision + 1, saturating at the largest integer.
  void bumpRevision();
  // The lower-case form of name.
  String nameNoCase() const;
  // Posts QV7CleanerStructureChangedNotification.
  static void structureChanged();

  // The classes an archive of a cleaner is read with.
  static constexpr std::array<StringView, 4> ArchiveClasses = {u"QV7Cleaner", u"QV7Subroutine", u"QV7List",
                                                               u"QV7ActionAtom"};
  // None for an archived version other than 4 (see above).
  static std::optional<QV7Cleaner> makeWithCoder(const platform::ArchivedObject& archived);
  platform::ArchivedObject::Pointer encodeWithCoder() const;
  // The cleaner archived in `bytes`; none when the root is no "QV7Cleaner" or is refused.
  static Result<std::optional<QV7Cleaner>> unarchive(std::string_view bytes);
  // The keyed archive of this cleaner as a binary property list.
  Result<std::string> archivedData() const;
};

}  // namespace qv
