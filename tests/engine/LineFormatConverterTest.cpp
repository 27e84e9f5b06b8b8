#include "engine/LineFormatConverter.h"

#include <gtest/gtest.h>

#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/UserDefaults.h"

namespace qv {
namespace {

TEST(LineFormatConverter, FirstLineBreakDecidesTheStyle) {
  const struct {
    const char16_t* text;
    LineFormat format;
  } cases[] = {
      {u"", LineFormat::None},
      {u"abc", LineFormat::None},
      {u"a\nb\r\n", LineFormat::LF},
      {u"a\rb\nc", LineFormat::CR},
      {u"a\r", LineFormat::CR},
      {u"a\r\nb\rc", LineFormat::CRLF},
      {u"a\u2029b\n", LineFormat::ParagraphSeparator},
      {u"a\u2028b", LineFormat::LineSeparator},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineFormatConverter::determineLineFormatFromString(c.text), c.format) << toUtf8(c.text);
  }
}

TEST(LineFormatConverter, ConvertsToLineFeedsAndBack) {
  platform::UserDefaults::setStandard(platform::UserDefaults::inMemory());
  const struct {
    const char16_t* original;
    const char16_t* internal;  // what the actions see
    LineFormat remembered;
    const char16_t* restored;
  } cases[] = {
      {u"a\r\nb\r\nc", u"a\nb\nc", LineFormat::CRLF, u"a\r\nb\r\nc"},
      // A lone CR first: every CR becomes a break, the CR of a CR LF too.
      {u"x\ry\r\nz", u"x\ny\n\nz", LineFormat::CR, u"x\ry\r\rz"},
      // LF first: a CR LF further on stays as it is.
      {u"a\nb\r\nc", u"a\nb\r\nc", LineFormat::LF, u"a\nb\r\nc"},
      // Unicode separators become "\n" for good.
      {u"a\u2029b\u2029", u"a\nb\n", LineFormat::LF, u"a\nb\n"},
      {u"a\u2028b", u"a\nb", LineFormat::LF, u"a\nb"},
      {u"plain", u"plain", LineFormat::LF, u"plain"},
  };
  for (const auto& c : cases) {
    AttributedString text{String(c.original)};
    EXPECT_EQ(LineFormatConverter::convertToInternalNewLine(text), c.remembered) << toUtf8(c.original);
    EXPECT_EQ(text.string(), c.internal) << toUtf8(c.original);
    LineFormatConverter::convertToExternalNewLine(text, c.remembered);
    EXPECT_EQ(text.string(), c.restored) << toUtf8(c.original);
  }
}

TEST(LineFormatConverter, CanLeaveUnicodeSoftReturnsAlone) {
  platform::UserDefaults::setStandard(platform::UserDefaults::inMemory());
  QVPreferences::setBool(true, QVPrefKey::AppIgnoreUnicodeSoftReturns);
  AttributedString text(u"a\u2028b");
  EXPECT_EQ(LineFormatConverter::convertToInternalNewLine(text), LineFormat::LF);
  EXPECT_EQ(text.string(), u"a\u2028b");
  platform::UserDefaults::setStandard(platform::UserDefaults::inMemory());
}

TEST(LineFormatConverter, ReplacedBreaksKeepTheirAttributes) {
  const Attributes red{{AttributeName::Color, Color::rgb(1, 0, 0)}};
  const Attributes blue{{AttributeName::Color, Color::rgb(0, 0, 1)}};
  AttributedString text(u"a", red);
  text.append(u"\n", blue);
  text.append(u"b\n", red);

  LineFormatConverter::convertToExternalNewLine(text, LineFormat::CRLF);

  ASSERT_EQ(text.string(), u"a\r\nb\r\n");
  EXPECT_EQ(text.attributes(1), blue);
  EXPECT_EQ(text.attributes(2), blue);
  EXPECT_EQ(text.attributes(3), red);
  EXPECT_EQ(text.attributes(5), red);
}

TEST(LineFormatConverter, AcceptsOnlyTheThreeWritableStyles) {
  LineFormatConverter converter;
  converter.setLineFormat(LineFormat::CRLF);
  converter.setLineFormat(LineFormat::ParagraphSeparator);
  converter.setLineFormat(LineFormat::None);
  EXPECT_EQ(converter.lineFormat(), LineFormat::CRLF);
}

TEST(LineFormatConverter, OnlyTheOutermostScopeConverts) {
  AttributedString text(u"a\r\nb");
  {
    LineFormatConverter::CleanScope outer(text);
    EXPECT_EQ(text.string(), u"a\nb");
    {
      LineFormatConverter::CleanScope inner(text);
      EXPECT_FALSE(inner.isOutermost());
      text.replaceCharacters({text.length(), 0}, u"\nc");
      inner.finish();
      EXPECT_EQ(text.string(), u"a\nb\nc");
    }
    outer.finish();
  }
  EXPECT_EQ(text.string(), u"a\r\nb\r\nc");

  // A scope left by an exception still closes, so the next clean is outermost again.
  AttributedString other(u"x\ry");
  try {
    LineFormatConverter::CleanScope scope(other);
    throw 1;
  } catch (int) {
  }
  LineFormatConverter::CleanScope next(other);
  EXPECT_TRUE(next.isOutermost());
}

TEST(LineFormatConverter, PlainStringsConvertLikeAttributedOnes) {
  String text = u"a\nb\n";
  LineFormatConverter::convertPlainToExternalNewLine(text, LineFormat::CR);
  EXPECT_EQ(text, u"a\rb\r");
  EXPECT_EQ(LineFormatConverter::stringWithLineEnding(LineFormat::CRLF), u"\r\n");
  EXPECT_EQ(LineFormatConverter::stringWithLineEnding(LineFormat::LineSeparator), u"\n");
}

}  // namespace
}  // namespace qv
