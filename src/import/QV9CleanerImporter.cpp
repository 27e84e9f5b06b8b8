/*
 * Applies separate fix-ups to the atoms of one cleaner, found by identifier under its root. Call
 * makeListAtomFrom or setMainListID before the two find fix-ups, since they write the name held in
 * mainListID_. Run fixBatchFind before fixAssignLinks: the latter produces batch finds, and a
 * later fixBatchFind would match them and set their createLinks to false.
 */
#include "import/QV9CleanerImporter.h"

#include "platform/Uuid.h"

namespace qv {

QV9CleanerImporter::QV9CleanerImporter() : cleaner_(QV9Cleaner::make()) {}

void QV9CleanerImporter::fixMacroList() {
  for (const ActionAtomPtr& atom : cleaner_->coreAction()->matchingIdentifierWithList({QV9Identifier::runtimeMacroList})) {
    atom->setIdentifier(String(QV9Identifier::runtimeGroup));
    atom->setParamValue(Value(macroListName_), QV9ParamKey::name);
    atom->setParamValue(Value(platform::makeUuid()), QV9ParamKey::uuid);
  }
}

void QV9CleanerImporter::setMainList(const ActionAtomList& atoms, bool createLinks) {
  for (const ActionAtomPtr& atom : atoms) {
    atom->setIdentifier(String(QV9Identifier::findBatch));
    atom->setParamValue(Value(mainListID_.name), QV9ParamKey::listName);
    atom->setParamValue(Value(createLinks), QV9ParamKey::createLinks);
  }
}

void QV9CleanerImporter::fixBatchFind() {
  setMainList(cleaner_->coreAction()->matchingIdentifierWithList({QV9Identifier::findBatch}), false);
}

void QV9CleanerImporter::fixAssignLinks() {
  setMainList(cleaner_->coreAction()->matchingIdentifierWithList({QV9Identifier::findAssignLinks}), true);
}

void QV9CleanerImporter::fixRenamedCleaners(const std::map<String, String, std::less<>>& aliasTable) {
  for (const ActionAtomPtr& atom : cleaner_->coreAction()->matchingIdentifierWithList(
           {QV9Identifier::applyCleanerStatic, QV9Identifier::applyCleaner})) {
    const String name = atom->stringParamWithKey(QV9ParamKey::cleanerName);
    // Looks up one step only: with A to B and B to C in the table, A becomes B. An alias equal to
    // the name writes nothing.
    const auto alias = aliasTable.find(name);
    if (alias != aliasTable.end() && alias->second != name) {
      atom->setParamValue(Value(alias->second), QV9ParamKey::cleanerName);
    }
  }
}

ActionAtomPtr QV9CleanerImporter::makeListAtomFrom(const CCBatchList& list) {
  if (list.count() == 0) return nullptr;
  ActionAtomPtr atom = QVActionAtom::make(QV9Identifier::runtimeDefineList);
  // Set before the atom is named, so that the atom and later find fix-ups use the same name.
  mainListID_ = QVListInfoItem{mainListName_, platform::makeUuid()};
  atom->setParamValue(Value(list.dictionary()), QV9ParamKey::batchList);
  atom->setParamValue(Value(mainListID_.name), QV9ParamKey::listName);
  return atom;
}

}  // namespace qv
