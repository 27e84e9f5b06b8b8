/*
 * Checks how the action cuts a text into groups of count lines, runs its children on each group
 * and joins what they leave. processLines gets the action from the command map's factory, attaches
 * one recording child and runs it; the tests then compare the groups seen and the joined text.
 */
#include "actions/ProcessLinesAction.h"

#include <gtest/gtest.h>

#include "engine/CommandMap.h"
#include "engine/EngineTestSupport.h"

namespace qv {
namespace {

using test::LambdaAction;

// A "if.match.text.processlines" action as the runner compiles it, with children that record the
// text they see and then rewrite it.
struct Grouping {
  std::vector<String> seen;
  String result;
};

template <typename Rewrite>
Grouping processLines(Value count, const char16_t* input, Rewrite rewrite) {
  Grouping grouping;
  UserBaseAction::Parameters params{{u"identifier", Value(u"if.match.text.processlines")}};
  // None leaves the key out, so a missing count can be tested as well as zero and a negative one.
  if (!count.isNone()) params.emplace(u"count", count);
  const CommandMap::Factory* factory = CommandMap::shared().find(u"if.match.text.processlines");
  if (factory == nullptr) {
    ADD_FAILURE() << "no row for if.match.text.processlines";
    return grouping;
  }
  UserActionPtr action = (*factory)(params);
  auto child = [&grouping, rewrite](UserBaseAction&, AttributedString& text) {
    // Recorded before the rewrite, so seen holds the groups as the action passed them in.
    grouping.seen.push_back(text.string());
    rewrite(text);
  };
  action->addSubAction(std::make_shared<LambdaAction<decltype(child)>>(UserBaseAction::Parameters{}, child));
  AttributedString text{String(input)};
  action->performAction(text);
  grouping.result = text.string();
  return grouping;
}

void keep(AttributedString&) {}

TEST(ProcessLinesAction, RunsItsChildrenOnEachGroupOfLines) {
  // Five lines in groups of two make 2 + 2 + 1. The last line has no break in the input, yet its
  // group ends with one.
  const Grouping grouping = processLines(Value(2), u"1\n2\n3\n4\n5", [](AttributedString& text) {
    text.replaceCharacters({0, 0}, u">");
  });
  EXPECT_EQ(grouping.seen, (std::vector<String>{u"1\n2\n", u"3\n4\n", u"5\n"}));
  EXPECT_EQ(grouping.result, u">1\n2\n>3\n4\n>5\n");
}

TEST(ProcessLinesAction, AGroupWhoseTextIsDeletedLeavesNoLines) {
  int group = 0;
  const Grouping grouping = processLines(Value(2), u"1\n2\n3\n4\n5", [&group](AttributedString& text) {
    if (group++ == 1) text.deleteCharacters({0, text.length()});
  });
  EXPECT_EQ(grouping.result, u"1\n2\n5\n");
}

TEST(ProcessLinesAction, WithoutLinesOrAGroupSizeNothingRuns) {
  EXPECT_EQ(processLines(Value(1), u"", keep).seen.size(), 0u);
  EXPECT_EQ(processLines(Value(1), u"", keep).result, u"");
  for (const Value& count : {Value(), Value(0), Value(-3)}) {
    const Grouping grouping = processLines(count, u"a\nb", keep);
    EXPECT_TRUE(grouping.seen.empty());
    // The text stays exactly as it was, without the final line break that grouping would add.
    EXPECT_EQ(grouping.result, u"a\nb");
  }
  // A size beyond the text makes one group.
  EXPECT_EQ(processLines(Value(int64_t{INT64_MAX}), u"a\nb", keep).seen, (std::vector<String>{u"a\nb\n"}));
}

}  // namespace
}  // namespace qv
