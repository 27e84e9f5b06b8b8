/*
 * Converts cleaners, subroutines and atoms to and from nested dictionaries, and carries out the
 * edits on the model in memory. Both directions run top down: a cleaner hands each routine to the
 * subroutine code, which hands each action to the atom code, and an optional name lookup is passed
 * along when writing. The main routine is held apart from the others in memory but shares one list
 * with them in the dictionary, where its name alone tells it apart. Edits that add, remove or
 * rename a routine end by posting a notification, so code that changes subList directly has to
 * call structureChanged itself.
 */
#include "import/QV7Cleaner.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "helpers/KQDictionaryUtilities.h"
#include "import/QV7Identifier.h"
#include "import/QV7ParamKey.h"
#include "library/QV9Cleaner.h"
#include "platform/CaseMapping.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

namespace Key {
// These texts are part of the stored form and serve both reading and writing. Changing one means
// that dictionaries written earlier lose that field when read.
inline constexpr StringView version = u"version";
inline constexpr StringView minRequired = u"min_required";
inline constexpr StringView uuid = u"uuid";
inline constexpr StringView name = u"name";
inline constexpr StringView author = u"author";
inline constexpr StringView description = u"description";
inline constexpr StringView userVersion = u"user_version";
inline constexpr StringView revision = u"revision";
inline constexpr StringView subList = u"sub_list";
inline constexpr StringView actions = u"actions";
}  // namespace Key

String localizedUntitled() { return platform::localizedString(u"Untitled"); }

// This name is an identifier, not a display text, and so is not localised: lookup, removal and
// renaming all compare against it.
inline constexpr StringView MainName = u"main";

// The localised "sub%ld" with `number` in place of its "%ld".
String numberedSubroutineName(int64_t number) {
  String format = platform::localizedString(u"sub%ld");
  const String digits = fromUtf8(std::to_string(number));
  // The 3 is the length of "%ld". With the format "sub%ld" and number 12, the placeholder is found
  // at 3 and the result is "sub12". A format without the placeholder comes back unchanged.
  if (const size_t at = format.find(u"%ld"); at != String::npos) format.replace(at, 3, digits);
  return format;
}

}  // namespace

void logUnknownFileVersion(int64_t version, const Value::Dictionary& dictionary, StringView minRequiredKey) {
  platform::Log::system("Encountered a dictionary with file version (" + std::to_string(version) + ") is unknown");
  const auto required = dictionary.find(minRequiredKey);
  platform::Log::system("Marked as requiring: " +
                        (required != dictionary.end() ? toUtf8(required->second.stringValue()) : "(null)"));
}

QV7ActionAtom QV7ActionAtom::makeWithDictionary(const Value::Dictionary& dictionary) {
  QV7ActionAtom atom;
  // Walking the keys that are present, instead of asking for each known one, leaves the defaults
  // for absent keys: an atom without an "enabled" entry stays enabled. Unknown keys match no
  // branch and are ignored. A text field also keeps its default when its value is not text.
  for (const auto& [key, value] : dictionary) {
    if (key == QV7ParamKey::identifier.rawValue) {
      if (value.isString()) atom.identifier = *value.string();
    } else if (key == QV7ParamKey::userNote.rawValue) {
      if (value.isString()) atom.userNote = *value.string();
    } else if (key == QV7ParamKey::enabled.rawValue) {
      atom.enabled = value.boolValue();
    } else if (key == QV7ParamKey::collapsed.rawValue) {
      atom.collapsed = value.boolValue();
    } else if (key == QV7ParamKey::showNote.rawValue) {
      atom.showNote = value.boolValue();
    } else if (key == QV7ParamKey::userSize.rawValue) {
      atom.userSize = value.doubleValue();
    } else if (key == QV7ParamKey::parameters.rawValue) {
      // A value of the wrong kind still counts as present and gives empty parameters.
      atom.parameters = value.isDictionary() ? *value.dictionary() : Value::Dictionary();
    }
  }
  return atom;
}

