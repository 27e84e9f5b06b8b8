// Splitting a range into consecutive rows of `rowLength` elements; the last row is shorter when the
// length does not divide the element count. A base of c elements has ceil(c / rowLength) rows, none
// when it is empty.
//
//  - splitIntoRows(range, rowLength): all rows at once, each a RowRange [begin, end) of `range` (a
//    forward range, which must outlive them). An input-only range is first copied, and the rows are
//    spans of that copy, which the result keeps alive.
//  - LazySplitCollection (lazySplitIntoRows): holds its base by value and computes rows on demand from
//    positions. A position (Index) is a row's [start, end) in the base; the end position has
//    start == end == the base's end. Positions compare equal when both bounds do, and are ordered by
//    `start` alone, so two positions with one start and different ends are neither less nor equal.
//    The collection is forward, and bidirectional when its base is.
//
// Costs: stepping a row costs one base offset of rowLength elements (constant on random-access bases);
// stepping back from the end counts the base once; count() and distance() walk row by row.
// Positions belong to the collection object that made them (a copy recomputes its own).
//
// REQUIRES: rowLength >= 1 (anything else aborts: it is a caller's fault, never outside input).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <utility>
#include <vector>

namespace qv {

// One row: the elements [begin, end) of the range that was split.
template <typename Iterator>
struct RowRange {
  Iterator first;
  Iterator last;

  Iterator begin() const { return first; }
  Iterator end() const { return last; }
  bool empty() const { return first == last; }
};

namespace detail {
inline void requireRowLength(int64_t rowLength) {
  if (rowLength < 1) std::abort();
}
}  // namespace detail

template <std::ranges::forward_range R>
std::vector<RowRange<std::ranges::iterator_t<R>>> splitIntoRows(R& range, int64_t rowLength) {
  detail::requireRowLength(rowLength);
  std::vector<RowRange<std::ranges::iterator_t<R>>> rows;
  if constexpr (std::ranges::sized_range<R>) {
    rows.reserve(static_cast<size_t>(std::ranges::size(range)) / static_cast<size_t>(rowLength) + 1);
  }
  auto position = std::ranges::begin(range);
  const auto end = std::ranges::end(range);
  while (position != end) {
    auto rowEnd = std::ranges::next(position, rowLength, end);
    rows.push_back({position, rowEnd});
    position = rowEnd;
  }
  return rows;
}

// The rows of an input-only range: spans of one shared copy of its elements.
template <typename T>
struct RowsOfCopy {
  std::shared_ptr<const std::vector<T>> elements;
  std::vector<std::span<const T>> rows;
};

template <std::ranges::input_range R>
  requires(!std::ranges::forward_range<R>)
RowsOfCopy<std::ranges::range_value_t<R>> splitIntoRows(R&& range, int64_t rowLength) {
  using T = std::ranges::range_value_t<R>;
  detail::requireRowLength(rowLength);
  std::vector<T> copy;
  for (auto&& element : range) copy.push_back(std::forward<decltype(element)>(element));
  auto elements = std::make_shared<const std::vector<T>>(std::move(copy));
  RowsOfCopy<T> result{elements, {}};
  for (const auto& row : splitIntoRows(*elements, rowLength)) result.rows.emplace_back(row.begin(), row.end());
  return result;
}

template <std::ranges::forward_range Base>
class LazySplitCollection {
 public:
  using BaseIterator = std::ranges::iterator_t<const Base>;
  using Row = RowRange<BaseIterator>;

  struct Index {
    BaseIterator start{};
    BaseIterator end{};

    friend bool operator==(const Index& a, const Index& b) { return a.start == b.start && a.end == b.end; }
    friend bool operator<(const Index& a, const Index& b)
      requires std::totally_ordered<BaseIterator>
    {
      return a.start < b.start;
    }
    friend bool operator<=(const Index& a, const Index& b)
      requires std::totally_ordered<BaseIterator>
    {
      return !(b < a);
    }
    friend bool operator>(const Index& a, const Index& b)
      requires std::totally_ordered<BaseIterator>
    {
      return b < a;
    }
    friend bool operator>=(const Index& a, const Index& b)
      requires std::totally_ordered<BaseIterator>
    {
      return !(a < b);
    }
  };

  class iterator {
   public:
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    using iterator_concept =
        std::conditional_t<std::ranges::bidirectional_range<const Base>, std::bidirectional_iterator_tag,
                           std::forward_iterator_tag>;

    iterator() = default;
    iterator(const LazySplitCollection* collection, Index index) : collection_(collection), index_(index) {}

