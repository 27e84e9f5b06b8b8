/*
 * Checks the UTF-8 decoder and encoder on each code path that the processor offers, with ICU as
 * the reference. The fixture selects a path before each test and restores the best one afterwards,
 * because the choice is shared by the whole process. The helpers decode and encode wrap the raw
 * pointer functions and supply the buffers. The tests then move valid, broken and random sequences
 * across positions around 64-byte blocks, where a wide path is most likely to differ from a plain
 * loop.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>
#include <unicode/ustring.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/String.h"

namespace qv::platform {
namespace {

std::optional<String> decode(const std::string& bytes) {
  // One unit per byte is always enough room: characters of one to three bytes become one unit, and
  // those of four bytes become two.
  String units(bytes.size(), u'\0');
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  char16_t* end = decodeUtf8Strict(in, in + bytes.size(), units.data());
  // Null means that the text was refused. Otherwise the pointer marks the end of what was written,
  // and the buffer is cut to it.
  if (end == nullptr) return std::nullopt;
  units.resize(static_cast<size_t>(end - units.data()));
  return units;
}

std::string encode(const String& units) {
  // Three bytes per unit is the most needed. A pair takes four bytes for its two units, and a lone
  // surrogate becomes U+FFFD, which takes three.
  std::string bytes(3 * units.size(), '\0');
  bytes.resize(static_cast<size_t>(encodeUtf8(units.data(), units.data() + units.size(), bytes.data()) - bytes.data()));
  return bytes;
}

// ICU's strict converters are the reference: ill-formed UTF-8 fails, a lone surrogate becomes U+FFFD.
std::optional<String> referenceDecode(const std::string& bytes) {
  // The extra unit leaves room for the terminating zero that ICU adds when it fits.
  String units(bytes.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, bytes.data(),
                static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  units.resize(static_cast<size_t>(length));
  return units;
}

std::string referenceEncode(const String& units) {
  std::string bytes(3 * units.size() + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(bytes.data(), static_cast<int32_t>(bytes.size()), &length, units.data(),
                     static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  bytes.resize(static_cast<size_t>(length));
  return bytes;
}

// Every Unicode scalar value in order, in both forms.
struct EveryCharacter {
  std::string bytes;
  String units;
};

// Built once on first use and then shared, since the text has 4,382,592 bytes and is needed again
// for each path.
const EveryCharacter& everyCharacter() {
  static const EveryCharacter all = [] {
    EveryCharacter text;
    for (UChar32 code = 0; code <= 0x10FFFF; ++code) {
      // Surrogates are not characters and have no valid UTF-8 form, so including them would make
      // the whole text ill-formed.
      if (U_IS_SURROGATE(code)) continue;
      char bytes[4];
      int32_t length = 0;
      U8_APPEND_UNSAFE(bytes, length, code);
      text.bytes.append(bytes, static_cast<size_t>(length));
      char16_t units[2];
      length = 0;
      U16_APPEND_UNSAFE(units, length, code);
      text.units.append(units, static_cast<size_t>(length));
    }
    return text;
  }();
  return all;
}

// Valid text of one- to three-byte characters (the wide paths' blocks), cut to exactly `length`
// bytes by ASCII at its end.
std::string mixedText(size_t length) {
  static const char* const pieces[] = {"a", "\xC3\xA9", "\xE2\x80\x94", " ", "\xE6\x97\xA5", "\xDF\xBF", "\xEF\xBF\xBF"};
  std::string text;
  for (size_t i = 0; text.size() < length; ++i) {
    // Adding i / 3 shifts the order, so the pieces repeat after 21 steps and not after 7, which
    // varies how character lengths meet block edges.
    const std::string piece = pieces[(i * 5 + i / 3) % std::size(pieces)];
    // A piece that would not fit is replaced by enough b's to fill the rest. For length 2, "a" is
    // followed by a two-byte piece that is too long, so the result is "ab".
    text += text.size() + piece.size() <= length ? piece : std::string(length - text.size(), 'b');
  }
  return text;
}

// Where two long texts first differ, to keep a failure's message short.
template <typename Text>
std::string firstDifference(const std::optional<Text>& got, const Text& expected) {
  if (!got) return "refused";
  // If one text is the beginning of the other, the position reported is the length of the shorter
  // one.
  size_t at = 0;
  while (at < got->size() && at < expected.size() && (*got)[at] == expected[at]) ++at;
  return "first difference at " + std::to_string(at) + " of " + std::to_string(expected.size());
}

// Each test runs on every path the processor has.
struct NamedPath {
  Utf8Path path;
  const char* name;
};

// GoogleTest finds this by argument lookup and prints the path's name in place of the raw bytes of
// the struct.
void PrintTo(const NamedPath& path, std::ostream* out) { *out << path.name; }

const NamedPath Paths[] = {{Utf8Path::Plain, "Plain"}, {Utf8Path::Avx2, "Avx2"}, {Utf8Path::Avx512, "Avx512"}};

class Utf8 : public testing::TestWithParam<NamedPath> {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so a path the processor lacks is not
    // reported as a failure.
    if (!useUtf8Path(GetParam().path)) GTEST_SKIP() << "this processor has no " << GetParam().name << " path";
  }
  void TearDown() override { useUtf8Path(Utf8Path::Best); }
};

// The path's name becomes part of the test's name, so a failure shows which path it came from.
INSTANTIATE_TEST_SUITE_P(Paths, Utf8, testing::ValuesIn(Paths),
                         [](const testing::TestParamInfo<NamedPath>& info) { return info.param.name; });

TEST_P(Utf8, RefusesEveryIllFormedSequenceWhereverItStands) {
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
    // The lengths near 64 place the sequence before, across and after the edge of a block. With 63
    // bytes in front, its first byte ends one block and the rest begins the next.
    for (const size_t before : {0, 2, 20, 61, 62, 63, 64, 65, 130}) {
      // Each sequence is tried at the very end and with more text behind it. That text starts with
      // the ASCII letter a, so it cannot complete a sequence that was cut off.
      for (const std::string& text : {mixedText(before) + sequence, mixedText(before) + sequence + mixedText(70)}) {
        EXPECT_FALSE(decode(text)) << testing::PrintToString(text);
      }
    }
  }
}

TEST_P(Utf8, ConvertsEveryCharacterAtEveryOffsetOfABlock) {
  const EveryCharacter& all = everyCharacter();
  // Each added a moves all the characters by one byte, so after 64 rounds each has started at
  // every position in a block.
  for (size_t offset = 0; offset < 64; ++offset) {
    const std::string bytes = std::string(offset, 'a') + all.bytes;
    const String units = String(offset, u'a') + all.units;
    const std::optional<String> decoded = decode(bytes);
    // Compares with == inside EXPECT_TRUE because EXPECT_EQ would print both texts, which are
    // millions of units long.
    EXPECT_TRUE(decoded == units) << offset << ": " << firstDifference(decoded, units);
    const std::optional<std::string> encoded = encode(units);
    EXPECT_TRUE(encoded == bytes) << offset << ": " << firstDifference(encoded, bytes);
  }
}

TEST_P(Utf8, AgreesWithTheReferenceOnEveryLeadAndContinuationAtEveryOffset) {
  std::vector<std::string> patterns;
  // These are all pairs of a non-ASCII first byte and any second byte, 128 * 256 = 32768 patterns.
  // Longer patterns use only the edge values below to keep the number manageable.
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int second = 0; second <= 0xFF; ++second) patterns.push_back({static_cast<char>(lead), static_cast<char>(second)});
  }
  // The edges of each lead's second-byte range, and of the continuation range.
  const unsigned char seconds[] = {0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0};
  const unsigned char later[] = {0x7F, 0x80, 0xBF, 0xC0};
  for (int lead = 0xE0; lead <= 0xF7; ++lead) {
    for (const unsigned char second : seconds) {
      for (const unsigned char third : later) {
        const std::string three{static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third)};
        patterns.push_back(three);
        // Leads below F0 start at most three bytes, so a fourth byte is added only from F0 on.
        if (lead < 0xF0) continue;
        for (const unsigned char fourth : later) patterns.push_back(three + static_cast<char>(fourth));
      }
    }
  }
  const std::string after = mixedText(70);
  for (size_t offset = 0; offset < 64; ++offset) {
    const std::string before = mixedText(offset);
    for (const std::string& pattern : patterns) {
      for (const std::string& text : {before + pattern + after, before + pattern}) {
        // ASSERT stops at the first mismatch, since millions of texts pass through here and one
        // fault could flood the output.
        ASSERT_EQ(decode(text), referenceDecode(text)) << testing::PrintToString(text);
      }
    }
  }
}

TEST_P(Utf8, RefusesACharacterCutByTheEnd) {
  for (const std::string sequence : {"\xC3\xA9", "\xE2\x80\x94", "\xF0\x9F\x98\x80"}) {
    for (size_t before = 0; before < 140; ++before) {
      // The last step keeps the whole character, which must decode, so the loop also shows that
      // the text in front is not what gets refused.
      for (size_t kept = 1; kept <= sequence.size(); ++kept) {
        const std::string text = mixedText(before) + sequence.substr(0, kept);
        EXPECT_EQ(decode(text).has_value(), kept == sequence.size()) << testing::PrintToString(text);
      }
    }
  }
}

TEST_P(Utf8, AgreesWithTheReferenceOnRandomAndDamagedTexts) {
  // Random runs of ASCII, two- and three-byte characters, in two rounds of three also four-byte
  // ones and lone surrogates, of lengths up to several blocks; then the same with a few bytes
  // replaced by random ones.
  std::mt19937 random(7);
  const char16_t pieces[] = {u'a', u' ', 0, 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0x2014, 0xD7FF, 0xE000, 0xFFFF};
  for (int round = 0; round < 3000; ++round) {
    String units;
    // This counts draws, not units: a single draw can add up to 23 letters x, or none.
    const int length = static_cast<int>(random() % (round % 10 == 0 ? 400 : 60));
    for (int i = 0; i < length; ++i) {
      // Kinds 6 and 7, the four-byte character and the surrogates, can only come up when eight
      // kinds are drawn from.
      const unsigned kind = random() % (round % 3 == 0 ? 6 : 8);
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
    // The reference replaces lone surrogates, so these bytes are valid UTF-8 even when the units
    // were not well formed.
    const std::string bytes = referenceEncode(units);
    ASSERT_EQ(encode(units), bytes) << testing::PrintToString(units);
    EXPECT_EQ(decode(bytes), referenceDecode(bytes));
    std::string damaged = bytes;
    for (unsigned hits = 1 + random() % 3; hits > 0 && !damaged.empty(); --hits) {
      damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
    }
    // A random byte may equal the one it replaces or form another valid character, so damaged text
    // is not always refused. Only the reference can say what is right.
    EXPECT_EQ(decode(damaged), referenceDecode(damaged)) << testing::PrintToString(damaged);
  }
}

TEST_P(Utf8, WritesPairsAsOneSequenceAndLoneSurrogatesAsReplacementAtEveryOffset) {
  EXPECT_EQ(encode(u"\U0010FFFF\u00e9"), "\xF4\x8F\xBF\xBF\xC3\xA9");
  EXPECT_EQ(encode(String{u'a', 0xDBFF}), "a\xEF\xBF\xBD");  // a high one at the end
  // A low surrogate before a high one is no pair, so each becomes its own replacement character.
  EXPECT_EQ(encode(String{0xDC00, 0xD800}), "\xEF\xBF\xBD\xEF\xBF\xBD");
  const String filler = u"a\u00e9\u2014b";
  const String surrogates[] = {u"\U0001F600", String{0xD83D}, String{0xDE00}, String{0xDE00, 0xD83D},
                               String{0xD83D, 0xD83D, 0xDE00}};
  for (size_t offset = 0; offset < 70; ++offset) {
    String before;
    while (before.size() < offset) before.push_back(filler[before.size() % filler.size()]);
    for (const String& surrogate : surrogates) {
      for (const String& units : {before + surrogate, before + surrogate + before + before}) {
        EXPECT_EQ(encode(units), referenceEncode(units)) << testing::PrintToString(units);
      }
    }
  }
  String lone;
  // The x after each surrogate keeps it from joining the next one, so all 0x800 of them stand
  // alone and give the same three bytes.
  for (char16_t unit = 0xD800; unit <= 0xDFFF; ++unit) lone += String{unit, u'x'};
  std::string expected;
  for (int i = 0; i < 0x800; ++i) expected += "\xEF\xBF\xBDx";
  EXPECT_EQ(encode(lone), expected);
}

}  // namespace
}  // namespace qv::platform
