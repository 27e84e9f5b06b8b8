// Reading one keyed section of the library file ("cleaners" or "groups": key to stored form) into
// a container's items.
//
// `loadEntries` replaces `items` only when every value of `entries` is a dictionary; otherwise the
// items stay as they were. Each value is read with `read` (a stored form to a pointer, null when
// the reader refuses it) and kept under the key it had in the file; refused values are skipped.
// It answers whether every entry was loaded (no section at all counts as everything).
// Cost: one read per entry and a map insertion.
#pragma once

#include "platform/Value.h"

namespace qv {

template <typename Items, typename Read>
bool loadEntries(const Value::Dictionary* entries, Items& items, Read read) {
  if (!entries) return true;
  for (const auto& [key, form] : *entries) {
    if (!form.isDictionary()) return false;
  }
  items.clear();
  bool complete = true;
  for (const auto& [key, form] : *entries) {
    if (auto item = read(form)) {
      items.emplace_hint(items.end(), key, std::move(item));
    } else {
      complete = false;
    }
  }
  return complete;
}

}  // namespace qv
