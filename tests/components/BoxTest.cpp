/*
 * Checks two value wrappers: copies of a MutableBox share one stored value, while map puts the
 * function's result in a new box and leaves the source unchanged. The assertions at the end settle
 * at compile time which wrapper meets which concept.
 */
#include "components/Box.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

TEST(MutableBox, SharesOneValueBetweenItsCopies) {
  MutableBox<int> first(1);
  MutableBox<int> second = first;
  first.setValue(2);
  EXPECT_EQ(second.value(), 2);
  // modify works on the stored int through a reference, so the 2 set through first becomes 42 for
  // both.
  second.modify([](int& value) { value += 40; });
  EXPECT_EQ(first.value(), 42);
}

TEST(MutableBox, MapHandsTheFunctionACopy) {
  MutableBox<std::vector<int>> box(std::vector<int>{1, 2});
  MutableBox<size_t> sizes = box.map([](std::vector<int> values) {
    values.push_back(3);
    return values.size();
  });
  EXPECT_EQ(sizes.value(), 3u);
  EXPECT_EQ(box.value(), (std::vector<int>{1, 2}));
}

TEST(Box, MapLeavesTheBoxUntouched) {
  Box<String> box(String(u"abc"));
  Box<size_t> length = box.map([](const String& text) { return text.size(); });
  EXPECT_EQ(length.value(), 3u);
  EXPECT_EQ(box.value(), u"abc");
}

TEST(Box, DescribesItselfAsItsValue) {
  EXPECT_EQ(Box<String>(String(u"plain text")).description(), u"plain text");
  struct Point {
    String description() const { return u"(1, 2)"; }
  };
  EXPECT_EQ(MutableBox<Point>(Point{}).description(), u"(1, 2)");
}

static_assert(BoxType<Box<int>> && !MutableBoxType<Box<int>>);
static_assert(MutableBoxType<MutableBox<int>>);

}  // namespace
}  // namespace qv
