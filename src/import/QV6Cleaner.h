// The in-memory model of a format-6 cleaner, its dictionary form ("version" 3, "minRequired"
// "6.0"; the older "version" 2 layout with "subroutine_defn" is read too) and its conversion into
// a format-7 cleaner. A format-6 cleaner reaches the current format only through format 7:
//
//   QV7CleanerImporter(QV6Cleaner::makeWithDictionary(d).quorvane7Cleaner().dictionary(names))
//
// What callers may rely on:
//  - Reading never fails: a "version" above 3 gives a default cleaner after two lines to the
//    system log. Otherwise present keys are taken as they stand and missing or non-text ones leave
//    the field empty; a missing "subMain" gives an empty, untitled main subroutine. Of a version-2
//    "subroutine_defn", every definition (in key order) becomes a further subroutine, one named
//    "main" included, and the main subroutine stays empty.
//  - The conversion turns each atom into the format-7 atoms of QV6ActionAtom::convertedAtomArray;
//    the cleaner keeps uuid, name, author, description and revision, and is of format 4.
//  - Fonts named by style atoms are looked up in the shared FontManager (tests install a fake).
//  - Values, not shared objects.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "import/QV7Cleaner.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

struct QV6ActionAtom {
  String identifier;
  String userNote;
  bool enabled = true;
  bool collapsed = false;
  bool showNote = false;
  double userSize = 0.0;
  Value::Dictionary parameters;

  // Each key of the atom dictionary ("identifier", "userNote", "enabled", "collapsed",
  // "showNote", "userSize", "parameters") that is present.
  static QV6ActionAtom makeWithDictionary(const Value::Dictionary& dictionary);
  Value::Dictionary dictionary() const;

  // The format-7 atoms for this atom (QV6ActionAtomConversion.cpp): identifiers and parameter keys
  // through the two tables below; compound actions (find a text or a style, then act on it)
  // become a conditional, its action and an if-end; a style action becomes up to three atoms
  // (font, size change, colour) that keep its state and note; a regular-expression find's
  // replacement template turns its "\n" references into "$n" and keeps the old text in the note.
  // An identifier without a format-7 name is kept with a warning; a compound identifier that
  // cannot be expanded gives no atom and an error line. Log lines go to the system log.
  std::vector<QV7ActionAtom> convertedAtomArray() const;

  // Format-6 identifier → format-7 identifier (or a marker of a compound action: "quorvane6.…",
  // "qv6.setstyle", "qv6.findtext.insert"). Built once.
  static const std::map<String, String, std::less<>>& actionTokenDictionary();
  // Format-6 parameter key → format-7 key; "stringValue", listed twice, maps to "text_value".
  static const std::map<String, String, std::less<>>& paramTokenDictionary();
};

// "\\" → "\", "$" → "\$", "\0".."\9" → "$0".."$9", for a format-6 regular-expression replacement.
String updatedRegexReplaceString(StringView replace);

struct QV6Subroutine {
  String uuid;
  String name;
  std::vector<QV6ActionAtom> items;

  // A fresh uuid, the localised "Untitled", no atoms.
  QV6Subroutine();
  // "name" and "uuid" when present as text; every dictionary entry of "actions" as an atom.
  static QV6Subroutine makeWithDictionary(const Value::Dictionary& dictionary);
  Value::Dictionary dictionary() const;
};

struct QV6Cleaner {
  static constexpr int64_t currentFormatVersion = 3;

  String uuid;
  String name;
  String author;
  String userDescription;
  String userVersion;
  int64_t revision = 0;
  int64_t formatVersion = currentFormatVersion;
  QV6Subroutine mainSubroutine;
  std::vector<QV6Subroutine> subList;

  // A fresh uuid, the localised "Untitled", the user's full name as author, a main subroutine
  // named "main".
  QV6Cleaner();
  static QV6Cleaner makeWithDictionary(const Value::Dictionary& dictionary);
  // The version-3 form, "minRequired" "6.0".
  Value::Dictionary dictionary() const;

  QV7Cleaner quorvane7Cleaner() const;
};

}  // namespace qv