Value::Dictionary QV7ActionAtom::dictionary(const TokenNameLookup* names) const {
  // The hint goes into a copy, so writing never changes the atom's own parameters.
  Value::Dictionary written = parameters;
  if (names && (identifier == QV7Identifier::applyCleaner || identifier == QV7Identifier::applyCleanerStatic)) {
    const auto token = parameters.find(QV7ParamKey::cleanerName.rawValue);
    const String text = token != parameters.end() ? token->second.stringValue() : String();
    // Assignment through the subscript also replaces a hint that came in with the parameters on an
    // earlier read. Without a lookup such an old hint is written out as it stands. An atom without
    // a token looks up the empty text.
    written[String(QV7ParamKey::cleanerNameHint)] = nameHintForToken(text, *names);
  }
  return Value::Dictionary{
      {String(QV7ParamKey::identifier), identifier},
      {String(QV7ParamKey::userNote), userNote},
      {String(QV7ParamKey::enabled), enabled},
      {String(QV7ParamKey::collapsed), collapsed},
      {String(QV7ParamKey::showNote), showNote},
      {String(QV7ParamKey::userSize), userSize},
      {String(QV7ParamKey::parameters), std::move(written)},
  };
}

// The pointer refers into the parameters, so it must not be used after that entry has been removed
// or the dictionary replaced.
const Value* QV7ActionAtom::namedParam(StringView name) const {
  const auto found = parameters.find(name);
  return found != parameters.end() ? &found->second : nullptr;
}

void QV7ActionAtom::setParamValue(Value value, StringView name) {
  // None is never stored by this method, so after clearing a parameter namedParam answers nullptr,
  // just as for one that was never set.
  if (value.isNone()) {
    if (const auto found = parameters.find(name); found != parameters.end()) parameters.erase(found);
  } else {
    parameters.insert_or_assign(String(name), std::move(value));
  }
}

bool QV7ActionAtom::boolValueParam(StringView name) const {
  const Value* value = namedParam(name);
  return value != nullptr && value->boolValue();
}

int64_t QV7ActionAtom::integerValueParam(StringView name) const {
  const Value* value = namedParam(name);
  return value != nullptr ? value->integerValue() : 0;
}

void QV7ActionAtom::renameParam(StringView from, StringView to) {
  const auto found = parameters.find(from);
  if (found == parameters.end()) return;
  // The value is taken out and the old entry erased before the insertion. In the opposite order,
  // renaming a key to itself would erase the value just stored.
  Value value = std::move(found->second);
  parameters.erase(found);
  parameters.insert_or_assign(String(to), std::move(value));
}

void QV7ActionAtom::renameParamKeys(const std::map<String, String, std::less<>>& renames) {
  // Renames run one after another on the same parameters, so they can chain: with a to b and b to
  // c, the value under a ends up under c, because the map visits a first.
  for (const auto& [from, to] : renames) renameParam(from, to);
}

void QV7ActionAtom::keepOnlyTheseParams(const std::vector<StringView>& names) {
  Value::Dictionary kept;
  for (const StringView name : names) {
    // Values are moved out of the old dictionary, which is replaced as a whole below. Names
    // without a parameter add nothing.
    if (const auto found = parameters.find(name); found != parameters.end()) kept.insert(std::move(*found));
  }
  parameters = std::move(kept);
}

QV7Subroutine::QV7Subroutine() : QV7Subroutine(localizedUntitled()) {}

QV7Subroutine::QV7Subroutine(String name) : uuid(platform::makeUuid()), name(std::move(name)) {}

