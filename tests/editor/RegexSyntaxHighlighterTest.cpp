/*
 * Checks how coloured regex tokens become text formats. The static formatRanges turns a string, a
 * syntax and the regex switch into format ranges, while a highlighter attached to a QTextDocument
 * puts its ranges on the layouts of the blocks. Most expected colours come from the highlighter's
 * own theme through color(), so these tests mainly tie a token to its category, not to a fixed
 * colour value.
 */
#include "editor/findfield/RegexSyntaxHighlighter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>

namespace qv::editor {
namespace {

using Syntax = RegexSyntaxHighlighter::Syntax;

// Dereferences the optional unchecked, so it may be called only with a category the theme holds;
// 14, for one, has no colour.
QColor color(int category) { return *RegexSyntaxHighlighter::colorForCategory(category); }

TEST(RegexSyntaxHighlighter, ShowsEachCategoryInItsColourAndFont) {
  const auto ranges = RegexSyntaxHighlighter::formatRanges(QStringLiteral("(a|b)*"), Syntax::Find, true);
  // One range per token, in text order: "(" is 0, "|" is 2 and "*" is 5.
  ASSERT_EQ(ranges.size(), 6);
  const QColor capture = QColor::fromRgbF(1, 0.2f, 0.2f);  // red moved a fifth towards white
  EXPECT_EQ(ranges[0].format.foreground().color(), capture);
  EXPECT_EQ(ranges[0].format.fontWeight(), QFont::Bold);
  EXPECT_EQ(ranges[1].format.foreground().color(), QApplication::palette().color(QPalette::Text));
  EXPECT_NE(ranges[1].format.fontWeight(), QFont::Bold);
  EXPECT_EQ(ranges[2].format.foreground().color(), color(CategoryOperator));
  EXPECT_EQ(ranges[5].format.foreground().color(), color(CategoryOperator));
  // Asks for the property itself, since a valid token must leave the background unset, not merely
  // paint it in the colour of the field.
  EXPECT_FALSE(ranges[0].format.hasProperty(QTextFormat::BackgroundBrush));
}

TEST(RegexSyntaxHighlighter, MarksInvalidElementsAsTheSyntaxSays) {
  // In a regular expression: the label colour on orange at alpha 0.7.
  const auto stray = RegexSyntaxHighlighter::formatRanges(QStringLiteral(")"), Syntax::Find, true);
  ASSERT_EQ(stray.size(), 1);
  EXPECT_EQ(stray[0].format.foreground().color(), QApplication::palette().color(QPalette::Text));
  const QColor background = stray[0].format.background().color();
  // rgb() reads as opaque whatever the alpha is, so the alpha needs its own check.
  EXPECT_EQ(background.rgb(), QColor::fromRgbF(1, 0.5f, 0).rgb());
  EXPECT_NEAR(background.alphaF(), 0.7, 0.01);
  // In a replacement template: orange text, no background.
  const auto open = RegexSyntaxHighlighter::formatRanges(QStringLiteral("$v{x"), Syntax::Replace, true);
  ASSERT_EQ(open.size(), 1);
  EXPECT_EQ(open[0].format.foreground().color(), color(CategoryInvalidReplacement));
  EXPECT_FALSE(open[0].format.hasProperty(QTextFormat::BackgroundBrush));
}

TEST(RegexSyntaxHighlighter, TheThemeHoldsOnlyItsCategories) {
  EXPECT_TRUE(RegexSyntaxHighlighter::colorForCategory(13).has_value());
  EXPECT_FALSE(RegexSyntaxHighlighter::colorForCategory(14).has_value());
  // The names end one category before the colours: 13 has a colour but no name.
  EXPECT_EQ(RETokenInfo::NSStringFromOVXRegexCategory(12), u"ovx_category_hexvalue");
  EXPECT_FALSE(RETokenInfo::NSStringFromOVXRegexCategory(13).has_value());
}

TEST(RegexSyntaxHighlighter, ColoursTheDocumentWithoutTouchingItsText) {
  QTextDocument document(QStringLiteral("a\\t$1"));
  RegexSyntaxHighlighter highlighter(&document);
  highlighter.setSyntax(Syntax::Find);
  const QList<QTextLayout::FormatRange> plain = document.firstBlock().layout()->formats();
  ASSERT_EQ(plain.size(), 3);  // "a", "\t", "$1": only the escape stands out in a plain text
  EXPECT_EQ(plain[1].format.foreground().color(), color(CategoryToken));
  // Switching the syntax recolours at once, with no event loop turn before the formats are read
  // again.
  highlighter.setUseRegexSyntax(true);
  EXPECT_EQ(document.toRawText(), QStringLiteral("a\\t$1"));
  const QList<QTextLayout::FormatRange> regex = document.firstBlock().layout()->formats();
  ASSERT_EQ(regex.size(), 4);  // "a", "\t", "$", "1"
  EXPECT_EQ(regex[2].format.foreground().color(), color(CategoryAnchor));
}

}  // namespace
}  // namespace qv::editor
