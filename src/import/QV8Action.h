// QV8Action reads one action atom of a format-8 cleaner into a QVActionAtom of format 8. The
// identifier and the parameters are kept exactly as stored; QV8CleanerImporter translates them.
//
// What callers may rely on:
//  - Reading never fails. A missing key, or a value of another kind, takes the default of the
//    table below; Bools are read as the platform's bridged casts read them (BridgedValue.h).
//  - Children stored under "contained-actionlist" (when it is an array of dictionaries) are read
//    in order, recursively; children deeper than QVActionAtom::MaxChildDepth are dropped.
//  - Every atom made here, nested ones included, has format 8, height 0 and no other state.
#pragma once

#include "engine/QVActionAtom.h"
#include "helpers/RawValueTable.h"
#include "platform/Value.h"

namespace qv {

// The keys of a format-8 action dictionary, and what each defaults to.
enum class QV8ActionKey {
  identifier,          // string, ""
  enabled,             // Bool, true
  parameters,          // dictionary, empty
  customTitle,         // string, ""
  showDetails,         // Bool, true
  userNote,            // string (the atom's comment), ""
  showContained,       // Bool (the atom's showChildren), false
  containedActionList, // array of action dictionaries, none
};

inline constexpr RawValueTable<QV8ActionKey, 8> qv8ActionKeyRawValues{{
    u"identifier",
    u"enabled",
    u"parameters",
    u"custom-title",
    u"show-details",
    u"user-note",
    u"show-contained",
    u"contained-actionlist",
}};

inline constexpr StringView rawValue(QV8ActionKey key) { return qv8ActionKeyRawValues.rawValue(key); }

class QV8Action {
 public:
  static ActionAtomPtr make(const Value::Dictionary& dictionary);
  // The entries of `value` when it is an array holding only dictionaries; nullptr otherwise.
  static const Value::Array* actionDictionaries(const Value* value);

 private:
  static ActionAtomPtr make(const Value::Dictionary& dictionary, int depth);
};

}  // namespace qv