QV7Subroutine QV7Subroutine::makeWithDictionary(const Value::Dictionary& dictionary) {
  // The constructor supplies a fresh uuid and the localised "Untitled", which stay when the
  // dictionary has no text for them. An unnamed entry therefore never passes for the main routine
  // by having an empty name.
  QV7Subroutine subroutine;
  if (const auto name = dictionary.find(Key::name); name != dictionary.end() && name->second.isString()) {
    subroutine.name = *name->second.string();
  }
  if (const auto uuid = dictionary.find(Key::uuid); uuid != dictionary.end() && uuid->second.isString()) {
    subroutine.uuid = *uuid->second.string();
  }
  if (const auto actions = dictionary.find(Key::actions); actions != dictionary.end() && actions->second.isArray()) {
    for (const Value& entry : *actions->second.array()) {
      if (entry.isDictionary()) subroutine.items.push_back(QV7ActionAtom::makeWithDictionary(*entry.dictionary()));
    }
  }
  return subroutine;
}

Value::Dictionary QV7Subroutine::dictionary(const TokenNameLookup* names) const {
  Value::Array actions;
  actions.reserve(items.size());
  for (const QV7ActionAtom& atom : items) actions.emplace_back(atom.dictionary(names));
  return Value::Dictionary{
      {String(Key::uuid), uuid}, {String(Key::name), name}, {String(Key::actions), std::move(actions)}};
}

void QV7Subroutine::renameSubroutineActions(StringView from, const String& to) {
  for (QV7ActionAtom& atom : items) {
    const Value* called = atom.namedParam(QV7ParamKey::subroutineName);
    // Only an exact match in a parameter that is text counts; other atoms that happen to carry the
    // same parameter are left alone.
    if (atom.identifier == QV7Identifier::runGosub && called != nullptr && called->isString() &&
        *called->string() == from) {
      atom.setParamValue(Value(to), QV7ParamKey::subroutineName);
    }
  }
}

QV7Cleaner::QV7Cleaner() : uuid(platform::makeUuid()), name(localizedUntitled()), author(userFullName()) {}

QV7Cleaner QV7Cleaner::makeWithDictionary(const Value::Dictionary& dictionary) {
  QV7Cleaner cleaner;
  const auto version = dictionary.find(Key::version);
  const int64_t formatVersion = version != dictionary.end() ? version->second.integerValue() : 0;
  // A missing version reads as 0 and is refused like any other mismatch. The return comes before
  // any field is copied, so nothing of a refused dictionary reaches the result.
  if (formatVersion != currentFormatVersion) {
    logUnknownFileVersion(formatVersion, dictionary, Key::minRequired);
    return cleaner;
  }
  cleaner.formatVersion = formatVersion;
  cleaner.uuid = stringForKey(dictionary, Key::uuid);
  cleaner.name = stringForKey(dictionary, Key::name);
  cleaner.author = stringForKey(dictionary, Key::author);
  cleaner.userDescription = stringForKey(dictionary, Key::description);
  if (const auto revision = dictionary.find(Key::revision); revision != dictionary.end()) {
    cleaner.revision = revision->second.integerValue();
  }
  if (const auto list = dictionary.find(Key::subList); list != dictionary.end() && list->second.isArray()) {
    for (const Value& entry : *list->second.array()) {
      if (!entry.isDictionary()) continue;
      QV7Subroutine subroutine = QV7Subroutine::makeWithDictionary(*entry.dictionary());
      // A later "main" entry replaces an earlier one. When there is none, the empty main routine
      // made with the cleaner remains.
      if (subroutine.name == u"main") {
        cleaner.mainSubroutine = std::move(subroutine);
      } else {
        cleaner.subList.push_back(std::move(subroutine));
      }
    }
  }
  return cleaner;
}

Value::Dictionary QV7Cleaner::dictionary(const TokenNameLookup* names) const {
  Value::Array routines;
  // The extra place is for the main routine, which allRoutinesArray puts in front of subList.
  routines.reserve(subList.size() + 1);
  for (const QV7Subroutine* subroutine : allRoutinesArray()) routines.emplace_back(subroutine->dictionary(names));
  return Value::Dictionary{
      {String(Key::version), formatVersion},
      {String(Key::minRequired), String(u"7.0")},
      {String(Key::uuid), uuid},
      {String(Key::name), name},
      {String(Key::author), author},
      {String(Key::description), userDescription},
      {String(Key::userVersion), userVersion},
      {String(Key::revision), revision},
      {String(Key::subList), std::move(routines)},
  };
}

