/*
 * Exercises actions that run their children on chosen ranges of a text, or several times over.
 * FixedConditional supplies given ranges in place of a search; the base class then applies the
 * result modifiers and runs the children on what remains, from the last range to the first. The
 * small child actions make the outcome visible: one marks the pieces it was given, one records
 * them in order, one counts its runs. The repeat tests also compare the captured log lines with
 * the number of rounds.
 */
#include "engine/UserConditionalBaseAction.h"

#include <gtest/gtest.h>

#include "engine/RepeatAction.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"

namespace qv {
namespace {

// Reports fixed ranges and counts its searches.
class FixedConditional : public UserConditionalBaseAction {
 public:
  FixedConditional(Parameters params, std::vector<Range> ranges)
      : UserConditionalBaseAction(std::move(params)), ranges_(std::move(ranges)) {}
  int searches = 0;

 protected:
  // Ranges are reported through addRange, not returned, and the base class modifies them
  // afterwards. Text and parameters are ignored here, so any difference between two results comes
  // from the modifiers alone.
  void calculateConditional(const AttributedString&, const Parameters&) override {
    ++searches;
    for (Range range : ranges_) addRange(range);
  }

 private:
  std::vector<Range> ranges_;
};

// Wraps the text it is given in brackets.
class Bracket : public UserBaseAction {
 public:
  // A child gets just the piece for its range, so 0 and length() are the ends of that piece, not
  // of the whole text. A range of length 0 inserts without removing anything.
  void performAction(AttributedString& text) override {
    text.replaceCharacters({text.length(), 0}, u"]");
    text.replaceCharacters({0, 0}, u"[");
  }
};

// Leaves the text untouched, so even a million runs don't make it grow.
class Counter : public UserBaseAction {
 public:
  void performAction(AttributedString&) override { ++runs; }
  int64_t runs = 0;
};

// The four options sit in a nested dictionary, not at the top level of the parameters. Direction 0
// counts skip and limit from the first range, 1 from the last.
Value::Dictionary modifiers(bool invert, int64_t skip, int64_t limit, int64_t direction) {
  return {{u"result_modifier_options",
           Value(Value::Dictionary{{u"result_modifier_invert", Value(invert)},
                                   {u"result_modifier_skip", Value(skip)},
                                   {u"result_modifier_limit", Value(limit)},
                                   {u"result_modifier_direction", Value(direction)}})}};
}

String run(Value::Dictionary params, std::vector<Range> ranges, const char16_t* text) {
  FixedConditional conditional(std::move(params), std::move(ranges));
  conditional.addSubAction(std::make_shared<Bracket>());
  AttributedString attributed{String(text)};
  conditional.performAction(attributed);
  return attributed.string();
}

// In the first case "ab" at 10 is bracketed before "23" at 2, so the earlier range is still right.
// In the opposite order the two added brackets would push the text along, and the range at 10
// would cover "89".
TEST(UserConditionalBaseAction, RunsChildrenOnEachRangeFromTheLast) {
  // Both edits land where their ranges were, although each one lengthens the text.
  EXPECT_EQ(run({}, {{2, 2}, {10, 2}}, u"0123456789abcdef"), u"01[23]456789[ab]cdef");
  // Empty ranges are skipped.
  EXPECT_EQ(run({}, {{1, 0}, {3, 1}}, u"abcd"), u"abc[d]");
}

TEST(UserConditionalBaseAction, WithoutChildrenDoesNotEvenSearch) {
  FixedConditional conditional({}, {{0, 1}});
  AttributedString text(u"abc");
  conditional.performAction(text);
  EXPECT_EQ(conditional.searches, 0);
  EXPECT_EQ(text.string(), u"abc");
}

// Inverting comes first, then skip, then limit. With {3, 2} in ten characters, inverting gives {0,
// 3} and {5, 5}; limit 1 from the end keeps {5, 5}, hence "abcde[fghij]". From the end with skip 1
// and limit 1, the ranges a, c, e lose e and then keep c.
TEST(UserConditionalBaseAction, ResultModifiersPickTheRanges) {
  const std::vector<Range> three{{0, 1}, {2, 1}, {4, 1}};  // a, c, e of "abcdefghij"
  const struct {
    const char* name;
    Value::Dictionary params;
    std::vector<Range> ranges;
    const char16_t* expected;
  } cases[] = {
      {"no options", {}, three, u"[a]b[c]d[e]fghij"},
      {"skip more than there are", modifiers(false, 3, 0, 0), {{0, 1}, {2, 1}}, u"abcdefghij"},
      {"limit 0 is no limit", modifiers(false, 0, 0, 0), three, u"[a]b[c]d[e]fghij"},
      {"limit 1", modifiers(false, 0, 1, 0), three, u"[a]bcdefghij"},
      {"skip 1", modifiers(false, 1, 0, 0), three, u"ab[c]d[e]fghij"},
      {"from the end, limit 1", modifiers(false, 0, 1, 1), three, u"abcd[e]fghij"},
      {"from the end, skip 1, limit 1", modifiers(false, 1, 1, 1), three, u"ab[c]defghij"},
      {"invert", modifiers(true, 0, 0, 0), {{3, 2}}, u"[abc]de[fghij]"},
      {"invert without matches", modifiers(true, 0, 0, 0), {}, u"[abcdefghij]"},
      // Inverting works in text order whatever the direction; the direction picks the stretch.
      {"invert from the end, limit 1", modifiers(true, 0, 1, 1), {{3, 2}}, u"abcde[fghij]"},
      {"invert, limit 1", modifiers(true, 0, 1, 0), {{3, 2}}, u"[abc]defghij"},
      {"options of another type", {{u"result_modifier_options", Value(u"x")}}, three,
       u"[a]b[c]d[e]fghij"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.params, c.ranges, u"abcdefghij"), c.expected) << c.name;
}

// Keeps the texts it is given, in order.
class Recorder : public UserBaseAction {
 public:
  explicit Recorder(std::vector<String>& seen) : seen_(seen) {}
  void performAction(AttributedString& text) override { seen_.push_back(text.string()); }

