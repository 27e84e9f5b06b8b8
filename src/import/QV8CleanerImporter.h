// QV8CleanerImporter converts one format-8 cleaner dictionary into a current cleaner dictionary:
// it reads the dictionary (QV8Cleaner.h), copies the cleaner's identity into a new QV9Cleaner,
// rewrites the action tree in place into the current vocabulary, and keeps the new cleaner's
// dictionary form as `outDictionary`.
//
// What callers may rely on:
//  - Construction does the whole conversion and never fails: a dictionary the reader refuses
//    (with its two lines on standard output) comes back unchanged in `outDictionary`.
//  - The result has the stored uuid and name, revision = the stored revision + 1 (it stays at the
//    largest integer instead of wrapping), the time of conversion as "lastModified", the stored
//    author and description, and the converted actions. A record without a uuid gets a fresh one,
//    so that it can be stored and addressed like every other cleaner.
//  - The steps, in this order, on the atoms found when each runs: the batch list's atom first in
//    the root (named "List 1"); macro lists become groups named by the localised "Macro list" with
//    a fresh uuid; batch and assign-link finds refer to "List 1"; prefix and suffix actions become
//    "line.addto"/"line.removefrom" with "option" 0 (start) or 1 (end); left, right and middle
//    characters become "text.substring" with "cmd" 0, 1, 2; font flags become "font_typeface";
//    "direction" of a sort becomes "reversed"; result-modifier children of a conditional fold into
//    its "result_modifier_options" (deeper or stray ones stay); "style.backcolor" becomes
//    "style.text.backcolor"; macros settle "name" (else "??") and "uuid" (a fresh one for a macro
//    definition); last, every parameter key is rewritten by convertedParameterKey.
//  - When two keys of one atom rewrite to the same key, a key the rewrite leaves unchanged (such
//    as one an earlier step wrote) wins; among the others the first in key order wins.
//  - Parameter values, and the keys inside nested values, are never changed by the key rewrite.
//
// Main thread only. Uses the localised strings and the uuid source.
#pragma once

#include <optional>

#include "engine/QVActionAtom.h"
#include "import/QV8Cleaner.h"
#include "import/QV8Identifier.h"
#include "library/QV9Cleaner.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class QV8CleanerImporter {
 public:
  explicit QV8CleanerImporter(Value::Dictionary dictionary);

  const Value::Dictionary& inDictionary() const { return inDictionary_; }
  const Value::Dictionary& outDictionary() const { return outDictionary_; }
  // The format-8 cleaner read; none when the reader refused the dictionary.
  const std::optional<QV8Cleaner>& quorvane8() const { return quorvane8_; }
  const CleanerRecordPtr& quorvane9() const { return quorvane9_; }

  // "-" becomes "_"; then "text_value" is "text", "start_pos" is "start" and "result_pattern" is
  // "pattern".
  static String convertedParameterKey(StringView key);

 private:
  void convert();
  ActionAtomList atoms(std::initializer_list<QV8Identifier> identifiers) const;
  void convertMacroLists();
  void convertBatchFind();
  void convertAssignLinks();
  void convertListAction(QV8Identifier from, StringView to, bool createLinks);
  void convertLineOptions();
  void convertSubstrings();
  void convertTypefaces();
  void convertSortDirection();
  void convertResultModifiers();
  void convertBackColor();
  void convertMacros();
  void convertParameterKeys();

  String mainListName_ = u"List 1";
  std::optional<QV8Cleaner> quorvane8_;
  ActionAtomPtr mainListAtom_;
  CleanerRecordPtr quorvane9_;
  Value::Dictionary inDictionary_;
  Value::Dictionary outDictionary_;
};

}  // namespace qv
