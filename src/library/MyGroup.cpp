/*
 * Turns a group into its stored dictionary and back. Writing puts every entry's token in `list`
 * and, when asked, a fuller form in `richlist`, both in item order. Reading checks name and uuid
 * first, then fills the items from one of the two lists, never a mix.
 */
#include "library/MyGroup.h"

#include "library/GroupItem.h"

namespace qv {

Value::Dictionary MyGroup::groupExportDictionary(bool rich) const {
  Value::Array list;
  list.reserve(items_.size());
  for (const auto& item : items_) list.emplace_back(listToken(item));
  Value::Dictionary form{
      {u"datatype", Value(u"group")},
      {u"name", Value(name_)},
      {u"uuid", Value(uuid_)},
      {u"list", Value(std::move(list))},
  };
  if (rich) {
    Value::Array richList;
    richList.reserve(items_.size());
    for (const auto& item : items_) richList.emplace_back(richEntry(item));
    form.emplace(u"richlist", Value(std::move(richList)));
  }
  return form;
}

MyGroupPtr groupFromDictionary(const Value* dictionary) {
  if (!dictionary) return nullptr;
  const Value* name = dictionary->find(u"name");
  const Value* uuid = dictionary->find(u"uuid");
  if (!name || !name->isString() || !uuid || !uuid->isString()) return nullptr;
  auto group = std::make_shared<MyGroup>(*name->string(), *uuid->string());
  auto& items = group->mutableItems();
  if (const Value* richList = dictionary->find(u"richlist"); richList && richList->isArray()) {
    for (const auto& entry : *richList->array()) {
      const auto* fields = entry.dictionary();
      if (!fields) continue;
      bool allStrings = true;
      // One value that is not a string drops the whole entry, while an empty dictionary passes.
      for (const auto& [key, value] : *fields) allStrings = allStrings && value.isString();
      if (allStrings) items.push_back(itemFromRichEntry(*fields));
    }
  }
  // Three rich entries with one refused give two items and `list` stays unread; only when no rich
  // entry was taken do the tokens count.
  if (const Value* list = dictionary->find(u"list"); items.empty() && list && list->isArray()) {
    for (const auto& entry : *list->array()) {
      if (const String* token = entry.string()) items.push_back(itemFromListToken(*token));
    }
  }
  return group;
}

}  // namespace qv
