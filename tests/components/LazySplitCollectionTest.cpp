/*
 * Checks two ways of cutting a sequence into rows of fixed length: LazySplitCollection, which
 * finds each row as it is stepped to, and splitIntoRows, which builds all rows at once. A lazy
 * position is a pair of iterators into the collection's own base, so most tests turn positions
 * into offsets before comparing them. The last row may be shorter, which matters chiefly when
 * stepping back from the end.
 */
#include "components/LazySplitCollection.h"

#include <gtest/gtest.h>

#include <forward_list>
#include <numeric>
#include <utility>
#include <vector>

namespace qv {
namespace {

// Each element equals its own offset, so row contents can be checked against positions directly.
std::vector<int> elements(int count) {
  std::vector<int> values(static_cast<size_t>(count));
  std::iota(values.begin(), values.end(), 0);
  return values;
}

using Split = LazySplitCollection<std::vector<int>>;

// A position as element offsets [start, end) of the collection's base.
std::pair<long, long> offsets(const Split& rows, const Split::Index& index) {
  // Subtracts the begin of this collection's own base; iterators into another vector could not be
  // compared with it.
  return {index.start - rows.base().begin(), index.end - rows.base().begin()};
}

std::vector<std::pair<long, long>> rowOffsets(const Split& rows) {
  std::vector<std::pair<long, long>> result;
  for (auto it = rows.begin(); it != rows.end(); ++it) result.push_back(offsets(rows, it.index()));
  return result;
}

using Offsets = std::vector<std::pair<long, long>>;

TEST(LazySplitCollection, SplitsIntoRowsWithAShorterLastRow) {
  struct Case {
    int elements;
    int64_t rowLength;
    Offsets rows;
    // The row found by stepping back from the end. Its length has to come from the remainder: 10
    // by 3 leaves 1, giving {9, 10}, while 9 by 3 leaves 0, giving the full row {6, 9}.
    std::pair<long, long> beforeEnd;
  };
  const Case cases[] = {
      {10, 3, {{0, 3}, {3, 6}, {6, 9}, {9, 10}}, {9, 10}},
      {9, 3, {{0, 3}, {3, 6}, {6, 9}}, {6, 9}},  // a remainder of 0 is a full row
      {2, 3, {{0, 2}}, {0, 2}},
      {3, 1, {{0, 1}, {1, 2}, {2, 3}}, {2, 3}},
  };
  for (const Case& c : cases) {
    const Split rows(elements(c.elements), c.rowLength);
    EXPECT_EQ(rowOffsets(rows), c.rows) << c.elements << " by " << c.rowLength;
    EXPECT_EQ(rows.count(), static_cast<int64_t>(c.rows.size()));
    EXPECT_EQ(offsets(rows, rows.indexBefore(rows.endIndex())), c.beforeEnd);
  }
}

TEST(LazySplitCollection, StepsBetweenRows) {
  const Split rows(elements(10), 3);
  const Split::Index third = rows.index(rows.startIndex(), 2);
  EXPECT_EQ(offsets(rows, third), std::make_pair(6L, 9L));
  EXPECT_EQ(offsets(rows, rows.indexAfter(third)), std::make_pair(9L, 10L));
  EXPECT_EQ(rows.indexAfter(rows.indexAfter(third)), rows.endIndex());
  // Stepping past the end stays at the end.
  EXPECT_EQ(rows.indexAfter(rows.endIndex()), rows.endIndex());
  EXPECT_EQ(offsets(rows, rows.indexBefore(third)), std::make_pair(3L, 6L));
  // Ten elements in threes make four rows, so four steps back from the end reach the first.
  EXPECT_EQ(rows.index(rows.endIndex(), -4), rows.startIndex());
  EXPECT_EQ(rows.distance(rows.startIndex(), rows.endIndex()), 4);
  EXPECT_EQ(rows.distance(rows.endIndex(), rows.startIndex()), -4);
  const auto row = rows[third];
  EXPECT_EQ(std::vector<int>(row.begin(), row.end()), (std::vector<int>{6, 7, 8}));
}

TEST(LazySplitCollection, BeforeTheFirstRow) {
  const Split rows(elements(5), 2);
  EXPECT_EQ(rows.indexBefore(rows.startIndex()), rows.startIndex());
  Split::Index index = rows.startIndex();
  rows.formIndexBefore(index);
  // Unlike indexBefore, which stays on the first row, the in-place form moves to an empty position
  // at offset 0.
  EXPECT_EQ(offsets(rows, index), std::make_pair(0L, 0L));
}

TEST(LazySplitCollection, AnEmptyBaseHasNoRows) {
  const Split rows(std::vector<int>{}, 3);
  EXPECT_EQ(rows.startIndex(), rows.endIndex());
  EXPECT_EQ(rows.count(), 0);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(rows.indexBefore(rows.endIndex()), rows.endIndex());
}

TEST(LazySplitCollection, OrdersPositionsByStartAlone) {
  const Split rows(elements(10), 3);
  const Split::Index row{rows.base().begin() + 3, rows.base().begin() + 6};
  const Split::Index shorter{rows.base().begin() + 3, rows.base().begin() + 4};
  // Ordering looks at the start alone but equality compares both ends. Two positions with one
  // start are thus neither less nor equal, yet both <= and >= hold.
  EXPECT_FALSE(row < shorter);
  EXPECT_FALSE(shorter < row);
  EXPECT_FALSE(row == shorter);
  EXPECT_TRUE(row <= shorter && row >= shorter);
  EXPECT_TRUE(rows.startIndex() < row);
}

TEST(LazySplitCollection, ACopyHasPositionsOfItsOwn) {
  Split original(elements(4), 2);
  const Split copy = original;
  // Replaces the original's elements, so a copy whose positions still pointed into them would
  // break. The copy has to hold positions into its own base.
  original = Split(elements(1), 2);
  EXPECT_EQ(copy.count(), 2);
  EXPECT_EQ(rowOffsets(copy), (Offsets{{0, 2}, {2, 4}}));
}

TEST(LazySplitCollection, WorksOverAForwardOnlyBase) {
  // A forward_list has no size and cannot be walked backwards, so counting and stepping must
  // manage with forward moves alone.
  const auto rows = lazySplitIntoRows(std::forward_list<int>{1, 2, 3}, 2);
  EXPECT_EQ(rows.count(), 2);
  std::vector<std::vector<int>> seen;
  for (const auto& row : rows) seen.emplace_back(row.begin(), row.end());
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 2}, {3}}));
}

