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

  EXPECT_EQ(LineFormatConverter::convertToInternalNewLine(text), LineFormat::CRLF);
  ASSERT_EQ(text.string(), u"a\nb\n");
  EXPECT_EQ(text.attributes(1), blue);
  EXPECT_EQ(text.attributes(2), red);
  EXPECT_EQ(text.attributes(3), red);
}

// Every `unit` of `text` replaced by `inserted`, one unit at a time.
String replacedUnits(const String& text, char16_t unit, const String& inserted) {
  String result;
  for (const char16_t c : text) result += c == unit ? inserted : String(1, c);
  return result;
}

TEST(LineFormatConverter, LengthensAPlainTextLikeAReplacementOfEachBreak) {
  // A text of one run is lengthened where it lies, its units moved from the back a block of the
  // scan at a time; the long texts put breaks on the blocks' edges, which are counted from the end.
  String blocks;
  for (int i = 0; i < 50000; ++i) blocks += i % 97 == 0 || i % 1000 < 3 ? u'\n' : static_cast<char16_t>(u'a' + i % 26);
  for (const size_t fromEnd : {16383, 16384, 16385, 32768}) blocks[blocks.size() - fromEnd] = u'\n';
  String sparse(40000, u'x');
  sparse.front() = u'\n';
  sparse.back() = u'\n';
  const Attributes red{{AttributeName::Color, Color::rgb(1, 0, 0)}};
  const String texts[] = {
      u"\n",          u"\n\n\n",     u"\na\n",    u"ab\r\ncd\re\n",
      u"\U0001F600\n\u0301\n\U0001F600",    u"no break", blocks, sparse,
  };
  for (const String& original : texts) {
    for (const String& inserted : {String(u"\r\n"), String(u"\u2029\u2029\u2029")}) {
      AttributedString text(original, red);
      LineFormatConverter::find(u"\n", inserted, text);
      EXPECT_TRUE(text.string() == replacedUnits(original, u'\n', inserted)) << toUtf8(original.substr(0, 20));
      Range run;
      EXPECT_EQ(text.attributes(0, &run), red);
      EXPECT_EQ(run, (Range{0, text.length()}));
    }
  }
  // A text edited before keeps its one run over the longer text.
  AttributedString edited(u"a\nb", red);
  edited.replaceCharacters({2, 1}, u"c\nd");
  edited.replaceCharacters({0, 1}, u"\n");
  LineFormatConverter::find(u"\n", u"\r\n", edited);
  EXPECT_EQ(edited.string(), u"\r\n\r\nc\r\nd");
  Range run;
  EXPECT_EQ(edited.attributes(6, &run), red);
  EXPECT_EQ(run, (Range{0, 8}));
}

TEST(LineFormatConverter, FindsTheOccurrencesASearchFromTheEndFinds) {
  const struct {
    const char16_t* text;
    const char16_t* find;
    const char16_t* replacement;
    const char16_t* expected;
  } cases[] = {
      {u"a\r\r\nb\r\n", u"\r\n", u"\n", u"a\r\nb\n"},
      {u"\r\n\r\n", u"\r\n", u"\n", u"\n\n"},
      // "aa" overlaps itself: from the end, the last two of "aaa" are the occurrence.
      {u"aaa", u"aa", u"b", u"ab"},
      {u"aaa", u"aa", u"bcd", u"abcd"},
      {u"xabcabcx", u"abc", u"-", u"x--x"},
  };
  for (const auto& c : cases) {
    AttributedString text{String(c.text)};
    LineFormatConverter::find(c.find, c.replacement, text);
    EXPECT_EQ(text.string(), c.expected) << toUtf8(c.text);
  }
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
