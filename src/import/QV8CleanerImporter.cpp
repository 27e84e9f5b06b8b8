/*
 * Runs the whole conversion from the constructor: read the old cleaner, copy its identity to a new
 * one, hand over the action tree, rewrite that tree step by step, then store the result as a
 * dictionary. The steps share the tree under quorvane9_ and find their atoms by format-8
 * identifiers. They also read parameters under their stored format-8 keys, so the general key
 * rewrite has to come after them.
 */
#include "import/QV8CleanerImporter.h"

#include <limits>
#include <vector>

#include "engine/QVMatchModifierOptions.h"
#include "import/BridgedValue.h"
#include "import/QV8Param.h"
#include "platform/StringTable.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

bool flag(const QVActionAtom& atom, QV8Param key) { return bridgedBool(atom.paramValueForKey(rawValue(key))).value_or(false); }

int64_t integer(const QVActionAtom& atom, QV8Param key) {
  return bridgedInteger(atom.paramValueForKey(rawValue(key))).value_or(0);
}

// Call this only after the old values have been read. Keys left in place would be carried into the
// result by the final key rewrite.
void remove(QVActionAtom& atom, std::initializer_list<QV8Param> keys) {
  for (QV8Param key : keys) atom.removeParamValueForKey(rawValue(key));
}

// The typeface code of the current font actions: 1 plain, 2 bold, 3 italic, 4 bold italic.
int64_t typefaceCode(bool plain, bool bold, bool italic) {
  // Plain overrides the other flags, so plain with bold gives 1. Bold with italic gives 4, and no
  // flag at all gives 1, the same as plain.
  if (plain) return 1;
  if (bold) return italic ? 4 : 2;
  return italic ? 3 : 1;
}

// The first of `keys` that holds a string.
std::optional<String> firstString(const QVActionAtom& atom, std::initializer_list<StringView> keys) {
  // The order of the keys is their priority. A key holding a value that is not a string does not
  // end the search.
  for (StringView key : keys) {
    if (std::optional<String> text = atom.stringValueForKey(key)) return text;
  }
  return std::nullopt;
}

}  // namespace

// Members are initialised in the order of their declaration, not of this list. inDictionary_ has
// to stay declared before outDictionary_, which is copied from it.
QV8CleanerImporter::QV8CleanerImporter(Value::Dictionary dictionary)
    : quorvane9_(QV9Cleaner::make()), inDictionary_(std::move(dictionary)), outDictionary_(inDictionary_) {
  quorvane8_ = QV8Cleaner::make(inDictionary_);
  // A refused dictionary leaves outDictionary_ as the copy of the input made above, while
  // quorvane9_ remains a new cleaner with nothing copied into it.
  if (!quorvane8_) return;
  // An empty uuid would store the cleaner under a key no token can reach; keep the fresh one.
  if (!quorvane8_->uuid.empty()) quorvane9_->setUuid(quorvane8_->uuid);
  quorvane9_->setName(quorvane8_->name);
  const int64_t revision = quorvane8_->revision;
  // Signed overflow is undefined, so the largest value is tested before adding. A stored 7 becomes
  // 8.
  quorvane9_->setRevision(revision == std::numeric_limits<int64_t>::max() ? revision : revision + 1);
  quorvane9_->setInfoAuthor(quorvane8_->info.author);
  quorvane9_->setInfoComment(quorvane8_->info.comment);
  // Must come before convert, whose steps reach the tree through quorvane9_->coreAction().
  quorvane9_->setCoreAction(quorvane8_->coreAction);
  mainListAtom_ = quorvane8_->batchListAtom;
  convert();
  outDictionary_ = quorvane9_->dictionary();
}

String QV8CleanerImporter::convertedParameterKey(StringView key) {
  String converted(key);
  for (char16_t& unit : converted) {
    if (unit == u'-') unit = u'_';
  }
  // Hyphens are already gone here, so one comparison serves both spellings: "text-value" and
  // "text_value" both end as "text". A key without a special case, such as "list-name", stops at
  // "list_name".
  if (converted == u"text_value") return String(QV9ParamKey::text);
  if (converted == u"start_pos") return String(QV9ParamKey::start);
  if (converted == u"result_pattern") return String(QV9ParamKey::pattern);
  return converted;
}

