#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "platform/String.h"

namespace qv::platform {
namespace {

std::optional<String> decode(const std::string& bytes) {
  String units(bytes.size(), u'\0');
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  char16_t* end = decodeUtf8Strict(in, in + bytes.size(), units.data());
  if (end == nullptr) return std::nullopt;
  units.resize(static_cast<size_t>(end - units.data()));
  return units;
}

std::string encode(const String& units) {
  std::string bytes(3 * units.size(), '\0');
  bytes.resize(static_cast<size_t>(encodeUtf8(units.data(), units.data() + units.size(), bytes.data()) - bytes.data()));
  return bytes;
}

TEST(Utf8, RefusesEveryIllFormedSequenceWhereverItStands) {
  const std::string wide(20, 'w');  // long enough for the sixteen-at-a-time loop first
  const char* const bad[] = {
      "\x80", "\xBF",                              // stray continuation bytes
      "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF",  // overlong forms
      "\xED\xA0\x80", "\xED\xBF\xBF",              // surrogates
      "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF",  // past U+10FFFF, never a lead
      "\xC3", "\xE2\x82", "\xF0\x9F\x98",          // cut off by the end
      "\xC3x", "\xE2\x82x", "\xF0\x9F\x98x",       // cut off by ASCII
      "\xE2\xC3\xA9",                              // a lead where a continuation belongs
  };
  for (const char* sequence : bad) {
    for (const std::string& text : {std::string(sequence), "ab" + std::string(sequence) + "cd", wide + sequence + wide}) {
      EXPECT_FALSE(decode(text)) << testing::PrintToString(text);
    }
  }
}

TEST(Utf8, AgreesWithTheReferenceConvertersOnMixedText) {
  // Random runs of ASCII, two-, three- and four-byte characters, lone surrogates and junk bytes.
  std::mt19937 random(7);
  const char16_t pieces[] = {u'a', u' ', 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0x2014, 0xD7FF, 0xE000, 0xFFFF};
  for (int round = 0; round < 2000; ++round) {
    String units;
    const int length = static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) {
      const unsigned kind = random() % 8;
      if (kind < 3) {
        units.append(random() % 24, u'x');
      } else if (kind < 6) {
        units.push_back(pieces[random() % std::size(pieces)]);
      } else if (kind == 6) {
        units += u"\U0001F600";
      } else {
        units.push_back(static_cast<char16_t>(0xD800 + random() % 0x800));  // may stand alone
      }
    }
    const std::string bytes = encode(units);
    ASSERT_TRUE(isValidUtf8(bytes));
    const String expected = fromUtf8(bytes);  // lone surrogates came out as U+FFFD
    EXPECT_EQ(decode(bytes), expected);
    std::string damaged = bytes;
    if (!damaged.empty()) damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
    const std::optional<String> expectedDamaged =
        isValidUtf8(damaged) ? std::optional<String>(fromUtf8(damaged)) : std::nullopt;
    EXPECT_EQ(decode(damaged), expectedDamaged) << testing::PrintToString(damaged);
  }
}

TEST(Utf8, WritesPairsAsOneSequenceAndLoneSurrogatesAsReplacement) {
  EXPECT_EQ(encode(u"\U0010FFFF\u00e9"), "\xF4\x8F\xBF\xBF\xC3\xA9");
  EXPECT_EQ(encode(String{u'a', 0xDBFF}), "a\xEF\xBF\xBD");  // a high one at the end
  EXPECT_EQ(encode(String{0xDC00, 0xD800}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace qv::platform