// The pointers refer into this cleaner. Adding to or removing from subList can invalidate them, so
// use them before the next edit.
std::vector<const QV7Subroutine*> QV7Cleaner::allRoutinesArray() const {
  std::vector<const QV7Subroutine*> routines{&mainSubroutine};
  for (const QV7Subroutine& subroutine : subList) routines.push_back(&subroutine);
  return routines;
}

// The pointer answered can likewise become invalid when subList grows or shrinks.
QV7Subroutine* QV7Cleaner::subroutineWithName(StringView name) {
  if (name == MainName) return &mainSubroutine;
  const auto found = std::find_if(subList.begin(), subList.end(),
                                  [name](const QV7Subroutine& subroutine) { return subroutine.name == name; });
  if (found != subList.end()) return &*found;
  platform::Log::system("subroutineWithName:" + toUtf8(name) + " failed.");
  return nullptr;
}

void QV7Cleaner::addSubroutine(QV7Subroutine subroutine) {
  subList.push_back(std::move(subroutine));
  structureChanged();
}

QV7Subroutine& QV7Cleaner::addNewSubroutine() {
  std::set<String, std::less<>> taken;
  for (const QV7Subroutine& subroutine : subList) taken.insert(subroutine.name);
  String name = platform::localizedString(u"sub");
  // Suppose "sub" and "sub1" are taken: number 1 gives "sub1", which is still taken, and number 2
  // gives "sub2", which ends the loop. The loop relies on each number giving a different name, so
  // a translated format must keep its "%ld".
  for (int64_t number = 1; taken.contains(name); ++number) name = numberedSubroutineName(number);
  addSubroutine(QV7Subroutine(std::move(name)));
  // The new routine was appended last, so this is the one just added. The reference holds only
  // until subList is next changed in a way that moves its elements.
  return subList.back();
}

void QV7Cleaner::removeSubroutineWithName(StringView name) {
  if (name == MainName) return;
  const auto found = std::find_if(subList.begin(), subList.end(),
                                  [name](const QV7Subroutine& subroutine) { return subroutine.name == name; });
  if (found != subList.end()) subList.erase(found);
  structureChanged();
}

bool QV7Cleaner::renameSubroutine(StringView from, const String& to) {
  if (from == MainName || to == MainName) return false;
  // The calls are changed before the routine's own name, because `from` may be a view of that very
  // name, and assigning it first would change the text being compared. The main routine needs its
  // own call here, as it is not in subList.
  mainSubroutine.renameSubroutineActions(from, to);
  for (QV7Subroutine& subroutine : subList) subroutine.renameSubroutineActions(from, to);
  // A name that is not found leaves a log line from the lookup, yet the answer is still true:
  // false is kept for the refusals above.
  if (QV7Subroutine* renamed = subroutineWithName(from)) {
    renamed->name = to;
    structureChanged();
  }
  return true;
}

void QV7Cleaner::generateNewUUIDs() {
  for (QV7Subroutine& subroutine : subList) subroutine.uuid = platform::makeUuid();
  uuid = platform::makeUuid();
}

void QV7Cleaner::bumpRevision() {
  // Incrementing a signed integer at its maximum is undefined behaviour in C++, so the counter
  // stops there.
  if (revision < std::numeric_limits<int64_t>::max()) ++revision;
}

String QV7Cleaner::nameNoCase() const { return platform::lowercase(name); }

void QV7Cleaner::structureChanged() {
  platform::NotificationCenter::defaultCenter().post(String(QV7CleanerStructureChangedNotification));
}

}  // namespace qv
