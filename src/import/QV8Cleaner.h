// QV8Cleaner reads one format-8 cleaner dictionary into memory: its identity, its properties, its
// batch list as a list-defining atom, and its action tree of format-8 atoms (QV8Action.h), all
// still in the format-8 vocabulary.
//
// What callers may rely on:
//  - `make` refuses a dictionary whose "version" is not the integer 5 (a bridged integer, so the
//    text "5" is refused): it writes "Encountered a dictionary with unknown file version: <v>"
//    (0 when missing) and "Marked as requiring: '<min-required>'" to standard output and gives
//    nothing. Otherwise it never fails: a missing key or a value of another kind takes its default.
//  - The tree honours both nestings: children stored inside an action, and the flat order of
//    "core-actionlist" with "endlist" closers (QVActionAtom::unflattenWithAtomlist, which appends
//    to the children an atom already has). A list that yields no tree leaves an empty
//    "cleaner.actions" root. The root shows its children.
//  - `info.revision` is always the top-level "revision"; the one inside "core-properties" is not
//    used.
//
// Main thread only (atoms are).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/CCBatchList.h"
#include "engine/QVActionAtom.h"
#include "helpers/RawValueTable.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// The keys of a format-8 cleaner dictionary. "datatype" and "userNote" are not read.
enum class QV8CleanerKey {
  fileVersion,     // "version": integer, must be 5
  minRequired,     // string, only for the refusal line
  uuid,            // string, ""
  name,            // string, ""
  revision,        // integer, 0
  lastModified,    // date, the time of reading
  datatype,
  info,            // "core-properties": dictionary (QV8Properties)
  listData,        // "core-list": a batch list's stored form (CCBatchList.h)
  actionListData,  // "core-actionlist": array of action dictionaries
  userNote,
};

inline constexpr RawValueTable<QV8CleanerKey, 11> qv8CleanerKeyRawValues{{
    u"version",
    u"min-required",
    u"uuid",
    u"name",
    u"revision",
    u"last-modified",
    u"datatype",
    u"core-properties",
    u"core-list",
    u"core-actionlist",
    u"userNote",
}};

inline constexpr StringView rawValue(QV8CleanerKey key) { return qv8CleanerKeyRawValues.rawValue(key); }
inline constexpr std::optional<QV8CleanerKey> qv8CleanerKey(StringView raw) { return qv8CleanerKeyRawValues.caseFor(raw); }

// The "core-properties" of a format-8 cleaner.
struct QV8Properties {
  String author;   // "author"
  String comment;  // "description"
  String name;     // "name"
  int64_t revision = 0;

  // Each field from its key; none, a missing key or a value of another kind gives the default.
  static QV8Properties make(const Value::Dictionary* dictionary);
};

class QV8Cleaner {
 public:
  static constexpr int64_t supportedFormatVersion = 5;

  static std::optional<QV8Cleaner> make(const Value::Dictionary& dictionary);

  // A new "runtime.definelist" atom holding `list` under "batchlist" and named `mainListName` by
  // "list_name" (whatever the list calls itself); nullptr for a list without rows.
  ActionAtomPtr makeListAtom(const CCBatchList& list) const;

  String mainListName = u"List 1";
  String name;
  String uuid;
  Date lastModified;
  int64_t revision = 0;
  int64_t formatVersion = supportedFormatVersion;
  QV8Properties info;
  ActionAtomPtr batchListAtom;
  // The atoms of "core-actionlist" in stored order.
  ActionAtomList coreActionList;
  ActionAtomPtr coreAction;

 private:
  QV8Cleaner();
};

}  // namespace qv