TEST(SplitIntoRows, SplitsEagerly) {
  std::vector<int> values{1, 2, 3, 4, 5, 6, 7};
  std::vector<std::vector<int>> seen;
  for (const auto& row : splitIntoRows(values, 2)) seen.emplace_back(row.begin(), row.end());
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5, 6}, {7}}));
  std::vector<int> none;
  EXPECT_TRUE(splitIntoRows(none, 2).empty());
}

// The numbers 1 to `last`, which can be walked once, like a stream.
class OnePass {
 public:
  explicit OnePass(int last) : last_(last) {}
  struct iterator {
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    // The position lives in the source, not in the iterator, so advancing one iterator moves all
    // of them and a saved copy cannot return to an earlier element.
    int operator*() const { return source->next_; }
    iterator& operator++() {
      ++source->next_;
      return *this;
    }
    // Returning void is enough for an input iterator but rules out a forward one.
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.source->next_ > it.source->last_; }
    OnePass* source;
  };
  iterator begin() { return {this}; }
  std::default_sentinel_t end() { return {}; }

  int last_;
  int next_ = 1;
};

TEST(SplitIntoRows, CopiesASinglePassSequenceFirst) {
  // Guards the premise: if OnePass became a forward range, the copying path would no longer be
  // tested.
  static_assert(std::ranges::input_range<OnePass> && !std::ranges::forward_range<OnePass>);
  const auto split = splitIntoRows(OnePass(5), 2);
  ASSERT_EQ(split.rows.size(), 3u);
  EXPECT_EQ(std::vector<int>(split.rows[2].begin(), split.rows[2].end()), std::vector<int>{5});
  // Rows point into the copied elements held by the result: row 1 starts at offset 2. They are
  // valid only as long as those elements live.
  EXPECT_EQ(split.rows[1].data(), split.elements->data() + 2);
}

TEST(SplitIntoRowsDeathTest, RefusesARowLengthBelowOne) {
  std::vector<int> values{1};
  // The empty pattern matches any output, so only the termination itself is checked.
  EXPECT_DEATH(splitIntoRows(values, 0), "");
  EXPECT_DEATH(Split(values, -1), "");
}

}  // namespace
}  // namespace qv