void QV8CleanerImporter::convert() {
  // Index 0 puts the list's definition ahead of the actions that refer to it. The atom is null
  // when the batch list has no rows, and then nothing is inserted.
  if (mainListAtom_) quorvane9_->coreAction()->insertChild(mainListAtom_, 0);
  convertMacroLists();
  convertBatchFind();
  convertAssignLinks();
  convertLineOptions();
  convertSubstrings();
  convertTypefaces();
  convertSortDirection();
  convertResultModifiers();
  convertBackColor();
  convertMacros();
  // Has to stay last: a step run after it would look for a hyphenated key that has already been
  // renamed and would fall back to its default.
  convertParameterKeys();
}

// Returns a list gathered before the caller's loop starts, so a step can change identifiers or
// children while it walks the list.
ActionAtomList QV8CleanerImporter::atoms(std::initializer_list<QV8Identifier> identifiers) const {
  std::vector<StringView> raw;
  for (QV8Identifier identifier : identifiers) raw.push_back(rawValue(identifier));
  return quorvane9_->coreAction()->matchingIdentifierWithList(raw);
}

void QV8CleanerImporter::convertMacroLists() {
  for (const ActionAtomPtr& atom : atoms({QV8Identifier::macroList})) {
    atom->setIdentifier(String(QV9Identifier::runtimeGroup));
    atom->setParameter(Value(platform::localizedString(u"Macro list")), QV9ParamKey::name);
    atom->setParameter(Value(platform::makeUuid()), QV9ParamKey::uuid);
  }
}

void QV8CleanerImporter::convertBatchFind() { convertListAction(QV8Identifier::findBatch, QV9Identifier::find, false); }

void QV8CleanerImporter::convertAssignLinks() {
  convertListAction(QV8Identifier::findAssignLinks, QV9Identifier::findAssignLinks, true);
}

// The finds reach the list by name alone. mainListName_ must therefore equal
// QV8Cleaner::mainListName, which names the defining atom; changing only one of the two would
// leave the finds pointing at a list that is not defined.
void QV8CleanerImporter::convertListAction(QV8Identifier from, StringView to, bool createLinks) {
  for (const ActionAtomPtr& atom : atoms({from})) {
    atom->setIdentifier(String(to));
    atom->setParameter(Value(mainListName_), QV9ParamKey::listName);
    atom->setParameter(Value(createLinks), QV9ParamKey::createLinks);
  }
}

void QV8CleanerImporter::convertLineOptions() {
  const struct {
    QV8Identifier from;
    StringView to;
    int64_t option;
  } rules[] = {
      {QV8Identifier::addPrefix, QV9Identifier::lineAddTo, 0},
      {QV8Identifier::removePrefix, QV9Identifier::lineRemoveFrom, 0},
      {QV8Identifier::addSuffix, QV9Identifier::lineAddTo, 1},
      {QV8Identifier::removeSuffix, QV9Identifier::lineRemoveFrom, 1},
  };
  // Prefix and suffix actions share a target identifier, so the option carries the difference the
  // old identifier expressed.
  for (const auto& rule : rules) {
    for (const ActionAtomPtr& atom : atoms({rule.from})) {
      atom->setIdentifier(String(rule.to));
      atom->setParameter(Value(rule.option), QV9ParamKey::option);
    }
  }
}

void QV8CleanerImporter::convertSubstrings() {
  const struct {
    QV8Identifier from;
    int64_t cmd;
  } rules[] = {{QV8Identifier::leftStr, 0}, {QV8Identifier::rightStr, 1}, {QV8Identifier::midStr, 2}};
  // The cmd value keeps the three former actions apart under one identifier. Their other
  // parameters are left for the key rewrite.
  for (const auto& rule : rules) {
    for (const ActionAtomPtr& atom : atoms({rule.from})) {
      atom->setIdentifier(String(QV9Identifier::textSubstring));
      atom->setParameter(Value(rule.cmd), QV9ParamKey::cmd);
    }
  }
}

void QV8CleanerImporter::convertTypefaces() {
  for (const ActionAtomPtr& atom : atoms({QV8Identifier::setFont, QV8Identifier::ifMatchFont})) {
    // The three flags are read before their keys are removed below; a missing flag counts as
    // false. Bold and italic without plain give code 4.
    const int64_t code = typefaceCode(flag(*atom, QV8Param::facePlain), flag(*atom, QV8Param::faceBold),
                                      flag(*atom, QV8Param::faceItalic));
    atom->setParameter(Value(code), QV9ParamKey::fontTypeface);
    remove(*atom, {QV8Param::facePlain, QV8Param::faceBold, QV8Param::faceItalic});
  }
}

