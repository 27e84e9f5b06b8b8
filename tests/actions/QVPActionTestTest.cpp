/*
 * Tests two case-changing actions. The first is built from parameters, where ivalue picks the
 * conversion and a line is logged; the second upper-cases the text run by run and keeps the
 * attributes of each run.
 */
#include "actions/QVPActionTest.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"
#include "platform/Log.h"

namespace qv {
namespace {

TEST(QVPActionTest, IvalueChoosesTheCaseConversionAndIsReported) {
  struct Case {
    int64_t ivalue;
    String expected;
    std::vector<std::string> out;
  };
  // For 1 the expected text equals the input, so only the logged line tells that case from 7 and
  // -1, which change and log nothing.
  const std::vector<Case> cases = {
      {0, u"ONE. TWO.", {"test value = 0"}},
      {1, u"one. two.", {"test value = 1"}},
      {2, u"One. Two.", {"test value = 2"}},
      {7, u"one. two.", {}},
      {-1, u"one. two.", {}},
  };
  const QVPActionTest definition(u"test.plugin");
  for (const Case& c : cases) {
    // A new capture for each row keeps the output of earlier rows out of the comparison.
    platform::Log::Capture capture;
    AttributedString text(u"one. two.");
    definition.makeAction({{u"ivalue", Value(c.ivalue)}})->performAction(text);
    EXPECT_EQ(text.string(), c.expected) << c.ivalue;
    EXPECT_EQ(capture.outLines(), c.out) << c.ivalue;
  }
  EXPECT_EQ(definition.actionName(), u"Test Action");
  EXPECT_EQ(definition.actionTitle(), u"Test:");
}

TEST(TestCustomAction, UpperCasesEveryRunAndKeepsItsAttributes) {
  // The sharp s becomes SS, so the text grows from 11 to 12 units; the underlined first run must
  // still end at 5.
  AttributedString text(u"bold stra\u00dfe");
  text.addAttribute(AttributeName::Underline, int64_t{1}, {0, 5});
  TestCustomAction(u"test.custom", u"Custom", u"Upper-cases").actionHandler()->performAction(text);
  EXPECT_EQ(text.string(), u"BOLD STRASSE");
  Range run;
  ASSERT_NE(text.attribute(AttributeName::Underline, 0, &run), nullptr);
  EXPECT_EQ(run.length, 5);
  EXPECT_EQ(text.attribute(AttributeName::Underline, 5), nullptr);
}

}  // namespace
}  // namespace qv
