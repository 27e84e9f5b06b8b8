/*
 * Checks the table of text encodings: its keys are unique and lead back to their entries, chosen
 * numbers stay fixed, the available list has a set order, and charset names and the locale select
 * the right entry. The lookups return pointers into one shared table, with null for no match, so
 * entries can be compared by address. The last test changes the process environment and restores
 * it before it ends.
 */
#include "platform/TextEncodings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <set>
#include <utility>
#include <string>

namespace qv::platform {
namespace {

TEST(TextEncodings, NumbersNamesAndConvertersAreUniqueAndResolve) {
  std::set<uint32_t> numbers, coreNumbers;
  std::set<std::string_view> names;
  for (const TextEncoding& encoding : TextEncodings::all()) {
    EXPECT_TRUE(numbers.insert(encoding.number).second) << encoding.name;
    EXPECT_TRUE(coreNumbers.insert(encoding.coreNumber).second) << encoding.name;
    EXPECT_TRUE(names.insert(encoding.name).second) << encoding.name;
    // Comparing addresses shows that the lookup finds this very entry and not another with equal
    // fields.
    EXPECT_EQ(TextEncodings::withNumber(encoding.number), &encoding);
    EXPECT_EQ(TextEncodings::withCoreNumber(encoding.coreNumber), &encoding);
    if (!encoding.converterName.empty()) {
      // The converter name only has to lead to some entry, not to this one, so several entries may
      // share a converter.
      EXPECT_NE(TextEncodings::withCharsetName(encoding.converterName), nullptr) << encoding.name;
    }
  }
  EXPECT_EQ(TextEncodings::available().size(), TextEncodings::all().size());
}

TEST(TextEncodings, KeepThePlatformsPersistentNumbers) {
  struct Case {
    uint32_t number;
    uint32_t coreNumber;
    std::string_view name;
  };
  // In the rows with large numbers, number is coreNumber with the top bit set: 0x0A01 becomes
  // 0x80000A01 and 0x10000100 becomes 0x90000100. The small numbers follow no such rule and need
  // their own mapping.
  const Case cases[] = {
      {1, 0x0600, "Western (ASCII)"},
      {4, 0x08000100, "Unicode (UTF-8)"},
      {5, 0x0201, "Western (ISO Latin 1)"},
      {7, 0x0BFF, "Non-lossy ASCII"},
      {8, 0x0420, "Japanese (Windows, DOS)"},
      {10, 0x0100, "Unicode (UTF-16)"},
      {12, 0x0500, "Western (Windows Latin 1)"},
      {30, 0x0000, "Western (Mac OS Roman)"},
      {0x90000100, 0x10000100, "Unicode (UTF-16BE)"},
      {0x94000100, 0x14000100, "Unicode (UTF-16LE)"},
      {0x8C000100, 0x0C000100, "Unicode (UTF-32)"},
      {0x80000A01, 0x0A01, "Japanese (Shift JIS)"},
      {0x80000632, 0x0632, "Chinese (GB 18030)"},
      {0x80000001, 0x0001, "Japanese (Mac OS)"},
  };
  for (const Case& c : cases) {
    const TextEncoding* encoding = TextEncodings::withNumber(c.number);
    ASSERT_NE(encoding, nullptr) << c.name;
    EXPECT_EQ(encoding->coreNumber, c.coreNumber) << c.name;
    EXPECT_EQ(encoding->name, c.name);
  }
  EXPECT_EQ(TextEncodings::withNumber(TextEncodings::NoEncoding), nullptr);
}

TEST(TextEncodings, AvailableListPutsUnicodeFirstThenGroupsByMacScript) {
  const auto& available = TextEncodings::available();
  const auto unicode = [](const TextEncoding* encoding) { return encoding->macEncoding == TextEncodings::UnicodeCore; };
  const auto firstOther = std::find_if_not(available.begin(), available.end(), unicode);
  // The exact count of Unicode entries, so adding one to the table means changing this number.
  EXPECT_EQ(firstOther - available.begin(), 8);
  EXPECT_TRUE(std::none_of(firstOther, available.end(), unicode));
  EXPECT_TRUE(std::is_sorted(available.begin(), firstOther, [](const TextEncoding* a, const TextEncoding* b) {
    return a->coreNumber < b->coreNumber;
  }));
  // The pair compares the script first and uses the core number only within one script.
  EXPECT_TRUE(std::is_sorted(firstOther, available.end(), [](const TextEncoding* a, const TextEncoding* b) {
    return std::pair(a->macEncoding, a->coreNumber) < std::pair(b->macEncoding, b->coreNumber);
  }));
  EXPECT_EQ(available.front()->name, "Unicode (UTF-16)");
  EXPECT_EQ((*firstOther)->name, "Western (Mac OS Roman)");
  EXPECT_EQ(available.back()->name, "Ukrainian (KOI8-U)");  // the largest Mac script, 0x98
}

TEST(TextEncodings, CharsetNamesFindTheStandardEntry) {
  EXPECT_EQ(TextEncodings::withCharsetName("SHIFT_JIS")->name, "Japanese (Shift JIS)");
  EXPECT_EQ(TextEncodings::withCharsetName("windows-1252")->name, "Western (Windows Latin 1)");
  EXPECT_EQ(TextEncodings::withCharsetName("latin1")->name, "Western (ISO Latin 1)");
  EXPECT_EQ(TextEncodings::withCharsetName("BIG5")->name, "Traditional Chinese (Big 5)");
  EXPECT_EQ(TextEncodings::withCharsetName("ANSI_X3.4-1968")->name, "Western (ASCII)");
  EXPECT_EQ(TextEncodings::withCharsetName("utf8")->name, "Unicode (UTF-8)");
  EXPECT_EQ(TextEncodings::withCharsetName("no such charset"), nullptr);
  // An empty name must find nothing, although the first test allows for entries with an empty
  // converterName.
  EXPECT_EQ(TextEncodings::withCharsetName(""), nullptr);
}

// LC_ALL overrides the other locale variables, so setting it alone decides the result. The two
// calls must differ within one process, which an answer cached at the first call would not.
TEST(TextEncodings, DefaultCStringEncodingFollowsTheEnvironmentsLocale) {
  const char* saved = getenv("LC_ALL");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string restore = saved != nullptr ? saved : "";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(TextEncodings::defaultCStringEncoding().name, "Western (ASCII)");
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(TextEncodings::defaultCStringEncoding().name, "Unicode (UTF-8)");
  if (saved != nullptr) {
    setenv("LC_ALL", restore.c_str(), 1);
  } else {
    // A variable that was not set is removed again; setting it to an empty string would leave a
    // different environment.
    unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace qv::platform
