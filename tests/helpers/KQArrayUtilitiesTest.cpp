/*
 * Exercises the stack, move, shuffle and transform helpers on small vectors whose results can be
 * worked out by hand. Random order is made predictable by installing a `FixedRandom` through
 * `ScopedServices`; a second shuffle outside that scope is checked only for keeping its elements.
 */
#include "helpers/KQArrayUtilities.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/ScopedServices.h"

namespace qv {
namespace {

using Letters = std::vector<char>;

// Replays a given list of numbers and starts again at its end. The list must not be empty, because
// the position is taken modulo its size.
class FixedRandom final : public RandomSource {
 public:
  explicit FixedRandom(std::vector<uint64_t> values) : values_(std::move(values)) {}
  uint64_t next() override { return values_[at_++ % values_.size()]; }

 private:
  std::vector<uint64_t> values_;
  size_t at_ = 0;
};

TEST(KQArrayUtilities, StackPushesPopsAndIgnoresNull) {
  std::vector<std::shared_ptr<int>> stack;
  kq_stackPush(stack, std::shared_ptr<int>());
  EXPECT_TRUE(kq_stackIsEmpty(stack));
  EXPECT_FALSE(kq_stackPop(stack));
  kq_stackPush(stack, std::make_shared<int>(1));
  kq_stackPush(stack, std::make_shared<int>(2));
  EXPECT_EQ(**kq_stackPeek(stack), 2);
  EXPECT_EQ(**kq_stackPop(stack), 2);
  EXPECT_EQ(stack.size(), 1u);
  kq_stackClear(stack);
  EXPECT_TRUE(kq_stackIsEmpty(stack));
}

TEST(KQArrayUtilities, MovesIndexesBeforeTheDestination) {
  struct Case {
    std::set<size_t> indexes;
    size_t destination;
    std::string expected;
  };
  // The destination is a position in the original order. Moving {0, 1} to 4 leaves C, D, E and
  // inserts "AB" before E, giving "CDABE". A destination inside the moved block, as with {1, 2}
  // and 2, changes nothing.
  const Case cases[] = {
      {{0, 1}, 4, "CDABE"}, {{3, 4}, 0, "DEABC"}, {{1, 2}, 2, "ABCDE"},
      {{0}, 5, "BCDEA"},    {{0, 9}, 99, "BCDEA"},  // past the end: ignored, or the end
      {{}, 2, "ABCDE"},
  };
  for (const auto& c : cases) {
    Letters letters{'A', 'B', 'C', 'D', 'E'};
    kq_moveObjectsFromIndexes(letters, c.indexes, c.destination);
    EXPECT_EQ(std::string(letters.begin(), letters.end()), c.expected) << c.destination;
  }
}

TEST(KQArrayUtilities, ShufflesWithTheInstalledSource) {
  {  // the installed source decides
    test::ScopedServices services;
    services->random = std::make_shared<FixedRandom>(std::vector<uint64_t>{1, 0, 5});
    Letters letters{'A', 'B', 'C', 'D'};
    kq_randomize(letters);  // i=0 swaps with 1, i=1 stays, i=2 swaps with 2 + 5 % 2 = 3
    EXPECT_EQ(std::string(letters.begin(), letters.end()), "BADC");
    Letters one{'A'};
    kq_randomize(one);
    EXPECT_EQ(one, Letters{'A'});
  }

  // The values 0 to 63 are distinct and already ascending, so sorting the shuffled copy must
  // restore them exactly if none was lost or doubled.
  Letters many(64);
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<char>(i);
  Letters shuffled = many;
  kq_randomize(shuffled);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, many);  // a permutation
}

TEST(KQArrayUtilities, TransformsFiltersAndKeys) {
  const std::vector<int> numbers{1, 2, 3, 4};
  EXPECT_EQ(objectsTransformedByBlock(numbers, [](int n, size_t i, bool&) { return n * 10 + int(i); }),
            (std::vector<int>{10, 21, 32, 43}));
  // Setting `stop` ends the walk after the current element, whose result is still kept.
  EXPECT_EQ(objectsTransformedByBlock(numbers, [](int n, size_t, bool& stop) { stop = n == 2; return n; }),
            (std::vector<int>{1, 2}));
  EXPECT_EQ(objectsPassingTest(numbers, [](int n) { return n % 2 == 0; }), (std::vector<int>{2, 4}));
  auto byParity = dictionaryOfObjectsWithKeyBlock(numbers, [](int n, size_t, bool&) { return n % 2; });
  // When two elements share a key the later one wins: 3 replaces 1 and 4 replaces 2.
  EXPECT_EQ(byParity, (std::map<int, int>{{0, 4}, {1, 3}}));
}

}  // namespace
}  // namespace qv
