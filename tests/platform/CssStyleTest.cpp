/*
 * Checks the reading of inline CSS in two stages. A CssStyle object splits an attribute into named
 * declarations, and static readers then turn single values into colours, sizes, weights, slants,
 * families and decorations. The readers take plain text and need no CssStyle object, so the tables
 * here feed them directly. Unreadable input shows up as an empty optional, which keeps it apart
 * from a valid value such as "not bold".
 */
#include "platform/CssStyle.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

// Takes components as 0 to 255 and alpha as 0 to 1, so that expectations can be written with the
// numbers found in the CSS text.
Color rgb255(int red, int green, int blue, double alpha = 1) { return Color::rgb(red / 255.0, green / 255.0, blue / 255.0, alpha); }

TEST(CssStyle, ReadsTheDeclarationsOfAnAttributeDefensively) {
  // Semicolons inside quotes, comments and url() must not end a declaration. Names are matched in
  // lower case, and "!important" is cut from the value.
  const CssStyle css(
      " COLOR : red ; font-family: \"A;B\", 'C' ; /* color: blue; */ background: url(a;b) #fff;"
      "font-weight: bold !important; color: #00f; : orphan; no colon; font-size: 12pt");
  EXPECT_EQ(css.value("color"), "#00f");  // the last one counts
  EXPECT_EQ(css.value("font-family"), "\"A;B\", 'C'");
  EXPECT_EQ(css.value("background"), "url(a;b) #fff");
  EXPECT_EQ(css.value("font-weight"), "bold");
  EXPECT_EQ(css.value("font-size"), "12pt");
  EXPECT_FALSE(css.value("no colon"));
  EXPECT_FALSE(css.value(""));
  // Unterminated quotes, comments and parentheses end the attribute without harm.
  EXPECT_EQ(CssStyle("color: red; font-family: \"open").value("font-family"), "\"open");
  EXPECT_EQ(CssStyle("color: red /* open; color: blue").value("color"), "red");
  EXPECT_EQ(CssStyle("background: rgb(1, 2; color: red").value("background"), "rgb(1, 2; color: red");
  EXPECT_TRUE(CssStyle("").empty());
  EXPECT_TRUE(CssStyle(";;;").empty());
}

TEST(CssStyle, ReadsColours) {
  const struct {
    const char* value;
    // Empty when the value must be refused as a whole, as with five hex digits or a missing
    // parenthesis.
    std::optional<Color> color;
  } cases[] = {
      {"#ff0000", rgb255(255, 0, 0)},
      {"#F00", rgb255(255, 0, 0)},
      {"#00ff0080", rgb255(0, 255, 0, 128 / 255.0)},
      {"#0f08", rgb255(0, 255, 0, 136 / 255.0)},
      {"rgb(32, 33, 36)", rgb255(32, 33, 36)},
      {"RGBA(255, 255, 0, 0.5)", rgb255(255, 255, 0, 0.5)},
      {"rgb(100% 0% 50% / 25%)", Color::rgb(1, 0, 0.5, 0.25)},
      {"rgb(300, -5, 0)", rgb255(255, 0, 0)},  // kept within range
      {"transparent", Color::rgb(0, 0, 0, 0)},
      {" Navy ", rgb255(0, 0, 128)},
      {"#fffff", std::nullopt},
      {"#ggg", std::nullopt},
      {"rgb(1, 2)", std::nullopt},
      {"rgb(1, 2, x)", std::nullopt},
      {"rgb(1, 2, 3", std::nullopt},
      {"rgb(nan, 2, 3)", std::nullopt},
      {"hsl(0, 100%, 50%)", std::nullopt},
      {"burlywood", std::nullopt},
      {"", std::nullopt},
  };
  // A short hex digit counts twice, so the alpha 8 in "#0f08" is 0x88 = 136, while "80" in the
  // eight-digit form is 128.
  for (const auto& c : cases) EXPECT_EQ(CssStyle::color(c.value), c.color) << c.value;
  EXPECT_EQ(CssStyle::backgroundColor("url(x.png) no-repeat rgb(1, 2, 3)"), rgb255(1, 2, 3));
  EXPECT_EQ(CssStyle::backgroundColor("none"), std::nullopt);
}

TEST(CssStyle, ReadsFontSizesWeightsStylesAndFamilies) {
  // Expected sizes are in points for a surrounding size of 14: 16px is 16 * 72 / 96 = 12, 1.5em is
  // 1.5 * 14 = 21, but 2rem is 24, so rem counts from 12 instead. Huge and tiny sizes are held to
  // 1000 and 1; a number without a unit is refused.
  const struct {
    const char* value;
    std::optional<double> points;
  } sizes[] = {
      {"10pt", 10}, {"16px", 12}, {"13.3333px", 10}, {"1pc", 12},  {"1in", 72},      {"2.54cm", 72},
      {"1.5em", 21}, {"50%", 7},  {"2rem", 24},      {"large", 13.5}, {"smaller", 14 / 1.2}, {"1e9pt", 1000},
      {"0.001pt", 1}, {"12", std::nullopt}, {"-3pt", std::nullopt}, {"12 pt", std::nullopt}, {"big", std::nullopt},
      {"infpt", std::nullopt},
  };
  for (const auto& c : sizes) {
    const std::optional<double> points = CssStyle::fontSize(c.value, 14);
    // Stops the test on a mismatch, so that the dereference of both optionals below is valid.
    ASSERT_EQ(points.has_value(), c.points.has_value()) << c.value;
    if (points) {
      EXPECT_NEAR(*points, *c.points, 0.001) << c.value;
    }
  }
  EXPECT_EQ(CssStyle::fontElementSize("3"), 12);
  // A signed size is a step from size 3, whose 12 points are checked above, so "+1" means size 4.
  EXPECT_EQ(CssStyle::fontElementSize("+1"), 13.5);
  EXPECT_EQ(CssStyle::fontElementSize("-9"), 7.5);  // kept within 1 to 7
  EXPECT_EQ(CssStyle::fontElementSize("99"), 36);
  EXPECT_EQ(CssStyle::fontElementSize("2x"), std::nullopt);

  EXPECT_EQ(CssStyle::isBold("700"), true);
  EXPECT_EQ(CssStyle::isBold("Bold"), true);
  EXPECT_EQ(CssStyle::isBold("400"), false);
  EXPECT_EQ(CssStyle::isBold("lighter"), false);
  // An unknown keyword gives no answer, unlike "400" or "lighter", which plainly answer false.
  EXPECT_EQ(CssStyle::isBold("heavy"), std::nullopt);
  EXPECT_EQ(CssStyle::isItalic("oblique 10deg"), true);
  EXPECT_EQ(CssStyle::isItalic("normal"), false);
  EXPECT_EQ(CssStyle::isItalic("inherit"), std::nullopt);

  // Quoted names keep their commas, runs of spaces in unquoted names shrink to one, and empty
  // entries are dropped.
  EXPECT_EQ(CssStyle::families("\"Times New Roman\", Liberation   Serif ,'A, B', monospace,,"),
            (std::vector<std::string>{"Times New Roman", "Liberation Serif", "A, B", "monospace"}));
  EXPECT_TRUE(CssStyle::families("").empty());

  EXPECT_TRUE(CssStyle::decorations("underline solid rgb(1, 2, 3)").underline);
  EXPECT_TRUE(CssStyle::decorations("line-through underline").lineThrough);
  EXPECT_FALSE(CssStyle::decorations("none").underline);
}

}  // namespace
}  // namespace qv::platform
