// QVCleanerActionManagerDefinitions is the built-in catalogue of the action kinds a user can add to
// a cleaner: for each catalogue key (an action identifier) a definition dictionary that the action
// registry (QVCleanerActionManager.h) reads into typed entries.
//
// A definition holds up to five keys; an absent key takes the registry's default:
//   "class"      the editor class name           (default "QVCleanerAction")
//   "nibname"    the editor's layout name        (default "action-" + key with "." → "-")
//   "identifier" the identifier of new atoms     (default the key; only "find.regex" sets it)
//   "parameters" the default parameter values    (default empty)
//   "compact"    Bool: the row is one line high  (default NO)
//
// The default parameters keep their value kinds exactly: "match_case" is the integer 0 in
// "if.match.text" and the Bool NO elsewhere; "noparams" is the Bool YES in "text.copytoclip" and
// the integer 1 in "text.delete". A "uuid" of "##" stands for a uuid not yet assigned.
//
// Thread-safe: the catalogue is built once (a function-local static) and never changes.
#pragma once

#include "platform/Value.h"

namespace qv {

class QVCleanerActionManagerDefinitions {
 public:
  QVCleanerActionManagerDefinitions() = delete;

  // The whole catalogue: the six groups below merged in the order runtime, find, text, style,
  // conditional, line. Every call answers the same object.
  static const Value::Dictionary& actionDictionary();

  // Each group as a new dictionary.
  static Value::Dictionary defineRuntimeActions();
  static Value::Dictionary defineFindActions();
  static Value::Dictionary defineLineActions();
  static Value::Dictionary defineStyleActions();
  static Value::Dictionary defineConditionalActions();
  static Value::Dictionary defineTextActions();
};

}  // namespace qv
