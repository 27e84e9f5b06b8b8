#include "engine/ReplacementStringProcessor.h"

#include <gtest/gtest.h>

#include "engine/TextReplacementEvaluator.h"
#include "platform/Log.h"

namespace qv {
namespace {

const std::vector<String> kJohnSmith = {u"John Smith", u"John", u"Smith"};

struct TemplateCase {
  const char16_t* templateString;
  const char16_t* expected;
};

void PrintTo(const TemplateCase& c, std::ostream* out) { *out << testing::PrintToString(c.templateString); }

class TemplateExpansion : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateExpansion, ExpandsAgainstJohnSmith) {
  const TemplateCase& c = GetParam();
  EXPECT_EQ(TextReplacementEvaluator::resultFrom(c.templateString, kJohnSmith), String(c.expected))
      << toUtf8(c.templateString);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateExpansion,
    testing::Values(
        TemplateCase{u"$2, $1", u"Smith, John"},
        // Case commands: every later piece passes through the state.
        TemplateCase{u"$U$2$E $1", u"SMITH John"},
        TemplateCase{u"$u$L$1", u"john"},  // the later $L replaces the pending next-upper
        TemplateCase{u"$L$u$2", u"Smith"},
        TemplateCase{u"$uabc", u"Abc"},
        TemplateCase{u"$Ux\\ny", u"X\nY"},
        TemplateCase{u"$Ux$uyz", u"XYz"},  // next-upper inside upper returns to normal
        TemplateCase{u"$l$2", u"smith"},
        // Group references beyond the groups, and one digit when there are at most nine groups.
        TemplateCase{u"$3", u""},
        TemplateCase{u"$9", u""},
        TemplateCase{u"$10", u"John0"},
        // Dollar signs and backslashes.
        TemplateCase{u"cost: \\$5", u"cost: $5"},
        TemplateCase{u"cost: $5", u"cost: "},
        TemplateCase{u"a$", u"a"},
        TemplateCase{u"a\\", u"a\\"},
        TemplateCase{u"a\\\\b", u"a\\b"},
        TemplateCase{u"$q$0", u"John Smith"},
        TemplateCase{u"$v{name}", u"{name}"},
        TemplateCase{u"$v", u""},
        // Character escapes.
        TemplateCase{u"\\f\\n\\r\\s\\t\\v", u"\f\n\r \t\v"},
        TemplateCase{u"\\q", u"q"},
        TemplateCase{u"\\x{263A}", u"\u263A"},
        TemplateCase{u"\\d{9786}", u"\u263A"},
        TemplateCase{u"\\u263A", u"\u263A"},
        TemplateCase{u"\\x{1F600}", u"\U0001F600"},  // a surrogate pair, not the low 16 bits
        TemplateCase{u"\\d{}", u"{}"},
        TemplateCase{u"\\d", u""},
        TemplateCase{u"\\d{zz}", u""},
        // Malformed numeric escapes never read past the end nor swallow the rest.
        TemplateCase{u"\\u12", u"12"},
        TemplateCase{u"a\\u", u"a"},
        TemplateCase{u"\\d{66abc", u"Babc"},
        TemplateCase{u"\\x{41", u"A"},
        TemplateCase{u"\\d{66\\x{41", u"BA"},
        TemplateCase{u"\\d{66\\x{41}", u"B"},  // the first closing brace ends the argument
        TemplateCase{u"$v{a}\\d{66}$v{b", u"{a}B{b}"},
        TemplateCase{u"\\d{-5}", u"\\d{-5}"},
        TemplateCase{u"\\x{110000}z", u"\\x{110000}z"}));

TEST(ReplacementStringProcessor, ReadsTwoDigitGroupsOnlyWhenTheyExist) {
  std::vector<String> groups;  // groups 0..12, each written <n>
  for (int n = 0; n <= 12; ++n) groups.push_back(fromUtf8(std::string("<").append(std::to_string(n)).append(">")));
  EXPECT_EQ(TextReplacementEvaluator::resultFrom(u"$12", groups), u"<12>");
  EXPECT_EQ(TextReplacementEvaluator::resultFrom(u"$13", groups), u"<1>3");
  EXPECT_EQ(TextReplacementEvaluator::resultFrom(u"$1$10$", groups), u"<1><10>");
}

TEST(ReplacementStringProcessor, EvaluatesAgainstAList) {
  EXPECT_EQ(TextReplacementEvaluator::resultFrom(u"<$1>", {u"ab", u"a"}), u"<a>");
  EXPECT_EQ(TextReplacementEvaluator::resultFrom(u"<$1>", {}), u"<>");
}

TEST(ReplacementStringProcessor, AnEmptyGroupStillConsumesANextUpper) {
  EXPECT_EQ(TextReplacementEvaluator::resultFrom(u"$u$1b", {u"x", u""}), u"b");
  // A reference past the groups is no piece, so the state waits for the next one.
  EXPECT_EQ(TextReplacementEvaluator::resultFrom(u"$u$5b", {u"x", u""}), u"B");
}

TEST(ReplacementStringProcessor, WithoutADelegateWarnsAndAnswersThePreprocessedTemplate) {
  platform::Log::Capture capture;
  ReplacementStringProcessor processor(u"a\\tb\\$c\\\\$1\\q", nullptr);
  EXPECT_EQ(processor.replacementWithSubstitutions(), u"a\tb\\$c\\\\$1q");
  EXPECT_EQ(capture.systemLines(),
            std::vector<std::string>{
                "WARNING! ReplacementStringProcessor needs a defined delegate to properly process string"});
}

TEST(ReplacementStringProcessor, MeasuresMultiCharacterArguments) {
  EXPECT_EQ(ReplacementStringProcessor::calcLengthOfMultiChar(u'u', u"", 0), 4);
  EXPECT_EQ(ReplacementStringProcessor::calcLengthOfMultiChar(u'd', u"{65}x", 0), 2);
  EXPECT_EQ(ReplacementStringProcessor::calcLengthOfMultiChar(u'x', u"{41", 0), 2);
  EXPECT_EQ(ReplacementStringProcessor::calcLengthOfMultiChar(u'x', u"41}", 0), 0);
  EXPECT_EQ(ReplacementStringProcessor::calcLengthOfMultiChar(u'q', u"{41}", 0), 0);
  EXPECT_EQ(ReplacementStringProcessor::adjustmentForMultiChar(u'v'), 2);
  EXPECT_EQ(ReplacementStringProcessor::adjustmentForMultiChar(u'u'), 0);
}

}  // namespace
}  // namespace qv
