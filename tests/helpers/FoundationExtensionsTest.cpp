/*
 * Checks hex conversion, the property list wrapper, zipping and a few container helpers. The hex
 * tests compare against hand-written rows, a round trip and a simple byte-by-byte encoder. The zip
 * test works in a uniquely named folder under the temporary directory and reads the archives back
 * through `platform::Zip`. It changes `TMPDIR` only as its last step, because the earlier steps
 * need a working temporary folder.
 */
#include "helpers/FoundationExtensions.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/FileIO.h"
#include "platform/PropertyList.h"
#include "platform/Uuid.h"
#include "platform/Zip.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(FoundationExtensions, HexTextBothWays) {
  EXPECT_EQ(hexEncoded(u""), u"");
  EXPECT_EQ(hexEncoded(u"abc"), u"616263");
  EXPECT_EQ(hexEncoded(u"\u00e9"), u"c3a9");
  EXPECT_EQ(hexEncoded(String(1, char16_t(0xD800))), u"");  // no UTF-8 form
  struct Case {
    String hex;
    String text;
  };
  // Two adjacent digits make one byte and a digit without a partner makes a byte by itself, so "6"
  // is U+0006. "ABC" gives the bytes AB and 0C; AB cannot start a UTF-8 sequence, so the result is
  // empty.
  const Case cases[] = {
      {u"61 62 63", u"abc"}, {u"616263", u"abc"}, {u"6", u"\u0006"}, {u"ABC", u""}, {u"zz", u""},
      {u"0x61,0x62", String(u"\0a\0b", 4)},  // "0" is a byte of its own, "x" and "," are skipped
      {u"C3A9", u"\u00e9"},
  };
  for (const auto& c : cases) EXPECT_EQ(hexDecoded(c.hex), c.text) << toUtf8(c.hex);
  for (StringView text : {u"plain", u"\u00e9t\u00e9 \U0001F600", u"line\nbreak"}) {
    EXPECT_EQ(hexDecoded(hexEncoded(text)), text);
  }
}

TEST(FoundationExtensions, HexDigitsAreRightAroundTheBlockSize) {
  // Digits and letters of one- and two-byte forms, in texts whose UTF-8 lengths fall below, on and
  // past the 16-byte blocks.
  String all;
  // Staying below 0x800 keeps each unit to one or two UTF-8 bytes and avoids surrogates, which
  // would have no UTF-8 form alone.
  for (char16_t unit = 1; unit < 0x800; unit += 7) all.push_back(unit);
  // Tries each length up to 40, then 137 and 234, so that both short tails and long runs of blocks
  // are covered.
  for (size_t length = 0; length <= all.size(); length += length < 40 ? 1 : 97) {
    const String text = all.substr(0, length);
    std::string expected;
    for (const unsigned char byte : toUtf8(text)) {
      expected += "0123456789abcdef"[byte >> 4];
      expected += "0123456789abcdef"[byte & 0xF];
    }
    EXPECT_EQ(toUtf8(hexEncoded(text)), expected) << length;
  }
}

TEST(FoundationExtensions, FileWrapperHoldsABinaryPropertyList) {
  Value::Dictionary list{{u"name", Value(u"x")}};
  FileWrapper wrapper(list, u"cleaner.plist");
  EXPECT_EQ(wrapper.preferredFilename, u"cleaner.plist");
  std::string bytes(wrapper.regularFileContents.begin(), wrapper.regularFileContents.end());
  EXPECT_EQ(bytes.rfind("bplist00", 0), 0u);
  EXPECT_EQ(platform::readPropertyList(bytes).value(), Value(list));
}

TEST(FoundationExtensions, ZipsAFileIntoOneFolderBesideIt) {
  fs::path root = fs::temp_directory_path() / ("qv-ext-" + toUtf8(platform::makeUuid()));
  fs::create_directories(root);
  platform::writeFileAtomically(root / "a.txt", "alpha");
  std::error_code error;
  auto archive = zipped(root / "a.txt", std::nullopt, error);
  ASSERT_TRUE(archive) << error.message();
  // With no destination given, ".zip" is added after the existing extension instead of replacing
  // it.
  EXPECT_EQ(*archive, root / "a.txt.zip");
  auto names = platform::Zip::list(*archive);
  ASSERT_TRUE(names);
  ASSERT_EQ(names->size(), 2u);
  EXPECT_EQ((*names)[1], (*names)[0] + "a.txt");  // "<folder>/" then "<folder>/a.txt"

  fs::create_directories(root / "dir");
  platform::writeFileAtomically(root / "dir" / "b", "b");
  EXPECT_EQ(zipped(root / "dir", root / "d.zip", error), root / "d.zip");
  // A folder is stored under its own name, without the extra enclosing folder that a single file
  // gets.
  EXPECT_EQ(platform::Zip::list(root / "d.zip"), (std::vector<std::string>{"dir/", "dir/b"}));

  EXPECT_FALSE(zipped(root / "missing", std::nullopt, error));
  EXPECT_TRUE(error);

  auto bytes = zipped(Data{'h', 'i'}, error);
  ASSERT_TRUE(bytes);
  // Zip data begins with the letters "PK".
  EXPECT_EQ((*bytes)[0], 'P');

  // Without a temporary folder both forms report an error instead of throwing.
  const char* saved = std::getenv("TMPDIR");
  // The text is copied before `setenv`, which may invalidate the pointer from `getenv`. Afterwards
  // `saved` is only tested for null.
  std::string previous = saved ? saved : "";
  setenv("TMPDIR", (root / "no-such-folder").c_str(), 1);
  EXPECT_FALSE(zipped(Data{'h', 'i'}, error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(zipped(root / "a.txt", root / "b.zip", error));
  EXPECT_TRUE(error);
  // A variable that was absent is removed again, since an empty value would not be the same state.
  saved ? setenv("TMPDIR", previous.c_str(), 1) : unsetenv("TMPDIR");
  fs::remove_all(root);
}

TEST(FoundationExtensions, SetsDictionariesAndUntypedValues) {
  EXPECT_EQ(makeIndexSet({3, 1, 3}), (std::set<int64_t>{1, 3}));
  Value::Dictionary a{{u"k", Value(int64_t{1})}};
  EXPECT_TRUE(isEqualToDictionary(a, a));
  // An integer 1 and a real 1.0 count as different values.
  EXPECT_FALSE(isEqualToDictionary(a, {{u"k", Value(1.0)}}));
  auto untyped = anyValues(std::map<String, int>{{u"n", 4}});
  EXPECT_EQ(std::any_cast<int>(untyped.at(u"n")), 4);
}

}  // namespace
}  // namespace qv
