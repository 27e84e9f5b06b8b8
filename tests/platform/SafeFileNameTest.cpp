/*
 * Pins down how safeFileName turns a display name, a number and an extension into one file name. A
 * table covers separators, dot names, control characters and numbering, then a long name tests the
 * length cap.
 */
#include "platform/SafeFileName.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

TEST(SafeFileName, GivesOneVisibleComponentForAnyName) {
  struct Case {
    String name;
    int number;
    std::string file;
  };
  const Case cases[] = {
      {u"Tidy", 1, "Tidy.ext"},
      {u"a/b", 1, "a-b.ext"},
      {u"../x", 1, "---x.ext"},
      {u".", 1, "-.ext"},
      {u"..", 1, "--.ext"},
      {u"/", 1, "-.ext"},
      {u"", 1, "Untitled.ext"},
      {u"line\nbreak\ttab\x7F", 1, "line-break-tab-.ext"},
      {String(u"nul\0x", 5), 1, "nul-x.ext"},
      {u"a.b.c", 1, "a.b.c.ext"},
      {u"café ünïcode", 1, "café ünïcode.ext"},
      {u"Tidy", 3, "Tidy 3.ext"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(safeFileName(c.name, "ext", u"Untitled", c.number), c.file) << toUtf8(c.name);
  }
}

TEST(SafeFileName, CutsLongNamesAtACharacterBoundaryKeepingTheNumberAndExtension) {
  // 200 two-byte characters: 400 bytes of UTF-8.
  const String longName(200, u'é');
  for (int number : {1, 12}) {
    const std::string file = safeFileName(longName, "quorvane9cleaner", u"Untitled", number);
    EXPECT_LE(file.size(), 255u);
    const std::string suffix = (number > 1 ? " " + std::to_string(number) : "") + ".quorvane9cleaner";
    // The check must stop the test here: the substr below subtracts the suffix length, which would
    // wrap around for a shorter file name.
    ASSERT_TRUE(file.ends_with(suffix)) << file;
    const std::string stem = file.substr(0, file.size() - suffix.size());
    EXPECT_EQ(fromUtf8(stem), String(stem.size() / 2, u'é'));  // whole characters only
    // Only whole characters are dropped. Number 1 leaves 255 - 17 = 238 bytes, exactly 119
    // characters; number 12 leaves 235, so 117 characters and 254 bytes in total.
    EXPECT_GE(file.size(), 254u);
  }
}

}  // namespace
}  // namespace qv::platform
