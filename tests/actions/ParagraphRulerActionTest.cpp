/*
 * Checks that aligning paragraphs and clearing their tab stops each change one setting of the
 * paragraph style and give no style to text that has none. Both tests start from a text whose
 * first paragraph alone is styled, and compare the complete style with an expected copy, so a
 * setting lost on the way shows up.
 */
#include "actions/ParagraphRulerAction.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

ParagraphStyle spacedStyle() {
  ParagraphStyle style;
  style.lineSpacing = 4;
  style.headIndent = 10;
  style.firstLineHeadIndent = 20;
  style.defaultTabInterval = 36;
  style.tabStops = {{10, TextAlignment::Left}, {20, TextAlignment::Right}, {30, TextAlignment::Center}};
  return style;
}

const ParagraphStyle& styleAt(const AttributedString& text, int64_t index) {
  // Precondition: the index lies in a run with a paragraph style, since the pointer is
  // dereferenced unchecked.
  return std::get<ParagraphStyle>(*text.attribute(AttributeName::ParagraphStyle, index));
}

// "one\ntwo\n": the first paragraph styled, the second without a style.
AttributedString firstParagraphStyled() {
  AttributedString text(u"one\ntwo\n");
  // The range is a location and a length: four units cover the first word and its line break, so
  // index 4 is the first without a style.
  text.addAttribute(AttributeName::ParagraphStyle, spacedStyle(), {0, 4});
  return text;
}

TEST(ParagraphRulerAction, AlignsStyledRunsOnlyAndKeepsTheirOtherSettings) {
  AttributedString text = firstParagraphStyled();
  ParagraphRulerAction(TextAlignment::Right).performAction(text);
  ParagraphStyle expected = spacedStyle();
  expected.alignment = TextAlignment::Right;
  EXPECT_EQ(styleAt(text, 0), expected);
  EXPECT_EQ(text.attribute(AttributeName::ParagraphStyle, 4), nullptr);

  const AttributedString plain(u"a\nb");
  AttributedString unchanged = plain;
  ParagraphRulerAction(TextAlignment::Center).performAction(unchanged);
  EXPECT_EQ(unchanged, plain);
}

TEST(ClearTabStopsAction, EmptiesTabStopsAndKeepsTheRest) {
  AttributedString text = firstParagraphStyled();
  ClearTabStopsAction().performAction(text);
  ParagraphStyle expected = spacedStyle();
  expected.tabStops.clear();
  EXPECT_EQ(styleAt(text, 3), expected);
  EXPECT_EQ(text.attribute(AttributeName::ParagraphStyle, 5), nullptr);
}

}  // namespace
}  // namespace qv
