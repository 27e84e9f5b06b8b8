#include "import/V5Upgrader.h"

#include <map>

#include "helpers/KQDictionaryUtilities.h"
#include "platform/Uuid.h"

namespace qv {

namespace {

inline constexpr StringView findReplace = u"quorvane.findreplace";

const std::map<String, String, std::less<>>& identifierTable() {
  static const std::map<String, String, std::less<>> table{
      {u"com.ostrevan.quorvane.automator.applycleaner", u"quorvane.applycleaner"},
      {u"com.ostrevan.quorvane.automator.findreplace", String(findReplace)},
      {u"com.ostrevan.quorvane.automator.findreplace.repeating", u"quorvane.findreplace.repeating"},
      {u"com.ostrevan.quorvane.automator.wraptext", u"quorvane.wraptext"},
      {u"com.ostrevan.quorvane.automator.quotetext", u"quorvane.quotetext"},
      {u"com.ostrevan.quorvane.automator.inserttext", u"quorvane.inserttext"},
      {u"com.ostrevan.quorvane.automator.tagtext", u"quorvane.tagtext"},
      {u"com.ostrevan.quorvane.automator.sortlines", u"quorvane.sortlines"},
      {u"com.ostrevan.quorvane.automator.prefix.add", u"quorvane.prefix.add"},
      {u"com.ostrevan.quorvane.automator.prefix.remove", u"quorvane.prefix.remove"},
      {u"com.ostrevan.quorvane.automator.suffix.add", u"quorvane.suffix.add"},
      {u"com.ostrevan.quorvane.automator.suffix.remove", u"quorvane.suffix.remove"},
      {u"com.ostrevan.quorvane.automator.extracttext", u"quorvane.extracttext"},
      {u"com.ostrevan.quorvane.automator.applytofoundtext", u"quorvane.findtext.applycleaner"},
      {u"com.ostrevan.quorvane.automator.stylefoundtext", u"quorvane.findtext.applystyle"},
      {u"com.ostrevan.quorvane.automator.findstyle", u"quorvane.findstyle"},
      {u"com.ostrevan.quorvane.automator.settextstyle", u"quorvane.style.text"},
      {u"com.ostrevan.quorvane.automator.tagstyledtext", u"quorvane.tag.styledtext"},
      {u"com.ostrevan.quorvane.automator.runworkflow", u"quorvane.runworkflow"},
  };
  return table;
}

// The value under `key`, or `fallback` when there is none.
Value valueOr(const Value::Dictionary& dictionary, StringView key, Value fallback) {
  const auto found = dictionary.find(key);
  return found != dictionary.end() ? found->second : fallback;
}

}  // namespace

Value::Dictionary V5Upgrader::convertV5toV6Format(const Value::Dictionary& cleaner) const {
  const auto actions = cleaner.find(u"actions");
  return Value::Dictionary{
      {u"minRequired", u"6.0"},
      {u"version", int64_t{3}},
      {u"name", valueOr(cleaner, u"name", u"Untitled")},
      {u"description", valueOr(cleaner, u"description", u"")},
      {u"author", valueOr(cleaner, u"author", u"")},
      {u"uuid", platform::makeUuid()},
      {u"revision", valueOr(cleaner, u"revision", int64_t{1})},
      {u"subMain",
       Value::Dictionary{{u"name", u"main"},
                         {u"actions", convertQuorvane5Actions(actions != cleaner.end() && actions->second.isArray()
                                                                  ? *actions->second.array()
                                                                  : Value::Array())}}},
      {u"subList", Value::Array()},
  };
}

Value::Array V5Upgrader::convertQuorvane5Actions(const Value::Array& actions) const {
  Value::Array converted;
  for (const Value& action : actions) {
    if (!action.isDictionary()) continue;
    Value::Dictionary atom = *action.dictionary();
    bool mappedToFindReplace = false;
    if (const auto identifier = atom.find(u"identifier"); identifier != atom.end() && identifier->second.isString()) {
      const auto mapped = identifierTable().find(*identifier->second.string());
      if (mapped != identifierTable().end()) {
        identifier->second = mapped->second;
        mappedToFindReplace = mapped->second == findReplace;
      }
    }
    const auto stored = atom.find(u"parameters");
    Value::Dictionary parameters =
        stored != atom.end() && stored->second.isDictionary() ? *stored->second.dictionary() : Value::Dictionary();
    atom[u"enabled"] = boolForKey(parameters, u"enabled", true);
    parameters.erase(u"enabled");
    atom[u"collapsed"] = false;
    atom[u"showNote"] = false;
    atom[u"userNote"] = u"";
    if (mappedToFindReplace) parameters[u"granularity"] = int64_t{0};
    atom[u"parameters"] = std::move(parameters);
    converted.emplace_back(std::move(atom));
  }
  return converted;
}

}  // namespace qv
