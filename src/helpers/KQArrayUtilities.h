// Small algorithms on arrays: a stack, a shuffle, moving a set of elements, and mapping helpers.
// All work on std::vector in place or build new vectors; none keeps state.
//
// Out-of-bounds indexes never abort: kq_moveObjectsFromIndexes ignores indexes past the end and
// takes a destination past the end as the end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

#include "platform/RandomSource.h"

namespace qv {

// Appends `item`; a null pointer-like item is ignored.
template <typename T>
void kq_stackPush(std::vector<T>& stack, T item) {
  if constexpr (std::is_constructible_v<bool, const T&> && requires { item == nullptr; }) {
    if (item == nullptr) return;
  }
  stack.push_back(std::move(item));
}

template <typename T>
std::optional<T> kq_stackPop(std::vector<T>& stack) {
  if (stack.empty()) return std::nullopt;
  T last = std::move(stack.back());
  stack.pop_back();
  return last;
}

template <typename T>
std::optional<T> kq_stackPeek(const std::vector<T>& stack) {
  if (stack.empty()) return std::nullopt;
  return stack.back();
}

template <typename T>
bool kq_stackIsEmpty(const std::vector<T>& stack) { return stack.empty(); }

template <typename T>
void kq_stackClear(std::vector<T>& stack) { stack.clear(); }

// For each position i from 0 to n - 2, exchanges the element at i with the one at i + r mod (n - i).
template <typename T>
void kq_randomize(std::vector<T>& items, RandomSource& source = RandomSource::shared()) {
  if (items.size() < 2) return;
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    size_t other = i + static_cast<size_t>(source.next() % (items.size() - i));
    std::swap(items[i], items[other]);
  }
}

// Moves the elements at `indexes`, keeping their order, to just before the element that stood at
// `destination` (to the end when it equals the count).
template <typename T>
void kq_moveObjectsFromIndexes(std::vector<T>& items, const std::set<size_t>& indexes, size_t destination) {
  destination = std::min(destination, items.size());
  std::vector<T> moved;
  std::vector<T> kept;
  size_t before = 0;  // kept elements that stand before the destination
  for (size_t i = 0; i < items.size(); ++i) {
    if (indexes.count(i)) {
      moved.push_back(std::move(items[i]));
    } else {
      if (i < destination) ++before;
      kept.push_back(std::move(items[i]));
    }
  }
  kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(before), std::make_move_iterator(moved.begin()),
              std::make_move_iterator(moved.end()));
  items = std::move(kept);
}

// The block's result for each element in order; the block may set `stop` to end early.
template <typename T, typename Block>
auto objectsTransformedByBlock(const std::vector<T>& items, Block block) {
  using Result = std::invoke_result_t<Block, const T&, size_t, bool&>;
  std::vector<Result> results;
  results.reserve(items.size());
  bool stop = false;
  for (size_t i = 0; i < items.size() && !stop; ++i) results.push_back(block(items[i], i, stop));
  return results;
}

template <typename T, typename Test>
std::vector<T> objectsPassingTest(const std::vector<T>& items, Test test) {
  std::vector<T> passed;
  std::copy_if(items.begin(), items.end(), std::back_inserter(passed), test);
  return passed;
}

// Maps each element's key to the element; a later element with an equal key wins.
template <typename T, typename KeyBlock>
auto dictionaryOfObjectsWithKeyBlock(const std::vector<T>& items, KeyBlock keyBlock) {
  auto keys = objectsTransformedByBlock(items, keyBlock);
  std::map<typename decltype(keys)::value_type, T> dictionary;
  for (size_t i = 0; i < keys.size(); ++i) dictionary.insert_or_assign(keys[i], items[i]);
  return dictionary;
}

}  // namespace qv
