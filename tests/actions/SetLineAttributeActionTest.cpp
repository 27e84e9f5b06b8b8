/*
 * Checks the actions that set underline, strikethrough and superscript over a whole text. Style,
 * pattern and by-word parameters are joined into one number for the line, with a separate
 * attribute for its colour, and style zero removes both. Most cases use a text of two runs, so an
 * action that stopped after the first run would fail at index 1.
 */
#include "actions/SetLineAttributeAction.h"

#include <gtest/gtest.h>

#include "engine/QV9ParamKey.h"
#include "helpers/KQStringUtil.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

const Value::Dictionary kDashedByWord = {{String(QV9ParamKey::lineStyle), 1},
                                         {String(QV9ParamKey::linePattern), 2},
                                         {String(QV9ParamKey::lineByWord), true},
                                         {String(QV9ParamKey::hexColor), u"#FF0000"}};

// "ab" in two runs (b also carries a kern), so every run must be visited.
AttributedString twoRuns(const Attributes& both = {}) {
  AttributedString text(u"ab", both);
  text.addAttribute(AttributeName::Kern, 1.0, {1, 1});
  return text;
}

TEST(SetLineAttributeAction, UnderlineComposesPatternByWordAndStyleOverEveryRun) {
  AttributedString text = twoRuns();
  SetUnderlineAction(kDashedByWord).performAction(text);
  for (int64_t index : {0, 1}) {
    // The parts are joined bit by bit: 0x8000 for by word, pattern 2 as 0x200 and style 1 as 0x1
    // make 0x8201.
    EXPECT_EQ(*text.attribute(AttributeName::Underline, index), AttributeValue(int64_t{0x8201}));
    EXPECT_EQ(*text.attribute(AttributeName::UnderlineColor, index),
              AttributeValue(kq_calibratedColorFromString(u"#FF0000")));
    // Underlining must not touch the strikethrough attribute, although both actions take the same
    // parameters.
    EXPECT_EQ(text.attribute(AttributeName::Strikethrough, index), nullptr);
  }
}

TEST(SetLineAttributeAction, StyleZeroClearsLineAndColourWhateverThePattern) {
  AttributedString text = twoRuns({{AttributeName::Strikethrough, int64_t{9}},
                                   {AttributeName::StrikethroughColor, Color::white()},
                                   {AttributeName::Underline, int64_t{1}}});
  // By the same joining, pattern 3 would leave 0x300 behind. Style zero has to win over it, or a
  // line value would remain where the line should be gone.
  SetStrikeThroughAction({{String(QV9ParamKey::lineStyle), 0}, {String(QV9ParamKey::linePattern), 3}})
      .performAction(text);
  EXPECT_EQ(text.attribute(AttributeName::Strikethrough, 0), nullptr);
  EXPECT_EQ(text.attribute(AttributeName::StrikethroughColor, 1), nullptr);
  // The existing underline outlives the removal of the strikethrough.
  EXPECT_NE(text.attribute(AttributeName::Underline, 1), nullptr);
}

TEST(SetLineAttributeAction, DefaultsToBlackAndTheBaseClassDoesNothing) {
  AttributedString text(u"a");
  SetUnderlineAction({{String(QV9ParamKey::lineStyle), 9}}).performAction(text);
  EXPECT_EQ(*text.attribute(AttributeName::Underline, 0), AttributeValue(int64_t{9}));
  // No colour was given, so black is written out as an attribute and not left absent.
  EXPECT_EQ(*text.attribute(AttributeName::UnderlineColor, 0), AttributeValue(Color::black()));

  AttributedString plain(u"a");
  // The base class gets a full set of parameters and still changes nothing; the derived actions
  // decide which attribute is written.
  SetLineAttributeAction(kDashedByWord).performAction(plain);
  EXPECT_EQ(plain, AttributedString(u"a"));
}

TEST(SetSuperscriptAction, LeavesOneLevelOrNoneOverTheWholeText) {
  struct Case {
    int64_t scriptType;
    std::optional<int64_t> level;  // nothing: no superscript attribute
  };
  // Type 0 removes the level, 1 raises to level 1 and 2 lowers to level -1.
  for (const Case& row : {Case{0, std::nullopt}, Case{1, 1}, Case{2, -1}}) {
    AttributedString text = twoRuns();
    // Just the first letter starts with a level, and that is 2, so the action has to replace a
    // value at 0 and add or omit one at 1.
    text.addAttribute(AttributeName::SuperScript, int64_t{2}, {0, 1});
    SetSuperscriptAction({{String(QV9ParamKey::scriptType), row.scriptType}}).performAction(text);
    for (int64_t index : {0, 1}) {
      const AttributeValue* level = text.attribute(AttributeName::SuperScript, index);
      if (row.level) {
        ASSERT_NE(level, nullptr) << row.scriptType;
        EXPECT_EQ(*level, AttributeValue(*row.level)) << row.scriptType;
      } else {
        EXPECT_EQ(level, nullptr) << row.scriptType;
      }
    }
  }
  AttributedString text = twoRuns();
  text.addAttribute(AttributeName::SuperScript, int64_t{2}, {0, 1});
  const AttributedString original = text;
  // Type 7 is not a known one: the old level 2 must survive, where type 0 would have removed it.
  SetSuperscriptAction({{String(QV9ParamKey::scriptType), 7}}).performAction(text);
  EXPECT_EQ(text, original);
}

}  // namespace
}  // namespace qv
