/*
 * Reads a format-6 cleaner record into plain values, writes it back, and converts it to format 7.
 * Reading goes from cleaner to subroutines to atoms, each makeWithDictionary calling the next, and
 * dictionary() nests its output the same way under the same Key names. quorvane7Cleaner sends the
 * main and the further subroutines through convertedSubroutine, which joins the results of each
 * atom's conversion. Readers start from a default object, so in subroutines and atoms a missing
 * key keeps the default.
 */
#include "import/QV6Cleaner.h"

#include <string>

#include "helpers/KQDictionaryUtilities.h"
#include "library/QV9Cleaner.h"
#include "platform/StringTable.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

namespace Key {
inline constexpr StringView version = u"version";
inline constexpr StringView minRequired = u"minRequired";
inline constexpr StringView uuid = u"uuid";
inline constexpr StringView name = u"name";
inline constexpr StringView author = u"author";
inline constexpr StringView description = u"description";
inline constexpr StringView userVersion = u"userVersion";
inline constexpr StringView revision = u"revision";
inline constexpr StringView subMain = u"subMain";
inline constexpr StringView subList = u"subList";
inline constexpr StringView subroutineDefinitions = u"subroutine_defn";
inline constexpr StringView actions = u"actions";
inline constexpr StringView identifier = u"identifier";
inline constexpr StringView userNote = u"userNote";
inline constexpr StringView enabled = u"enabled";
inline constexpr StringView collapsed = u"collapsed";
inline constexpr StringView showNote = u"showNote";
inline constexpr StringView userSize = u"userSize";
inline constexpr StringView parameters = u"parameters";
}  // namespace Key

// Tested for equality only: a record of version 1, say, is read with the version-3 layout and
// keeps 1 as its format version.
constexpr int64_t oldestDictionaryVersion = 2;

// Joins what the atoms turn into, in order. One atom can give none, one or several, so the new
// item count may differ from the old; the subroutine's uuid is kept.
QV7Subroutine convertedSubroutine(const QV6Subroutine& subroutine) {
  QV7Subroutine converted(subroutine.name);
  converted.uuid = subroutine.uuid;
  for (const QV6ActionAtom& atom : subroutine.items) {
    for (QV7ActionAtom& atom7 : atom.convertedAtomArray()) converted.items.push_back(std::move(atom7));
  }
  return converted;
}

}  // namespace

QV6ActionAtom QV6ActionAtom::makeWithDictionary(const Value::Dictionary& dictionary) {
  QV6ActionAtom atom;
  // Each default is the field's own initial value, so an atom without "enabled" stays enabled.
  atom.identifier = stringForKey(dictionary, Key::identifier, atom.identifier);
  atom.userNote = stringForKey(dictionary, Key::userNote, atom.userNote);
  atom.enabled = boolForKey(dictionary, Key::enabled, atom.enabled);
  atom.collapsed = boolForKey(dictionary, Key::collapsed, atom.collapsed);
  atom.showNote = boolForKey(dictionary, Key::showNote, atom.showNote);
  atom.userSize = doubleForKey(dictionary, Key::userSize, atom.userSize);
  const auto parameters = dictionary.find(Key::parameters);
  if (parameters != dictionary.end() && parameters->second.isDictionary())
    atom.parameters = *parameters->second.dictionary();
  return atom;
}

Value::Dictionary QV6ActionAtom::dictionary() const {
  return Value::Dictionary{
      {String(Key::identifier), identifier}, {String(Key::userNote), userNote}, {String(Key::enabled), enabled},
      {String(Key::collapsed), collapsed},   {String(Key::showNote), showNote}, {String(Key::userSize), userSize},
      {String(Key::parameters), parameters},
  };
}

QV6Subroutine::QV6Subroutine() : uuid(platform::makeUuid()), name(platform::localizedString(u"Untitled")) {}

QV6Subroutine QV6Subroutine::makeWithDictionary(const Value::Dictionary& dictionary) {
  QV6Subroutine subroutine;
  // Passing the current values as defaults keeps the fresh uuid and "Untitled" when the record has
  // none; two readings of such a record therefore give different uuids.
  subroutine.name = stringForKey(dictionary, Key::name, subroutine.name);
  subroutine.uuid = stringForKey(dictionary, Key::uuid, subroutine.uuid);
  const auto actions = dictionary.find(Key::actions);
  if (actions != dictionary.end() && actions->second.isArray()) {
    for (const Value& entry : *actions->second.array()) {
      if (entry.isDictionary()) subroutine.items.push_back(QV6ActionAtom::makeWithDictionary(*entry.dictionary()));
    }
  }
  return subroutine;
}

