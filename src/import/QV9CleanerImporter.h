// QV9CleanerImporter holds one current-format cleaner and offers fix-ups for cleaners written
// with an older arrangement of lists and macros. Each fix-up stands alone; the caller fills
// `cleaner()` through its own interface, runs the fix-ups it wants in the order it wants, and
// reads the cleaner back.
//
// What callers may rely on:
//  - A new importer owns an untitled cleaner with an empty root; every fix-up on it changes
//    nothing. No fix-up fails: missing atoms mean nothing to do, ill-typed parameters read as "".
//  - The batch and assign-link fix-ups name the list of `mainListID()` as it is when they run:
//    after makeListAtomFrom that is "DefaultList", before it the empty name.
//
// Main thread only.
#pragma once

#include <map>

#include "engine/CCBatchList.h"
#include "engine/QVActionAtom.h"
#include "engine/QVListInfoItem.h"
#include "library/QV9Cleaner.h"
#include "platform/String.h"

namespace qv {

class QV9CleanerImporter {
 public:
  QV9CleanerImporter();

  const String& mainListName() const { return mainListName_; }
  const String& macroListName() const { return macroListName_; }
  const CleanerRecordPtr& cleaner() const { return cleaner_; }
  const CleanerRecordPtr& convertedCleaner() const { return cleaner_; }
  const QVListInfoItem& mainListID() const { return mainListID_; }
  void setMainListID(QVListInfoItem item) { mainListID_ = std::move(item); }

  // "runtime.macrolist" atoms become "runtime.group" named "Macro List" with a fresh uuid.
  void fixMacroList();
  // "find.batch" atoms get "list_name" = the main list's name and "createlinks" false.
  void fixBatchFind();
  // "find.assignlinks" atoms become "find.batch" with the main list's name and "createlinks" true.
  void fixAssignLinks();
  // "applycleaner" and "applycleaner.static" atoms whose "cleaner_name" is a key of `aliasTable`
  // (exactly, case included) take its current token.
  void fixRenamedCleaners(const std::map<String, String, std::less<>>& aliasTable);
  // A new "runtime.definelist" atom holding `list`, named "DefaultList", and `mainListID` set to
  // that name and a fresh uuid; nullptr (and nothing changed) for a list without rows. The atom is
  // not placed in the cleaner.
  ActionAtomPtr makeListAtomFrom(const CCBatchList& list);

 private:
  void setMainList(const ActionAtomList& atoms, bool createLinks);

  const String mainListName_ = u"DefaultList";
  const String macroListName_ = u"Macro List";
  const CleanerRecordPtr cleaner_;
  QVListInfoItem mainListID_;
};

}  // namespace qv
