/*
 * These tests run the letter-changing actions over attributed texts and compare both the
 * characters and the attributes of the result. Most cases go through converted(), which wraps a
 * plain string, runs one CaseAction and returns the string. The names-list tests point
 * QV_RESOURCE_DIR at a temporary directory, so they choose the list the action reads, while the
 * last test uses the shipped one.
 */
#include "actions/CaseAction.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unicode/uloc.h>

#include <filesystem>
#include <fstream>

#include "actions/Rot13Action.h"
#include "actions/TitleCaseAction.h"
#include "platform/AttributedString.h"
#include "platform/CaseMapping.h"
#include "platform/ResourceDirectory.h"
#include "platform/StringTable.h"
#include "support/Concurrently.h"

namespace qv {
namespace {

// All runs share one attribute key and differ only in its value, so a character that takes its
// neighbour's attributes shows up as a difference.
Attributes tagged(const char16_t* name) { return {{u"tag", AttributeValue(String(name))}}; }

String converted(CaseAction::ActionType type, const String& text) {
  AttributedString attributed(text);
  CaseAction(static_cast<int64_t>(type)).performAction(attributed);
  return attributed.string();
}

// The middle run grows from two characters to three, as "ß" becomes "SS". The added letter must
// carry that run's tag, and the run after it must keep its own although it has shifted by one.
TEST(CaseAction, ConvertsEachRunKeepingItsAttributes) {
  AttributedString text(u"stra", tagged(u"A"));
  text.append(u"ße", tagged(u"B"));
  text.append(u" x", tagged(u"C"));
  CaseAction(0).performAction(text);
  AttributedString expected(u"STRA", tagged(u"A"));
  expected.append(u"SSE", tagged(u"B"));
  expected.append(u" X", tagged(u"C"));
  EXPECT_EQ(text, expected);

  // Words are judged inside each run: the bold half of a word starts with a capital too.
  AttributedString split(u"hel", tagged(u"A"));
  split.append(u"lo wORLD", tagged(u"B"));
  CaseAction(2).performAction(split);
  EXPECT_EQ(split.string(), u"HelLo World");
}

// The rows pin down what each type leaves alone as well as what it changes. Sentence capitals keep
// "ABC", while the Alt type lowers the rest first, so "ONE. TWO" gives "One. Two". Line capitals
// touch only a letter in the first column: " ef" and "1x" stay as they are.
TEST(CaseAction, ConvertsAsEachTypeSays) {
  using Type = CaseAction::ActionType;
  struct Case {
    Type type;
    const char16_t* text;
    const char16_t* expected;
  };
  const Case cases[] = {
      {Type::uppercase, u"straße", u"STRASSE"},
      {Type::lowercase, u"ÀB C", u"àb c"},
      {Type::capitalizeWords, u"hello wORLD", u"Hello World"},
      {Type::capitalizeSentences, u"one. two! \u201cthree.\u201d four", u"One. Two! \u201cThree.\u201d Four"},
      {Type::capitalizeSentences, u"one.\ntwo ABC", u"One.\nTwo ABC"},
      {Type::capitalizeSentencesAlt, u"ONE. TWO", u"One. Two"},
      {Type::capitalizeLines, u"ab cd\n ef\n1x\nxy", u"Ab cd\n ef\n1x\nXy"},
      {Type::macosNameFix, u"mac os x and OS X, Mac OS; MacOS", u"macOS and macOS, macOS; macOS"},
      {Type::uppercase, u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(converted(c.type, c.text), c.expected) << static_cast<int>(c.type) << " " << toUtf8(c.text);
  }
  // 8 is outside the known types: the lookup must come back empty, and an action built with it
  // must leave the text unchanged.
  EXPECT_FALSE(CaseAction::actionType(8));
  EXPECT_EQ(converted(static_cast<Type>(8), u"ab"), u"ab");
}

// A text of several looks, as a word processor gives it: a bold word, a word half italic and half
// underlined, a red word after a full stop, a monospace line, and a line break with a look of its own.
AttributedString severalLooks() {
  AttributedString text(u"The ", tagged(u"plain"));
  text.append(u"quick", tagged(u"bold"));
  text.append(u" bro", tagged(u"italic"));
  text.append(u"wn", tagged(u"underline"));
  text.append(u" fox. ", tagged(u"plain"));
  text.append(u"jumps", tagged(u"red"));
  text.append(u" over\n", tagged(u"paragraph"));
  text.append(u"mac os x", tagged(u"monospace"));
  text.append(u" and the ", tagged(u"plain"));
  text.append(u"lazy", tagged(u"red"));
  text.append(u" dog\n", tagged(u"paragraph"));
  return text;
}

// The index of the first character whose attributes differ; -1 when every one matches.
int64_t firstChangedLook(const AttributedString& before, const AttributedString& after) {
  if (before.length() != after.length()) return 0;
  for (int64_t i = 0; i < before.length(); ++i) {
    if (before.attributes(i) != after.attributes(i)) return i;
  }
  return -1;
}

// Every action that changes letters keeps each character's look, whatever step rebuilds the text.
TEST(CaseAction, EveryLetterChangingActionKeepsEachCharactersLook) {
  using Type = CaseAction::ActionType;
  auto caseAction = [](Type type) { return std::make_shared<CaseAction>(static_cast<int64_t>(type)); };
  // The split word "brown" tells the actions apart. Capitalizing words works run by run and gives
  // "BroWn", while title case sees the whole word and gives "Brown", and also keeps "and the"
  // small. The lines row leaves "jumps" alone, since it starts a sentence but not a line.
  const struct {
    const char* name;
    ActionPtr action;
    const char16_t* expected;
  } cases[] = {
      {"uppercase", caseAction(Type::uppercase), u"THE QUICK BROWN FOX. JUMPS OVER\nMAC OS X AND THE LAZY DOG\n"},
      {"lowercase", caseAction(Type::lowercase), u"the quick brown fox. jumps over\nmac os x and the lazy dog\n"},
      {"words", caseAction(Type::capitalizeWords), u"The Quick BroWn Fox. Jumps Over\nMac Os X And The Lazy Dog\n"},
      {"sentences", caseAction(Type::capitalizeSentences), u"The quick brown fox. Jumps over\nMac os x and the lazy dog\n"},
      {"sentences, lower first", caseAction(Type::capitalizeSentencesAlt),
       u"The quick brown fox. Jumps over\nMac os x and the lazy dog\n"},
      {"lines", caseAction(Type::capitalizeLines), u"The quick brown fox. jumps over\nMac os x and the lazy dog\n"},
      {"title case", std::make_shared<TitleCaseAction>(), u"The Quick Brown Fox. Jumps Over\nMac Os X and the Lazy Dog\n"},
      {"rot13", std::make_shared<Rot13Action>(), u"Gur dhvpx oebja sbk. whzcf bire\nznp bf k naq gur ynml qbt\n"},
  };
  const AttributedString original = severalLooks();
  for (const auto& c : cases) {
    AttributedString text = original;
    c.action->performAction(text);
    EXPECT_EQ(text.string(), c.expected) << c.name;
    EXPECT_EQ(firstChangedLook(original, text), -1) << c.name;
  }
}

TEST(CaseAction, ConvertsALargeTextAsOneWhole) {
  // Large texts are converted a piece at a time: the result must not show where the pieces meet,
  // also where the conversion changes lengths ("ß") or depends on the neighbours (final sigma).
  String text;
  // The run of x grows from 0 to 96 and starts again, so lines are 17 to 113 units long and a
  // piece boundary can fall at many different points of the pattern.
  for (int line = 0; text.size() < 300000; ++line) {
    text += u"stra\u00dfe \u039f\u0394\u039f\u03a3 wORD" + String(static_cast<size_t>(line % 97), u'x') + u"\n";
  }
  const char* locale = uloc_getDefault();
  // The expected value maps the whole text in one call with the default locale, so a piece
  // converted without its neighbours would differ from it.
  EXPECT_EQ(converted(CaseAction::ActionType::uppercase, text), platform::uppercase(text, locale));
  EXPECT_EQ(converted(CaseAction::ActionType::lowercase, text), platform::lowercase(text, locale));
  EXPECT_EQ(converted(CaseAction::ActionType::capitalizeWords, text), platform::capitalized(text, locale));
}

TEST(CaseAction, ReadsTheNamesListIntoSortedItems) {
  // The input mixes the line ends CRLF, LF and U+2028 and has a blank line, which must give no
  // item. The options field " m, s " is reduced to "ms".
  const std::vector<TextLineFindItem> items =
      CaseAction::namesListItems(u"zeta\r\nmac os\tmacOS\n\niphone\tiPhone\t m, s \u2028apple tv\tApple TV\tx\ty\n");
  ASSERT_EQ(items.size(), 4u);
  // The order is not purely alphabetical: single words come first, then names of several words,
  // each group sorted. That is why "zeta" precedes "apple tv".
  EXPECT_EQ(items[0].first, u"iphone");
  EXPECT_EQ(items[0].second, u"iPhone");
  EXPECT_EQ(items[0].options, u"ms");
  EXPECT_EQ(items[1].first, u"zeta");
  EXPECT_EQ(items[1].second, u"");
  EXPECT_EQ(items[2].first, u"apple tv");
  EXPECT_TRUE(items[2].multiWord);
  EXPECT_EQ(items[3].first, u"mac os");
  // Order by code points: a letter beyond U+FFFF sorts after U+E000.
  EXPECT_LT(TextLineFindItem(u"\uE000"), TextLineFindItem(u"\U00010000"));
  // Equality looks at the find text alone; the differing replacements "b" and "c" do not count.
  EXPECT_EQ(TextLineFindItem(u"a\tb"), TextLineFindItem(u"a\tc"));
}

class NamesList : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so the pattern has to be a modifiable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-names-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    setenv("QV_RESOURCE_DIR", root_.c_str(), 1);
  }
  void TearDown() override {
    // The environment belongs to the whole process; left set, the variable would send later tests
    // to a directory that is about to be deleted.
    unsetenv("QV_RESOURCE_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // Each call replaces the former list. The temporary stream is closed at the end of the
  // statement, so the bytes are on file before the next conversion reads them. Binary mode keeps
  // them as given, including the invalid one used below.
  void write(const std::string& bytes) { std::ofstream(root_ / "namelist.txt", std::ios::binary) << bytes; }

  std::filesystem::path root_;
};

TEST_F(NamesList, RestoresTheWrittenFormsOfWholeWords) {
  using Type = CaseAction::ActionType;
  EXPECT_EQ(converted(Type::capitalizeCommonTechNames, u"IPHONE"), u"IPHONE");  // no list: unchanged

  write("iphone\n");
  // An entry without a second field is its own written form, so other spellings become "iphone".
  // "iphones" is a longer word and stays.
  EXPECT_EQ(converted(Type::capitalizeCommonTechNames, u"IPHONE, iPhone iphones"), u"iphone, iphone iphones");
  write("iphone\tiPhone\napple tv\tApple TV\nx+\tX\tm\n");
  // The new list must take effect at once, with no result left over from the former one. "apple
  // tv" with two spaces does not match the entry with one, and the "m" option makes "x+" a
  // pattern, so "xxx" as a whole becomes "X".
  EXPECT_EQ(converted(Type::capitalizeCommonTechNames, u"an IPHONE and an apple  tv, APPLE TV; xxx"),
            u"an iPhone and an apple  tv, Apple TV; X");
  // A name of several looks keeps each letter's look.
  AttributedString looks(u"an ", tagged(u"plain"));
  // The name crosses a run border: "i" is bold and "phone" italic. The replacement "iPhone" has to
  // be split at the same place, giving a bold "i" and an italic "Phone".
  looks.append(u"i", tagged(u"bold"));
  looks.append(u"phone", tagged(u"italic"));
  looks.append(u" and an APPLE", tagged(u"plain"));
  looks.append(u" TV", tagged(u"red"));
  AttributedString expected(u"an ", tagged(u"plain"));
  expected.append(u"i", tagged(u"bold"));
  expected.append(u"Phone", tagged(u"italic"));
  expected.append(u" and an Apple", tagged(u"plain"));
  expected.append(u" TV", tagged(u"red"));
  CaseAction(static_cast<int64_t>(Type::capitalizeCommonTechNames)).performAction(looks);
  EXPECT_EQ(looks.string(), expected.string());
  EXPECT_EQ(looks, expected);
  // The first line is valid and would turn "iphone" into "iPhone"; the unchanged result shows that
  // one bad byte disables the whole list.
  write("iphone\tiPhone\n\xff\n");  // not UTF-8: unchanged
  EXPECT_EQ(converted(Type::capitalizeCommonTechNames, u"iphone"), u"iphone");
}

TEST(CaseAction, ThreadsConvertTheirTextsAtOnce) {
  using Type = CaseAction::ActionType;
  String sentences, lines;
  for (int i = 0; i < 100; ++i) {
    sentences += u"one. two! \u201cthree.\u201d ";
    lines += u"ab cd\n";
  }
  // The reference results are made on one thread before the others start, so a difference inside
  // the loop points to state shared between conversions.
  const String capitalized = converted(Type::capitalizeSentences, sentences);
  const String linesCapitalized = converted(Type::capitalizeLines, lines);
  qv::testing::runConcurrently(4, [&](int) {
    for (int round = 0; round < 10; ++round) {
      EXPECT_EQ(converted(Type::capitalizeSentences, sentences), capitalized);
      EXPECT_EQ(converted(Type::capitalizeLines, lines), linesCapitalized);
      EXPECT_EQ(converted(Type::macosNameFix, u"mac os x and OS X"), u"macOS and macOS");
    }
  });
}

// Every literal entry of the shipped list must be able to match: under whole-word matching a find
// text that is not one word of the text system ("wi-fi" is two) never does.
TEST(CaseAction, EveryEntryOfTheShippedNamesListMatches) {
  std::ifstream file(std::filesystem::path(platform::resourceDirectory()) / "namelist.txt",
                     std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::vector<TextLineFindItem> items = CaseAction::namesListItems(fromUtf8(bytes));
  // With an empty list the loop below would check nothing and the test would pass.
  ASSERT_FALSE(items.empty());
  for (const TextLineFindItem& item : items) {
    if (!item.options.empty()) continue;  // a pattern, which names no literal text
    String upper = item.first;
    // Only ASCII letters are raised, one unit for one, so the find text keeps its length and other
    // characters stay as listed.
    for (char16_t& unit : upper) {
      if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
    const String& written = item.second.empty() ? item.first : item.second;
    // The neighbours "a" and "b" set the name between other words, so it has to be found inside a
    // text and not only as the whole of it.
    EXPECT_EQ(converted(CaseAction::ActionType::capitalizeCommonTechNames, u"a " + upper + u" b"),
              u"a " + written + u" b")
        << toUtf8(item.first);
  }
  // By the rule above no literal entry can match this hyphenated name, and the loop skips
  // patterns, so it is checked separately.
  EXPECT_EQ(converted(CaseAction::ActionType::capitalizeCommonTechNames, u"a WI-FI b"), u"a Wi-Fi b");
}

}  // namespace
}  // namespace qv