Value::Dictionary QV6Subroutine::dictionary() const {
  Value::Array actions;
  actions.reserve(items.size());
  for (const QV6ActionAtom& atom : items) actions.emplace_back(atom.dictionary());
  return Value::Dictionary{
      {String(Key::uuid), uuid}, {String(Key::name), name}, {String(Key::actions), std::move(actions)}};
}

QV6Cleaner::QV6Cleaner()
    : uuid(platform::makeUuid()), name(platform::localizedString(u"Untitled")), author(userFullName()) {
  // Replaces the "Untitled" that the subroutine's constructor gives; a version-2 record keeps this
  // main subroutine as it is.
  mainSubroutine.name = u"main";
}

QV6Cleaner QV6Cleaner::makeWithDictionary(const Value::Dictionary& dictionary) {
  QV6Cleaner cleaner;
  const int64_t version = integerForKey(dictionary, Key::version);
  // Checked before any field is taken, so nothing of a newer record reaches the default cleaner:
  // even its uuid is a fresh one.
  if (version > currentFormatVersion) {
    logUnknownFileVersion(version, dictionary, Key::minRequired);
    return cleaner;
  }
  cleaner.formatVersion = version;
  // No defaults are passed from here on, unlike in the subroutine reader, so a record without a
  // uuid or name loses the generated ones.
  cleaner.uuid = stringForKey(dictionary, Key::uuid);
  cleaner.name = stringForKey(dictionary, Key::name);
  cleaner.author = stringForKey(dictionary, Key::author);
  cleaner.userDescription = stringForKey(dictionary, Key::description);
  cleaner.userVersion = stringForKey(dictionary, Key::userVersion);
  cleaner.revision = integerForKey(dictionary, Key::revision);

  if (version == oldestDictionaryVersion) {
    const auto definitions = dictionary.find(Key::subroutineDefinitions);
    if (definitions != dictionary.end() && definitions->second.isDictionary()) {
      for (const auto& [name, actions] : *definitions->second.dictionary()) {
        // Wraps each name and action list in the shape the version-3 reader expects. It holds no
        // uuid, so each of these subroutines gets a fresh one.
        cleaner.subList.push_back(QV6Subroutine::makeWithDictionary(
            Value::Dictionary{{String(Key::name), name}, {String(Key::actions), actions}}));
      }
    }
    // The model now has the version-3 layout, so dictionary() must write that number and not 2, or
    // a later reading would look for "subroutine_defn".
    cleaner.formatVersion = currentFormatVersion;
    return cleaner;
  }
  const auto main = dictionary.find(Key::subMain);
  cleaner.mainSubroutine = QV6Subroutine::makeWithDictionary(
      main != dictionary.end() && main->second.isDictionary() ? *main->second.dictionary() : Value::Dictionary());
  const auto list = dictionary.find(Key::subList);
  if (list != dictionary.end() && list->second.isArray()) {
    for (const Value& entry : *list->second.array()) {
      if (entry.isDictionary()) cleaner.subList.push_back(QV6Subroutine::makeWithDictionary(*entry.dictionary()));
    }
  }
  return cleaner;
}

Value::Dictionary QV6Cleaner::dictionary() const {
  Value::Array routines;
  routines.reserve(subList.size());
  for (const QV6Subroutine& subroutine : subList) routines.emplace_back(subroutine.dictionary());
  return Value::Dictionary{
      {String(Key::version), formatVersion},
      {String(Key::minRequired), String(u"6.0")},
      {String(Key::uuid), uuid},
      {String(Key::name), name},
      {String(Key::author), author},
      {String(Key::description), userDescription},
      {String(Key::userVersion), userVersion},
      {String(Key::revision), revision},
      {String(Key::subMain), mainSubroutine.dictionary()},
      {String(Key::subList), std::move(routines)},
  };
}

// Copies the descriptive fields and rebuilds the subroutines in the same order with the same
// uuids; userVersion is not passed on.
QV7Cleaner QV6Cleaner::quorvane7Cleaner() const {
  QV7Cleaner cleaner;
  cleaner.uuid = uuid;
  cleaner.name = name;
  cleaner.author = author;
  cleaner.userDescription = userDescription;
  cleaner.revision = revision;
  cleaner.formatVersion = QV7Cleaner::currentFormatVersion;
  cleaner.mainSubroutine = convertedSubroutine(mainSubroutine);
  // Filled directly: a cleaner being built has no observers to tell.
  for (const QV6Subroutine& subroutine : subList) cleaner.subList.push_back(convertedSubroutine(subroutine));
  return cleaner;
}

}  // namespace qv
