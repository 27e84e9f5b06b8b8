// Format-8 cleaner and action dictionaries built in code, for the reader and converter tests.
#pragma once

#include <initializer_list>
#include <utility>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv::test {

inline Value::Dictionary dict(std::initializer_list<std::pair<const String, Value>> entries) {
  return Value::Dictionary(entries);
}

// A format-8 action dictionary.
inline Value action(StringView identifier, Value::Dictionary parameters = {}, Value::Array contained = {}) {
  Value::Dictionary form{{u"identifier", Value(identifier)}, {u"parameters", Value(std::move(parameters))}};
  if (!contained.empty()) form.emplace(u"contained-actionlist", Value(std::move(contained)));
  return Value(std::move(form));
}

// A format-8 cleaner whose flat action list is `actions` inside "cleaner.actions".
inline Value::Dictionary cleaner8(Value::Array actions, Value::Dictionary extra = {}) {
  Value::Array list{action(u"cleaner.actions")};
  for (Value& item : actions) list.push_back(std::move(item));
  list.push_back(action(u"endlist"));
  Value::Dictionary form{{u"version", Value(5)},     {u"uuid", Value(u"U-8")},
                         {u"name", Value(u"Old")},   {u"revision", Value(3)},
                         {u"core-actionlist", Value(std::move(list))}};
  for (auto& [key, value] : extra) form.insert_or_assign(key, std::move(value));
  return form;
}

inline Value::Dictionary batchList(std::initializer_list<std::pair<StringView, StringView>> rows) {
  Value::Array list;
  for (const auto& [a, b] : rows) list.push_back(Value(dict({{u"A", Value(a)}, {u"B", Value(b)}})));
  return dict({{u"list", Value(std::move(list))}, {u"list-name", Value(u"Stored name")}});
}

}  // namespace qv::test
