// QV7CleanerImporter turns one format-7 cleaner dictionary into one current cleaner dictionary.
//
// The format-7 cleaner is flattened into the stored pre-order list of current atoms (the main
// subroutine's atoms, then, when there are further subroutines, a "runtime.group" named the
// localised "Macros" with uuid "#MACROLIST" holding one "runtime.macro" per subroutine), rewritten
// pass by pass into the current vocabulary, rebuilt as a tree, and the result modifiers of format 7
// are folded into their conditionals.
//
// What callers may rely on:
//  - Every input gives a cleaner: one that is not of format 7 gives a default cleaner (see
//    QV7Cleaner.h). The result keeps the uuid (a fresh one when it is empty), name, author and
//    description; its revision is the format-7 revision plus one, saturating at the maximum.
//  - A format-7 conditional ("quorvane.if.match.text", ".font", ".attribute") is closed by its
//    "quorvane.if.end"; one still open at the end of its subroutine closes there. An if-end that
//    closes nothing is dropped, and so is the end of a line conditional, which is no container now.
//  - A repeating find with n > 1 occurrences becomes a regular-expression find of "(?:text){n,}";
//    a text that was literal is escaped, and so is its replacement template.
//  - Find-multiple atoms whose "find_array" is not a non-empty array of text dictionaries are
//    dropped; the others become a "runtime.definelist" of a batch list named "List 1", "List 2" …
//    in order, followed by the find that uses it (keeping the atom's enabled state and note).
//  - Each conversion writes one diagnostic text to the standard output sink: "Input:", the input
//    dictionary, "Output:", the result (both as XML property lists).
//
// Cost: linear in the number of atoms and parameters. Not thread-safe (uses the atom model).
#pragma once

#include <cstdint>

#include "engine/QVActionAtom.h"
#include "import/QV7Cleaner.h"
#include "library/QV9Cleaner.h"
#include "platform/Value.h"

namespace qv {

class QV7CleanerImporter {
 public:
  // Runs the whole conversion.
  explicit QV7CleanerImporter(const Value::Dictionary& dictionary);

  const Value::Dictionary& outDictionary() const { return outDictionary_; }

 private:
  void appendSubroutine(const QV7Subroutine& subroutine);
  void convertListActions();
  ActionAtomList convertMultipleFind(const QVActionAtom& atom, StringView identifier, bool keepsReplace);
  void convertResultModifiers();

  int64_t listNumber_ = 1;
  CleanerRecordPtr quorvane9_;
  Value::Dictionary outDictionary_;
  ActionAtomList actionlist_;
};

}  // namespace qv
