/*
 * Feeds byte strings to EncodingDetector::detect and checks the encoding it picks, in the order in
 * which the evidence counts: a byte order mark, then well-formed UTF-8, then a guess. The first
 * two groups compare encoding names. The guessed group encodes a known text, detects, decodes with
 * the detected encoding and compares the text, so a differently named encoding that reads the
 * bytes alike passes too.
 */
#include "platform/EncodingDetector.h"

#include <gtest/gtest.h>

#include "platform/TextConverter.h"

namespace qv::platform {
namespace {

// The name must be one that TextEncodings knows and the text must fit that encoding, because both
// results are unwrapped without a check.
std::string encoded(const String& text, std::string_view encoding) {
  return TextConverter::encode(text, *TextEncodings::withName(encoding)).value();
}

TEST(EncodingDetector, ByteOrderMarksComeFirst) {
  struct Case {
    std::string bytes;
    std::string_view encoding;
  };
  // Explicit lengths keep the NUL bytes, at which a plain literal would end. The UTF-32 mark FF FE
  // 00 00 begins with the UTF-16 mark FF FE, so the longer one has to be tried first. Literals are
  // split where a letter such as "a" or "c" would otherwise be read as part of the hex escape
  // before it.
  const Case cases[] = {
      {std::string("\xFF\xFE\x00\x00" "a\0\0\0", 8), "Unicode (UTF-32)"},  // not UTF-16 "\0\0a\0..."
      {std::string("\x00\x00\xFE\xFF\0\0\0a", 8), "Unicode (UTF-32)"},
      {std::string("\xFF\xFE" "a\0", 4), "Unicode (UTF-16)"},
      {std::string("\xFE\xFF\0a", 4), "Unicode (UTF-16)"},
      {"\xEF\xBB\xBF" "caf\xE9", "Unicode (UTF-8)"},  // the mark wins over the bytes after it
  };
  for (const Case& c : cases) EXPECT_EQ(EncodingDetector::detect(c.bytes).name, c.encoding) << c.encoding;
}

TEST(EncodingDetector, WellFormedUtf8IsUtf8) {
  // Empty input and plain ASCII count as UTF-8; the last string has sequences of two, three and
  // four bytes.
  for (const std::string bytes : {"", "plain ASCII\n", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"}) {
    EXPECT_EQ(EncodingDetector::detect(bytes).name, "Unicode (UTF-8)") << bytes;
  }
}

// For the rest uchardet guesses; what matters is that the guess reads the text as it was written.
TEST(EncodingDetector, OtherTextsReadAsTheyWereWritten) {
  struct Case {
    String text;
    std::string_view writtenIn;
  };
  const Case cases[] = {
      {u"Le caf\u00E9 \u00E9tait d\u00E9j\u00E0 ferm\u00E9, et la for\u00EAt \u00E9tait tr\u00E8s belle en "
       u"\u00E9t\u00E9. Nous \u00E9tions \u00E0 la plage.",
       "Western (ISO Latin 1)"},
      {u"\u201CQuoted\u201D \u2013 it\u2019s the caf\u00E9\u2019s \u201Cbest\u201D coffee \u2026 na\u00EFve "
       u"\u2014 r\u00E9sum\u00E9 \u2022 \u20AC5",
       "Western (Windows Latin 1)"},
      {u"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0\u3067\u3059\u3002\u3053\u308C\u306F\u30C6\u30B9\u30C8\u3067"
       u"\u3059\u3002\u6771\u4EAC\u3068\u5927\u962A\u3068\u4EAC\u90FD\u3002\u79C1\u306F\u5B66\u751F\u3067"
       u"\u3059\u3002",
       "Japanese (Shift JIS)"},
      {u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043A\u0430\u043A \u0434\u0435\u043B\u0430? \u042D\u0442\u043E "
       u"\u043F\u0440\u043E\u0441\u0442\u043E\u0439 \u0440\u0443\u0441\u0441\u043A\u0438\u0439 \u0442\u0435"
       u"\u043A\u0441\u0442 \u0434\u043B\u044F \u043F\u0440\u043E\u0432\u0435\u0440\u043A\u0438.",
       "Cyrillic (Windows)"},
  };
  for (const Case& c : cases) {
    const std::string bytes = encoded(c.text, c.writtenIn);
    const TextEncoding& detected = EncodingDetector::detect(bytes);
    Result<String> read = TextConverter::decode(bytes, detected);
    ASSERT_TRUE(read) << c.writtenIn << " detected as " << detected.name;
    // Compares the text, not the name: the French sentence has the same bytes in ISO Latin 1 and
    // Windows Latin 1, so either guess is right.
    EXPECT_EQ(*read, c.text) << c.writtenIn << " detected as " << detected.name;
  }
}

TEST(EncodingDetector, BytesNoGuessReadsFallBackToTheCStringEncoding) {
  // A lone 0xFF is not UTF-8, and no guess that fails to read it is taken.
  const std::string bytes = "\xFF";
  const TextEncoding& detected = EncodingDetector::detect(bytes);
  // Compares addresses to tell whether the fallback itself came back; any other encoding must be
  // able to decode the byte.
  if (&detected != &TextEncodings::defaultCStringEncoding()) {
    EXPECT_TRUE(TextConverter::decode(bytes, detected)) << detected.name;
  }
}

}  // namespace
}  // namespace qv::platform
