/*
 * Checks the list of text encodings and the lookup from a name to its number. The names and the
 * numbers are parallel lists, joined by position. A lookup takes a full name, or the short name
 * inside the brackets for the Western and Unicode families, and ignores letter case; the file
 * cleaner's variant replaces a failed lookup with UTF-8.
 */
#include "client/TextEncodingNames.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(TextEncodingNames, ListBeginsWithTheUnicodeEncodingsInTheirOrder) {
  const std::vector<String> names = availableTextEncodingNames();
  ASSERT_EQ(names.size(), availableTextEncodings().size());
  EXPECT_EQ(names[0], u"Unicode (UTF-16)");
  EXPECT_EQ(names[1], u"Unicode (UTF-7)");
  EXPECT_EQ(names[2], u"Unicode (UTF-8)");
  EXPECT_EQ(availableTextEncodings()[2], kCFStringEncodingUTF8);
}

TEST(TextEncodingNames, FullNamesInAnyCaseAndShortNamesAfterWesternOrUnicode) {
  struct Case {
    String name;
    std::optional<uint32_t> encoding;
  };
  // "Mac OS Roman" has the number 0, so a found encoding must be told from none by the optional,
  // not by testing for zero.
  const Case cases[] = {
      {u"Unicode (UTF-8)", 0x08000100},
      {u"UNICODE (UTF-8)", 0x08000100},
      {u"utf-8", 0x08000100},
      {u"UTF-16", 0x0100},
      {u"iso latin 1", 0x0201},
      {u"Mac OS Roman", 0x0000},
      {u"cyrillic (windows)", 0x0502},
      {u"Shift JIS", std::nullopt},  // its prefix is "Japanese"
      {u"KOI8-R", std::nullopt},     // its prefix is "Cyrillic"
      {u"windows", std::nullopt},    // a short name matches whole, not a part of one
      {u"", std::nullopt},
      {u"Automatic", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textEncodingNamed(c.name), c.encoding) << toUtf8(c.name);
    EXPECT_EQ(validateEncodingName(c.name), c.encoding.has_value()) << toUtf8(c.name);
  }
}

TEST(TextEncodingNames, TheFileCleanerFallsBackToUtf8) {
  EXPECT_EQ(encodingValueFrom(std::nullopt), kCFStringEncodingUTF8);
  EXPECT_EQ(encodingValueFrom(u"Automatic"), kCFStringEncodingUTF8);
  EXPECT_EQ(encodingValueFrom(u"bogus"), kCFStringEncodingUTF8);
  EXPECT_EQ(encodingValueFrom(u"Unicode (UTF-8)"), kCFStringEncodingUTF8);
  // Zero is a valid answer here and must not trigger the fallback.
  EXPECT_EQ(encodingValueFrom(u"Western (Mac OS Roman)"), 0u);
  EXPECT_EQ(encodingValueFrom(u"iso latin 9"), 0x020Fu);
}

}  // namespace
}  // namespace qv