 private:
  // A reference, so the vector must outlive the action; the test below declares it before the
  // conditional that owns the recorder.
  std::vector<String>& seen_;
};

// Inverting {3, 2} leaves "012" and "56789". The direction decides which ranges are picked, never
// the order of running, so "56789" comes first for both values.
TEST(UserConditionalBaseAction, ChildrenRunFromTheLastRangeWhateverTheDirection) {
  for (int64_t direction : {0, 1}) {
    std::vector<String> seen;
    FixedConditional conditional(modifiers(true, 0, 0, direction), {{3, 2}});
    conditional.addSubAction(std::make_shared<Recorder>(seen));
    AttributedString text(u"0123456789");
    conditional.performAction(text);
    EXPECT_EQ(seen, (std::vector<String>{u"56789", u"012"})) << direction;
  }
}

TEST(UserConditionalBaseAction, FoundMatchesHoldTheModifiedRanges) {
  FixedConditional conditional(modifiers(false, 0, 2, 1), {{0, 1}, {2, 1}, {4, 1}});
  // The child does nothing to the result, but without one the search would be skipped and no
  // matches would be found.
  conditional.addSubAction(std::make_shared<UserBaseAction>());
  AttributedString text(u"abcdef");
  conditional.performAction(text);
  // Limit 2 from the end picks the ranges at 4 and 2, yet they are listed in text order.
  EXPECT_EQ(conditional.foundMatches(), (std::vector<Range>{{2, 1}, {4, 1}}));
}

TEST(RepeatAction, RunsItsChildrenCountTimes) {
  const struct {
    // Optional, to tell a missing parameter, which means one round, from an explicit 0, which
    // means none.
    std::optional<int64_t> count;
    const char16_t* expected;
    std::vector<std::string> lines;
  } cases[] = {
      {std::nullopt, u"[x]", {"loopCounter = 1"}},
      {3, u"[[[x]]]", {"loopCounter = 3", "loopCounter = 2", "loopCounter = 1"}},
      {0, u"x", {}},
      {-2, u"x", {}},
  };
  for (const auto& c : cases) {
    Value::Dictionary params;
    if (c.count) params[u"count"] = Value(*c.count);
    RepeatAction repeat(params);
    repeat.addSubAction(std::make_shared<Bracket>());
    AttributedString text(u"x");
    // A fresh capture for each case, so the lines of one case don't count in the next.
    platform::Log::Capture log;
    repeat.performAction(text);
    EXPECT_EQ(text.string(), c.expected);
    EXPECT_EQ(log.outLines(), c.lines);
  }
}

// Three nested repeats of 100 run the innermost child a million times but write the bounded
// lines, and a later outermost repeat has its own.
TEST(RepeatAction, BoundsTheLinesOfNestedRepeats) {
  const Value::Dictionary hundred{{u"count", Value(100)}};
  auto outer = std::make_shared<RepeatAction>(hundred);
  auto middle = std::make_shared<RepeatAction>(hundred);
  auto inner = std::make_shared<RepeatAction>(hundred);
  auto counter = std::make_shared<Counter>();
  inner->addSubAction(counter);
  middle->addSubAction(inner);
  outer->addSubAction(middle);
  AttributedString text(u"x");
  platform::Log::Capture log;
  outer->performAction(text);
  EXPECT_EQ(counter->runs, 1'000'000);
  const std::vector<std::string> lines = log.outLines();
  // Unbounded, the three levels would write 100 + 10,000 + 1,000,000 lines. The extra one here is
  // the closing notice.
  ASSERT_EQ(lines.size(), static_cast<size_t>(RepeatAction::ShownLines) + 1);
  EXPECT_EQ(lines.front(), "loopCounter = 100");
  EXPECT_EQ(lines.back(), "loopCounter: further lines not shown");

  RepeatAction again(Value::Dictionary{{u"count", Value(2)}});
  platform::Log::Capture second;
  again.performAction(text);
  // Both lines appear and no notice follows, so the count of shown lines starts afresh once the
  // outermost repeat has ended.
  EXPECT_EQ(second.outLines(), (std::vector<std::string>{"loopCounter = 2", "loopCounter = 1"}));
}

}  // namespace
}  // namespace qv
