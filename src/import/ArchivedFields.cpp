/*
 * Turns loosely typed archive nodes into what the importer can use, testing kind and class before
 * each use. The list reader filters through instanceOf, while plainValue calls itself for nested
 * arrays and dictionaries.
 */
#include "import/ArchivedFields.h"

namespace qv {

using platform::ArchivedObject;

const ArchivedObject* instanceOf(const ArchivedObject* object, StringView className) {
  return object != nullptr && object->kind() == ArchivedObject::Kind::Instance && object->className() == className
             ? object
             : nullptr;
}

// The pointers returned do not own their objects, so the archive tree must outlive them.
std::vector<const ArchivedObject*> itemsOf(const ArchivedObject& list, StringView className) {
  std::vector<const ArchivedObject*> items;
  const ArchivedObject* array = list.field(ArchivedListItemsKey);
  // Covers both a missing field and one that is not an array.
  if (array == nullptr || array->array() == nullptr) return items;
  for (const ArchivedObject::Pointer& item : *array->array()) {
    if (const ArchivedObject* instance = instanceOf(item.get(), className)) items.push_back(instance);
  }
  return items;
}

String textField(const ArchivedObject& object, StringView key, String fallback) {
  const String* text = object.stringField(key);
  return text != nullptr ? *text : std::move(fallback);
}

std::optional<Value> plainValue(const ArchivedObject& object) {
  switch (object.kind()) {
    case ArchivedObject::Kind::Value: return *object.value();
    case ArchivedObject::Kind::Array: {
      Value::Array items;
      for (const ArchivedObject::Pointer& item : *object.array()) {
        if (item == nullptr) continue;
        // A left-out item leaves no gap, so later items move up: 1, an instance, 2 becomes 1, 2.
        if (std::optional<Value> value = plainValue(*item)) items.push_back(std::move(*value));
      }
      return Value(std::move(items));
    }
    case ArchivedObject::Kind::Dictionary: {
      Value::Dictionary entries;
      for (const auto& [key, item] : *object.dictionary()) {
        if (item == nullptr) continue;
        if (std::optional<Value> value = plainValue(*item)) entries.emplace(key, std::move(*value));
      }
      return Value(std::move(entries));
    }
    case ArchivedObject::Kind::Instance: break;
  }
  return std::nullopt;
}

}  // namespace qv
