// The order in which the library sorts names of cleaners, groups and group items: code points of
// the canonically composed (NFC) texts, case-sensitive and not localised, so "B" sorts before "a"
// and a decomposed "é" equals a composed one.
//
// `compareNames` composes both names on every call; `sortedByName` composes each name once, so a
// list of n names costs n compositions and n log n plain comparisons.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/String.h"

namespace qv {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compareNames(StringView a, StringView b);
inline bool nameLess(StringView a, StringView b) { return compareNames(a, b) < 0; }

// The composed form of a name, and the comparison of two such forms (code-point order).
String nameKey(StringView name);
int compareNameKeys(StringView a, StringView b);

// The order of the library window's lists: that of `compareNameKeys`, except that runs of the
// digits 0-9 compare by their numbers, as people read them ("Group 2" before "Group 10"); runs of
// one number compare as text ("01" before "1").
int compareNameKeysReadingNumbers(StringView a, StringView b);

// The values of `items` (a map whose values point to objects with `name()`), sorted by name;
// values with equal names keep the map's order.
template <typename Map>
std::vector<typename Map::mapped_type> sortedByName(const Map& items) {
  std::vector<typename Map::mapped_type> values;
  std::vector<String> keys;
  values.reserve(items.size());
  keys.reserve(items.size());
  for (const auto& entry : items) {
    values.push_back(entry.second);
    keys.push_back(nameKey(entry.second->name()));
  }
  std::vector<size_t> order(values.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return compareNameKeys(keys[a], keys[b]) < 0; });
  std::vector<typename Map::mapped_type> sorted;
  sorted.reserve(values.size());
  for (size_t index : order) sorted.push_back(std::move(values[index]));
  return sorted;
}

}  // namespace qv