void QV8CleanerImporter::convertSortDirection() {
  for (const ActionAtomPtr& atom : atoms({QV8Identifier::sortLines})) {
    // Only a direction of exactly 1 reverses the sort; 0, a missing value or any other number
    // gives false.
    atom->setParameter(Value(integer(*atom, QV8Param::direction) == 1), QV9ParamKey::reversed);
    remove(*atom, {QV8Param::direction});
  }
}

void QV8CleanerImporter::convertResultModifiers() {
  for (const ActionAtomPtr& atom :
       atoms({QV8Identifier::ifMatchText, QV8Identifier::ifMatchFont, QV8Identifier::ifMatchAttribute})) {
    QVMatchModifierOptions modifiers;
    ActionAtomList kept;
    // Only direct children are folded, and the rest keep their order. Children "skip 2, action A,
    // invert" give skipMatches 2, invertMatch true and the single child A. A repeated skip or
    // limit takes the last count, while a repeated invert stays true instead of toggling back.
    for (const ActionAtomPtr& child : atom->children()) {
      // An identifier outside the format-8 table gives an empty optional, which equals none of the
      // cases, so that child is kept.
      const std::optional<QV8Identifier> kind = qv8Identifier(child->identifier());
      if (kind == QV8Identifier::modifyInvert) {
        modifiers.invertMatch = true;
      } else if (kind == QV8Identifier::modifySkip) {
        modifiers.skipMatches = integer(*child, QV8Param::modifierCount);
      } else if (kind == QV8Identifier::modifyLimit) {
        modifiers.limitMatches = integer(*child, QV8Param::modifierCount);
      } else {
        kept.push_back(child);
      }
    }
    // Written even when no modifier was found, so each of these conditionals ends up with the
    // parameter.
    atom->setParameter(Value(modifiers.dictionary()), QV9ParamKey::resultModifierOptions);
    atom->setChildren(std::move(kept));
  }
}

void QV8CleanerImporter::convertBackColor() {
  for (const ActionAtomPtr& atom : atoms({QV8Identifier::backColor})) {
    atom->setIdentifier(String(QV9Identifier::styleTextBackColor));
  }
}

void QV8CleanerImporter::convertMacros() {
  for (const ActionAtomPtr& atom : atoms({QV8Identifier::defineMacro, QV8Identifier::applyMacro})) {
    // Current keys take priority over the format-8 ones, and the macro's name over the group's.
    const std::optional<String> name =
        firstString(*atom, {QV9ParamKey::name, rawValue(QV8Param::macroName), rawValue(QV8Param::groupName)});
    std::optional<String> uuid = firstString(*atom, {QV9ParamKey::uuid, rawValue(QV8Param::macroUUID)});
    // Only a definition gets a new uuid. One made up for an applied macro would match no
    // definition, so there the uuid stays empty and the name alone identifies the macro.
    if (!uuid && atom->identifier() == rawValue(QV8Identifier::defineMacro)) uuid = platform::makeUuid();
    atom->setParameter(Value(name.value_or(u"??")), QV9ParamKey::name);
    atom->setParameter(uuid ? std::optional<Value>(Value(*uuid)) : std::nullopt, QV9ParamKey::uuid);
    remove(*atom, {QV8Param::macroName, QV8Param::macroUUID, QV8Param::groupName, QV8Param::groupUUID});
  }
}

void QV8CleanerImporter::convertParameterKeys() {
  for (const ActionAtomPtr& atom : quorvane9_->coreAction()->allAtoms()) {
    Value::Dictionary converted;
    // Renamed keys wait here until the unchanged ones are in, because emplace does not overwrite.
    // With "text" and "text-value" on one atom, "text" keeps its value. The pointers refer to the
    // atom's current parameters, which must not change before the loop below has copied them.
    std::vector<std::pair<String, const Value*>> rewritten;
    for (const auto& [key, value] : atom->parameters()) {
      String newKey = convertedParameterKey(key);
      if (newKey == key) {
        converted.emplace(std::move(newKey), value);
      } else {
        rewritten.emplace_back(std::move(newKey), &value);
      }
    }
    for (auto& [key, value] : rewritten) converted.emplace(std::move(key), *value);  // keeps what is there
    atom->setImportedParameters(std::move(converted));
  }
}

}  // namespace qv
