#include "import/QV7Cleaner.h"

#include <string>

#include "helpers/KQDictionaryUtilities.h"
#include "import/QV7Identifier.h"
#include "import/QV7ParamKey.h"
#include "library/QV9Cleaner.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

namespace Key {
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

}  // namespace

void logUnknownFileVersion(int64_t version, const Value::Dictionary& dictionary, StringView minRequiredKey) {
  platform::Log::system("Encountered a dictionary with file version (" + std::to_string(version) + ") is unknown");
  const auto required = dictionary.find(minRequiredKey);
  platform::Log::system("Marked as requiring: " +
                        (required != dictionary.end() ? toUtf8(required->second.stringValue()) : "(null)"));
}

QV7ActionAtom QV7ActionAtom::makeWithDictionary(const Value::Dictionary& dictionary) {
  QV7ActionAtom atom;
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
      atom.parameters = value.isDictionary() ? *value.dictionary() : Value::Dictionary();
    }
  }
  return atom;
}

Value::Dictionary QV7ActionAtom::dictionary(const TokenNameLookup* names) const {
  Value::Dictionary written = parameters;
  if (names && (identifier == QV7Identifier::applyCleaner || identifier == QV7Identifier::applyCleanerStatic)) {
    const auto token = parameters.find(QV7ParamKey::cleanerName.rawValue);
    const String text = token != parameters.end() ? token->second.stringValue() : String();
    written[String(QV7ParamKey::cleanerNameHint)] = names->nameFor(text);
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

QV7Subroutine::QV7Subroutine() : QV7Subroutine(localizedUntitled()) {}

QV7Subroutine::QV7Subroutine(String name) : uuid(platform::makeUuid()), name(std::move(name)) {}

QV7Subroutine QV7Subroutine::makeWithDictionary(const Value::Dictionary& dictionary) {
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

QV7Cleaner::QV7Cleaner() : uuid(platform::makeUuid()), name(localizedUntitled()), author(userFullName()) {}

QV7Cleaner QV7Cleaner::makeWithDictionary(const Value::Dictionary& dictionary) {
  QV7Cleaner cleaner;
  const auto version = dictionary.find(Key::version);
  const int64_t formatVersion = version != dictionary.end() ? version->second.integerValue() : 0;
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
  routines.reserve(subList.size() + 1);
  routines.emplace_back(mainSubroutine.dictionary(names));
  for (const QV7Subroutine& subroutine : subList) routines.emplace_back(subroutine.dictionary(names));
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

}  // namespace qv
