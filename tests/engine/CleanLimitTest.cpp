/*
 * Checks the cap on how long a text may grow during a clean, and that a clean which cannot finish
 * puts the original text back. The fixture registers one action that doubles the text and one that
 * runs out of memory halfway, and runs them through cleaners in a test library. A stopped clean
 * must also leave the engine's token stack empty and the limit at its maximum, so that the next
 * clean is not affected.
 */
#include "engine/CleanLimit.h"

#include <gtest/gtest.h>

#include <new>

#include "engine/CleanEntry.h"
#include "engine/EngineTestSupport.h"
#include "platform/Log.h"

namespace qv {
namespace {

using test::append;
using test::applyAtom;
using test::atom;
using test::params;

// The limit is sixteen times the input, held between 64 Mi and 2 Gi: 4 Mi just reaches the floor,
// 5 Mi gives 80 Mi, and 2^27 just reaches the ceiling. The largest input must not overflow in the
// multiplication.
TEST(CleanLimit, GrowsWithTheInputBetweenAFloorAndACeiling) {
  const struct {
    int64_t input;
    int64_t limit;
  } cases[] = {{0, int64_t{64} << 20},
               {int64_t{4} << 20, int64_t{64} << 20},
               {int64_t{5} << 20, int64_t{80} << 20},
               {int64_t{1} << 27, int64_t{1} << 31},
               {INT64_MAX, int64_t{1} << 31}};
  for (const auto& c : cases) EXPECT_EQ(CleanLimit::forInput(c.input), c.limit) << c.input;
  EXPECT_EQ(CleanLimit::current(), CleanLimit::MaximumLength);
}

class CleanLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::registerTestAction(u"test.double", [](UserBaseAction&, AttributedString& text) {
      text.replaceCharacters({text.length(), 0}, text.string());
    });
    // The text is changed before the throw, so a clean that merely passed the failure on would
    // leave "half done " behind.
    test::registerTestAction(u"test.exhaust", [](UserBaseAction&, AttributedString& text) {
      text.replaceCharacters({0, 0}, u"half done ");
      throw std::bad_alloc();
    });
  }

  static ActionAtomPtr repeat(int64_t count, std::vector<ActionAtomPtr> children) {
    return atom(u"runtime.repeat", params({{u"count", Value(count)}}), std::move(children));
  }

  test::EngineHarness harness;
  platform::Log::Capture log;  // the repeat's counter lines
};

TEST_F(CleanLimitTest, StopsAGrowingCleanAndPutsTheTextBack) {
  // Doubling "a" two billion times would need far more memory than there is.
  const String doubler = harness.user->add(u"Doubler", {repeat(2000000000, {atom(u"test.double")})});
  // The stop inside a nested clean ends the outer one too: "after" is never appended.
  const String outer = harness.user->add(u"Outer", {append(u"!"), applyAtom(doubler), append(u"after")});
  harness.start();

  for (const String& token : {doubler, outer}) {
    // The clean itself works on "a\nb", so getting the CR LF back shows that the original is
    // restored, not the converted text.
    AttributedString text(u"a\r\nb");
    EXPECT_EQ(cleanWith(text, token), CleanResult::tooLarge) << toUtf8(token);
    EXPECT_EQ(text.string(), u"a\r\nb");
    EXPECT_TRUE(harness.services->engine->actionTokenStack().empty());
  }
  // Each stopped at its 25th doubling, the first past 64 Mi units ("a\nb" and "a\nb!").
  EXPECT_EQ(log.outLines().size(), 2u * 25);
  EXPECT_EQ(CleanLimit::current(), CleanLimit::MaximumLength);

  // The next clean starts afresh.
  AttributedString text(u"x");
  EXPECT_EQ(cleanWith(text, harness.user->add(u"Small", {repeat(3, {atom(u"test.double")})})), CleanResult::cleaned);
  EXPECT_EQ(text.string(), u"xxxxxxxx");
}

// The "!" from the first action, which had succeeded, must be undone along with the half-done
// edit.
TEST_F(CleanLimitTest, PutsTheTextBackWhenMemoryRunsOut) {
  const String exhausting = harness.user->add(u"Exhausting", {append(u"!"), atom(u"test.exhaust")});
  harness.start();

  AttributedString text(u"text");
  EXPECT_EQ(cleanWith(text, exhausting), CleanResult::outOfMemory);
  EXPECT_EQ(text.string(), u"text");
  EXPECT_TRUE(harness.services->engine->actionTokenStack().empty());
}

}  // namespace
}  // namespace qv
