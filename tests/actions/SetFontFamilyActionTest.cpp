/*
 * Checks three actions that rewrite the fonts of a text: one by family, size and typeface, one by
 * exact font name, and one by a size difference. Most cases start from a text of three runs, the
 * last without a font, pass it with parameters through a helper that runs the action on a copy,
 * and compare the font at single positions. For the first two actions a value counts when its own
 * "use" flag is set. They also give plain text a default font first, which the size adjustment
 * does not.
 */
#include "actions/SetFontFamilyAction.h"

#include <gtest/gtest.h>

#include "FontFixture.h"
#include "engine/QV9ParamKey.h"
#include "helpers/QVPreferences.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

using testing::face;
using FontActions = testing::InstalledFonts;

// Returns null both when there is no font at the index and when the attribute holds another type.
// Use the pointer only while the text it was read from is alive.
const Font* fontAt(const AttributedString& text, int64_t index) {
  const AttributeValue* value = text.attribute(AttributeName::Font, index);
  return value ? std::get_if<Font>(value) : nullptr;
}

// "abc": a in bold Times 10, b in Helvetica 9, c with a colour but no font.
AttributedString threeRuns() {
  AttributedString text(u"abc");
  text.setAttributes({{AttributeName::Font, face(u"Times", 10, {true, false})}}, {0, 1});
  text.setAttributes({{AttributeName::Font, face(u"Helvetica", 9)}}, {1, 1});
  text.setAttributes({{AttributeName::Color, Color::black()}}, {2, 1});
  return text;
}

// Works on its own copy of the text, so a caller can compare the result with the original it
// passed in.
template <typename Action>
AttributedString perform(AttributedString text, Value::Dictionary params) {
  Action action(std::move(params));
  action.performAction(text);
  return text;
}

TEST_F(FontActions, SetsFamilySizeAndTypefaceOfEveryFontRun) {
  const AttributedString text = perform<SetFontFamilyAction>(
      threeRuns(), {{String(QV9ParamKey::useFamily), true}, {String(QV9ParamKey::fontFamily), u"Helvetica"},
                    {String(QV9ParamKey::useSize), true}, {String(QV9ParamKey::fontSize), 14},
                    {String(QV9ParamKey::useTypeface), true}, {String(QV9ParamKey::fontTypeface), 3}});
  // Typeface 3 adds italic and keeps what was there: bold Times becomes bold italic, and plain
  // Helvetica becomes italic without turning bold.
  EXPECT_EQ(*fontAt(text, 0), face(u"Helvetica", 14, {true, true}));
  EXPECT_EQ(*fontAt(text, 1), face(u"Helvetica", 14, {false, true}));
  // A run without a font stays without one as long as other runs of the text have fonts.
  EXPECT_EQ(fontAt(text, 2), nullptr);
}

// Covers a flag without its value, a typeface number that selects nothing, missing parameters and
// an empty text. A flag alone must not clear or replace anything here.
TEST_F(FontActions, FontActionsWithoutAnythingToDoKeepTheText) {
  const AttributedString original = threeRuns();
  EXPECT_EQ(perform<SetFontFamilyAction>(original, {{String(QV9ParamKey::useFamily), true}}), original);
  EXPECT_EQ(perform<SetFontFamilyAction>(original, {{String(QV9ParamKey::useTypeface), true},
                                                     {String(QV9ParamKey::fontTypeface), 9}}),
            original);
  EXPECT_EQ(perform<SetExactFontAction>(original, {}), original);
  EXPECT_EQ(perform<AdjustFontSizeAction>(original, {}), original);
  EXPECT_TRUE(perform<SetFontFamilyAction>(AttributedString(), {{String(QV9ParamKey::useSize), true}}).empty());
}

TEST_F(FontActions, PlainTypefaceRemovesBoldAndItalicOnly) {
  const AttributedString text = perform<SetFontFamilyAction>(
      threeRuns(), {{String(QV9ParamKey::useTypeface), true}, {String(QV9ParamKey::fontTypeface), 1}});
  // Typeface 1 takes the bold from Times and keeps its family and size; Helvetica had neither
  // trait and stays equal.
  EXPECT_EQ(*fontAt(text, 0), face(u"Times", 10));
  EXPECT_EQ(*fontAt(text, 1), face(u"Helvetica", 9));
}

TEST_F(FontActions, PlainTextFirstGetsTheDefaultRichFont) {
  const AttributedString text =
      perform<SetFontFamilyAction>(AttributedString(u"ab"), {{String(QV9ParamKey::useSize), true}});
  Font expected = QVPreferences::defaultRichFont();
  // The size flag is set without a size, so 12 is used; the other fields are those of the default
  // rich font.
  expected.pointSize = 12;
  EXPECT_EQ(*fontAt(text, 0), expected);
  EXPECT_EQ(*fontAt(text, 1), expected);
  // Even with no parameters, a text without fonts gets the default rich font, whereas the same
  // call leaves a text that has fonts unchanged.
  EXPECT_EQ(*fontAt(perform<SetExactFontAction>(AttributedString(u"ab"), {}), 1), QVPreferences::defaultRichFont());
}

TEST_F(FontActions, ExactFontKeepsNamesOrSizesNotGiven) {
  const AttributedString sized = perform<SetExactFontAction>(
      threeRuns(), {{String(QV9ParamKey::useSize), true}, {String(QV9ParamKey::fontSize), 18}});
  EXPECT_EQ(*fontAt(sized, 0), face(u"Times", 18, {true, false}));
  EXPECT_EQ(*fontAt(sized, 1), face(u"Helvetica", 18));

  const AttributedString named = perform<SetExactFontAction>(
      threeRuns(), {{String(QV9ParamKey::useFontName), true}, {String(QV9ParamKey::fontName), u"Times-Regular"}});
  // The exact name replaces the bold face by the regular one, while each run keeps its own size,
  // 10 and 9.
  EXPECT_EQ(*fontAt(named, 0), face(u"Times", 10));
  EXPECT_EQ(*fontAt(named, 1), face(u"Times", 9));

  const AttributedString original = threeRuns();
  // A font name that is not found leaves every run as it was, with no substitute font.
  EXPECT_EQ(perform<SetExactFontAction>(original, {{String(QV9ParamKey::useFontName), true},
                                                    {String(QV9ParamKey::fontName), u"Nonexistent"}}),
            original);
}

TEST_F(FontActions, AdjustsEverySizeByTheDelta) {
  AttributedString text(u"ab", {{AttributeName::Font, face(u"Helvetica", 12)}});
  text.addAttribute(AttributeName::Font, face(u"Helvetica", 9), {1, 1});
  text = perform<AdjustFontSizeAction>(text, {{String(QV9ParamKey::fontSize), -2}});
  // The difference applies to each run's own size: 12 - 2 gives 10 and 9 - 2 gives 7.
  EXPECT_EQ(fontAt(text, 0)->pointSize, 10);
  EXPECT_EQ(fontAt(text, 1)->pointSize, 7);
  // No default font for plain text.
  EXPECT_EQ(fontAt(perform<AdjustFontSizeAction>(AttributedString(u"a"), {{String(QV9ParamKey::fontSize), 2}}), 0),
            nullptr);
}

}  // namespace
}  // namespace qv