    Row operator*() const { return (*collection_)[index_]; }
    const Index& index() const { return index_; }
    iterator& operator++() {
      collection_->formIndexAfter(index_);
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    iterator& operator--()
      requires std::ranges::bidirectional_range<const Base>
    {
      collection_->formIndexBefore(index_);
      return *this;
    }
    iterator operator--(int)
      requires std::ranges::bidirectional_range<const Base>
    {
      iterator before = *this;
      --*this;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }

   private:
    const LazySplitCollection* collection_ = nullptr;
    Index index_;
  };

  LazySplitCollection(Base base, int64_t rowLength) : base_(std::move(base)), rowLength_(rowLength) {
    detail::requireRowLength(rowLength);
    startIndex_ = firstRow();
  }
  LazySplitCollection(const LazySplitCollection& other)
      : base_(other.base_), rowLength_(other.rowLength_), startIndex_(firstRow()) {}
  LazySplitCollection(LazySplitCollection&& other)
      : base_(std::move(other.base_)), rowLength_(other.rowLength_), startIndex_(firstRow()) {}
  LazySplitCollection& operator=(const LazySplitCollection& other) {
    if (this != &other) {
      base_ = other.base_;
      rowLength_ = other.rowLength_;
      startIndex_ = firstRow();
    }
    return *this;
  }
  LazySplitCollection& operator=(LazySplitCollection&& other) {
    if (this != &other) {
      base_ = std::move(other.base_);
      rowLength_ = other.rowLength_;
      startIndex_ = firstRow();
    }
    return *this;
  }

  const Base& base() const { return base_; }
  int64_t rowLength() const { return rowLength_; }

  Index startIndex() const { return startIndex_; }
  Index endIndex() const { return {baseEnd(), baseEnd()}; }

  // REQUIRES: the index's start is not after its end.
  Row operator[](const Index& index) const { return Row{index.start, index.end}; }

  Index indexAfter(Index index) const {
    formIndexAfter(index);
    return index;
  }
  void formIndexAfter(Index& index) const {
    index.start = index.end;
    index.end = std::ranges::next(index.start, rowLength_, baseEnd());
  }

  // The row before `index`; from the first row, the start position.
  Index indexBefore(Index index) const
    requires std::ranges::bidirectional_range<const Base>
  {
    return stepBack(index).value_or(startIndex_);
  }
  // As indexBefore, but from the first row it leaves start == end == the base's start.
  void formIndexBefore(Index& index) const
    requires std::ranges::bidirectional_range<const Base>
  {
    const BaseIterator begin = std::ranges::begin(base_);
    index = stepBack(index).value_or(Index{begin, begin});
  }

  // `n` rows on (back for negative n, bidirectional bases only), without a limit.
  Index index(Index index, int64_t n) const {
    for (; n > 0; --n) formIndexAfter(index);
    if constexpr (std::ranges::bidirectional_range<const Base>) {
      for (; n < 0; ++n) formIndexBefore(index);
    }
    return index;
  }

  // The number of rows from `from` to `to`, counted row by row. REQUIRES: `to` is reachable from
  // `from` (forward, or backward on a bidirectional base).
  int64_t distance(Index from, const Index& to) const {
    int64_t rows = 0;
    for (Index at = from; at != to; formIndexAfter(at), ++rows) {
      if (at == endIndex()) return -distance(to, from);  // `to` lies before `from`
    }
    return rows;
  }
  int64_t count() const { return distance(startIndex_, endIndex()); }
  bool empty() const { return startIndex_ == endIndex(); }

  iterator begin() const { return iterator(this, startIndex_); }
  iterator end() const { return iterator(this, endIndex()); }

 private:
  BaseIterator baseEnd() const { return std::ranges::end(base_); }

  Index firstRow() const {
    const BaseIterator begin = std::ranges::begin(base_);
    return {begin, std::ranges::next(begin, rowLength_, baseEnd())};
  }

  // The row before `index`, or nothing when it is the first row.
  std::optional<Index> stepBack(const Index& index) const {
    const BaseIterator begin = std::ranges::begin(base_);
    int64_t back = rowLength_;
    BaseIterator end = index.start;
    if (index == endIndex()) {
      const int64_t remainder = static_cast<int64_t>(std::ranges::distance(base_)) % rowLength_;
      if (remainder != 0) back = remainder;
      end = baseEnd();
    }
    BaseIterator start = end;
    if (std::ranges::advance(start, -back, begin) != 0) return std::nullopt;
    return Index{start, end};
  }

  Base base_;
  int64_t rowLength_;
  Index startIndex_;
};

template <std::ranges::forward_range R>
LazySplitCollection<std::remove_cvref_t<R>> lazySplitIntoRows(R&& range, int64_t rowLength) {
  return LazySplitCollection<std::remove_cvref_t<R>>(std::forward<R>(range), rowLength);
}

}  // namespace qv
