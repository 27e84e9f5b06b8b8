// Reads of the objects that the import's model classes leave in a keyed archive (KeyedArchive's
// ArchivedObject tree): instances by class, the items of a list object, text fields with a
// fallback, and parameter values as plain property-list values.
//
// Every function takes whatever the archive held: an object of the wrong kind or class reads as
// absent, never as a failure. Cost: linear in the objects visited.
#pragma once

#include <optional>
#include <vector>

#include "platform/KeyedArchive.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

// The key under which every list class of the older formats archives its items.
inline constexpr StringView ArchivedListItemsKey = u"kqArrayItems";

// `object` when it is an instance of `className`; nullptr otherwise (also for nil).
const platform::ArchivedObject* instanceOf(const platform::ArchivedObject* object, StringView className);

// The instances of `className` among the items of a list object, in order; other items are passed over.
std::vector<const platform::ArchivedObject*> itemsOf(const platform::ArchivedObject& list, StringView className);

// The text field `key`, or `fallback` when it is absent or not text.
String textField(const platform::ArchivedObject& object, StringView key, String fallback);

// The property-list form of an archived value: plain values, arrays and dictionaries of them.
// None for an instance; an instance or nil inside an array or dictionary is left out.
std::optional<Value> plainValue(const platform::ArchivedObject& object);

}  // namespace qv
