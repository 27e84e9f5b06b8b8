// QV6LibraryArchive reads the generation-6 library: a keyed archive whose root is a dictionary
// {"cleanerList": QVCleanerList, "groupList": QVGroupList}. The cleaners come out as format-7
// cleaner dictionaries (through QV6Cleaner::quorvane7Cleaner), the groups as group dictionaries
// {"name", "list": [token...], "richlist": [{"token", "hexColor"}]} (they carry no uuid).
//
// Archived fields, by class (list classes hold their items under "kqArrayItems"):
//  - QVCleaner: "version", "uuid", "name", "author", "description", "userVersion", "revision",
//    "subMain" (a QVSubroutine), "subList" (QVSubroutines). Missing texts give a fresh uuid, the
//    localised "Untitled" and "Unknown", "" and "1.0".
//  - QVSubroutine: items (QVActionAtoms), "uuid", "name"; QVActionAtom: "identifier", "userNote",
//    "enabled", "collapsed", "showNote", "userSize", "parameters" (plain values, arrays and
//    dictionaries; archived objects of other kinds in them are left out).
//  - QVGroup: items (QVGroupItems), "groupName"; QVGroupItem: "token", "color" (an NSColor; black
//    when missing or unreadable). An item without a token is left out.
//
// What callers may rely on:
//  - Only the seven classes above and NSColor are decoded (KeyedArchive's allow-list); any other
//    class leaves its log line and decodes as nil, and the rest of the archive is read. Objects of
//    the wrong class where a cleaner, subroutine, atom, group or item belongs are passed over.
//  - Bytes that are no keyed archive give an error (its message says why); an archive without a
//    root dictionary gives no records.
//
// Cost: linear in the archive. Main thread only (uses the atom conversion).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

struct QV6LibraryArchive {
  static constexpr std::array<StringView, 8> Classes = {u"QVCleanerList", u"QVCleaner", u"QVSubroutine",
                                                        u"QVActionAtom",  u"QVGroupList", u"QVGroup",
                                                        u"QVGroupItem",   u"NSColor"};

  std::vector<Value::Dictionary> cleaners;
  std::vector<Value::Dictionary> groups;

  static Result<QV6LibraryArchive> read(std::string_view bytes);
};

}  // namespace qv
