/*
 * Checks searching, splitting, joining, reversing and font changes on attributed text, with
 * attention to which attributes each piece of the result carries. `styled` builds texts from
 * tagged pieces, so one comparison covers both characters and attributes. The font tests use a
 * fixture that installs a small in-memory font manager before each test and removes it afterwards;
 * their sample text must be built while that manager is in place.
 */
#include "helpers/KQAttributedStringUtil.h"

#include <gtest/gtest.h>

#include "platform/FontManager.h"

namespace qv {
namespace {

// The tag has no meaning of its own; it only makes a stretch recognisable after an edit.
Attributes tagged(const char16_t* name) { return {{u"tag", AttributeValue(String(name))}}; }

struct Piece {
  const char16_t* text;
  const char16_t* tag;  // nullptr: no attributes
};

AttributedString styled(std::initializer_list<Piece> pieces) {
  AttributedString text;
  for (const Piece& piece : pieces) text.append(piece.text, piece.tag ? tagged(piece.tag) : Attributes{});
  return text;
}

std::vector<String> strings(const std::vector<AttributedString>& pieces) {
  std::vector<String> result;
  for (const auto& piece : pieces) result.push_back(piece.string());
  return result;
}

TEST(KQAttributedStringUtil, ReplacementTakesTheLookOfTheTextItReplaces) {
  AttributedString text = styled({{u"a ", nullptr}, {u"cat", u"bold"}, {u" and a ", nullptr}, {u"cat", u"red"}});
  kq_find(text, u"cat", u"dog");
  EXPECT_EQ(text, styled({{u"a ", nullptr}, {u"dog", u"bold"}, {u" and a ", nullptr}, {u"dog", u"red"}}));

  AttributedString growing(u"aaa");
  kq_find(growing, u"a", u"aa");
  // Each "a" is replaced once. Inserted text is not searched again, or the replacement would never
  // end.
  EXPECT_EQ(growing.string(), u"aaaaaa");

  // Searched from the end: of the overlapping "aa" in "aaa", the last one is replaced.
  AttributedString overlapping = styled({{u"a", u"1"}, {u"a", u"2"}, {u"a", u"3"}});
  kq_find(overlapping, u"aa", u"b");
  // The match covers the pieces tagged 2 and 3, and the replacement takes the attributes of its
  // first character.
  EXPECT_EQ(overlapping, styled({{u"a", u"1"}, {u"b", u"2"}}));

  AttributedString mixedCase(u"Cat cat");
  // The default search respects case, so "Cat" stays. Passing 1, as below, makes "CAT" match both
  // spellings.
  EXPECT_EQ(kq_attributedStringByReplacing(mixedCase, u"cat", u"dog").string(), u"Cat dog");
  kq_find(mixedCase, u"CAT", u"dog", 1);
  EXPECT_EQ(mixedCase.string(), u"dog dog");

  AttributedString unchanged(u"abc");
  kq_find(unchanged, u"", u"x");
  kq_find(unchanged, u"z", u"x");
  EXPECT_EQ(unchanged.string(), u"abc");
}

TEST(KQAttributedStringUtil, SplitsIntoPiecesParagraphsAndRegexComponents) {
  using Strings = std::vector<String>;
  // A separator at the end yields a last empty piece, and a text without one comes back whole.
  EXPECT_EQ(strings(kq_componentsSeparatedByString(AttributedString(u"a,b,"), u",")), (Strings{u"a", u"b", u""}));
  EXPECT_EQ(strings(kq_componentsSeparatedByString(AttributedString(u"abc"), u",")), (Strings{u"abc"}));
  EXPECT_EQ(kq_componentRangesSeparatedByString(AttributedString(u"a,b"), u","), (std::vector<Range>{{0, 1}, {2, 1}}));

  // A final line break does not open another line, unlike a final separator above. The blank line
  // in the middle is kept.
  EXPECT_EQ(strings(kq_mutableLineArray(AttributedString(u"a\n\nb\n"))), (Strings{u"a", u"", u"b"}));
  // "\r\n" counts as one break and U+2029 ends a paragraph, but U+2028 stays inside its line.
  EXPECT_EQ(strings(kq_mutableLineArray(AttributedString(u"a\r\nb\u2029c\u2028d"))), (Strings{u"a", u"b", u"c\u2028d"}));
  EXPECT_TRUE(kq_mutableLineArray(AttributedString()).empty());

  // Matches are kept as pieces between the texts around them. No empty piece is put before a match
  // at the very start.
  EXPECT_EQ(strings(kq_splitWithRegex(AttributedString(u"1a22b"), u"\\d+")), (Strings{u"1", u"a", u"22", u"b"}));
  // An invalid pattern leaves the text as a single piece.
  EXPECT_EQ(strings(kq_splitWithRegex(AttributedString(u"a(b"), u"(")), (Strings{u"a(b"}));

  // Pieces keep their attributes.
  AttributedString text = styled({{u"x", u"A"}, {u"\n", nullptr}, {u"y", u"B"}});
  EXPECT_EQ(kq_mutableLineArray(text)[1], styled({{u"y", u"B"}}));
  // The line break is itself piece 1 here, so "y" has index 2; the line array drops it and has "y"
  // at index 1.
  EXPECT_EQ(kq_splitWithRegex(text, u"\\n")[2], styled({{u"y", u"B"}}));
}

TEST(KQAttributedStringUtil, JoinsWithAPlainSeparatorAfterEveryPiece) {
  AttributedString joined = kq_attributedStringByJoiningArray({styled({{u"a", u"A"}}), styled({{u"b", u"B"}})});
  EXPECT_EQ(joined, styled({{u"a", u"A"}, {u"\n", nullptr}, {u"b", u"B"}, {u"\n", nullptr}}));
  EXPECT_EQ(kq_attributedStringByJoiningArray({AttributedString(u"a")}, u", ").string(), u"a, ");
  EXPECT_TRUE(kq_attributedStringByJoiningArray({}).empty());
}

TEST(KQAttributedStringUtil, ReversesCharactersAndWords) {
  // "e" with a combining acute stays one character; so does a surrogate pair.
  AttributedString text = styled({{u"ab", u"A"}, {u"e\u0301\U0001F600", u"B"}});
  // Attributes travel with their characters, so the run tagged B now comes first.
  EXPECT_EQ(kq_reversingCharacters(text), styled({{u"\U0001F600e\u0301", u"B"}, {u"ba", u"A"}}));

  struct Case {
    const char16_t* text;
    const char16_t* wordOrder;
    const char16_t* charsInWords;
  };
  // For word order, anything before the first word stays in front, and the words and gaps after it
  // are turned round as whole units: "ab", ", ", "cd", "." becomes ".", "cd", ", ", "ab".
  // Reversing inside words leaves the gaps where they are.
  const Case cases[] = {
      {u"one two three", u"three two one", u"eno owt eerht"},
      {u"ab, cd.", u".cd, ab", u"ba, dc."},
      {u"  ab cd", u"  cd ab", u"  ba dc"},
      {u" ,; ", u" ,; ", u" ,; "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kq_reversingWordOrder(AttributedString(c.text)).string(), c.wordOrder) << toUtf8(c.text);
    EXPECT_EQ(kq_reversingCharsInEachWord(AttributedString(c.text)).string(), c.charsInWords) << toUtf8(c.text);
  }
  EXPECT_EQ(kq_reversingWordOrder(styled({{u"one", u"A"}, {u" ", nullptr}, {u"two", u"B"}})),
            styled({{u"two", u"B"}, {u" ", nullptr}, {u"one", u"A"}}));
}

TEST(KQAttributedStringUtil, ReplacesAttachmentsByTheirNamesAndAppendsWithTheLastLook) {
  // The second name is used when it is not empty, otherwise the first.
  Attributes named{{AttributeName::Attachment, Attachment{u"old.png", u"pic.png", {}}}};
  Attributes onlyFileName{{AttributeName::Attachment, Attachment{u"file.txt", u"", {}}}};
  Attributes nameless{{AttributeName::Attachment, Attachment{}}};
  AttributedString text = styled({{u"a", u"A"}});
  // Two placeholder characters in one run stand for two attachments, so the name appears twice.
  text.append(u"\uFFFC\uFFFC", named);
  text.append(u"\uFFFC", onlyFileName);
  text.append(u"\uFFFC", nameless);
  AttributedString plain = stringWithoutTokens(text);
  // One letter, twice the 7 of "pic.png" and the 8 of "file.txt" make 23 units. The inserted names
  // carry no attributes.
  EXPECT_EQ(plain.attributedSubstring({0, 23}), styled({{u"a", u"A"}, {u"pic.pngpic.pngfile.txt", nullptr}}));
  EXPECT_EQ(plain.length(), 24);
  // An attachment without a name keeps its placeholder and its attributes at index 23.
  EXPECT_EQ(plain.attributes(23), nameless);

  AttributedString appended = styled({{u"x", u"A"}});
  // The new text takes the attributes at the end of the existing text; an empty text has none to
  // give.
  kq_appendString(appended, u"yz");
  EXPECT_EQ(appended, styled({{u"xyz", u"A"}}));
  AttributedString empty;
  kq_appendString(empty, u"yz");
  EXPECT_EQ(empty, styled({{u"yz", nullptr}}));
}

// Supplies six faces in two families. Serif has no italic faces, which lets a test ask for a
// combination that does not exist.
class KQAttributedStringFontTest : public ::testing::Test {
 protected:
  static Font face(String postScript, String family, bool bold, bool italic) {
    return Font{std::move(postScript), std::move(family), u"", 0, {bold, italic}};
  }
  void SetUp() override {
    platform::FontManager::setShared(platform::FontManager::inMemory(
        {face(u"Sans", u"Sans", false, false), face(u"Sans-Bold", u"Sans", true, false),
         face(u"Sans-Italic", u"Sans", false, true), face(u"Sans-BoldItalic", u"Sans", true, true),
         face(u"Serif", u"Serif", false, false), face(u"Serif-Bold", u"Serif", true, false)},
        u"Sans", u"Sans"));
  }
  // The manager is shared by the whole process, so it is reset to keep these faces out of later
  // tests.
  void TearDown() override { platform::FontManager::setShared(nullptr); }

  // The index must lie on a character with a font, because the attribute is dereferenced
  // unchecked. In `sample()` that excludes index 2.
  static Font fontAt(const AttributedString& text, int64_t index) {
    return std::get<Font>(*text.attribute(AttributeName::Font, index));
  }
  static AttributedString sample() {
    // 12-point bold italic, a run without a font, 14-point plain.
    AttributedString text(u"ab", {{AttributeName::Font, *platform::FontManager::shared()->fontWithName(u"Sans-BoldItalic", 12)}});
    text.append(u"-", {});
    text.append(u"cd", {{AttributeName::Font, *platform::FontManager::shared()->fontWithName(u"Sans", 14)}});
    return text;
  }
};

TEST_F(KQAttributedStringFontTest, SetsFamilySizeAndTraitsFromTheFontInfo) {
  struct Case {
    const char* what;
    Value::Dictionary info;
    String first, last;  // PostScript names at 0 and 3
    double firstSize, lastSize;
  };
  // Trait words are looked for inside the string, so "italicbold" sets both, and an unknown
  // spelling such as "Bold" changes nothing. In the last row the bold italic run would need a bold
  // italic Serif, which is absent, so its old font stays; the plain run finds Serif-Bold.
  const Case cases[] = {
      {"plain wins over bold", {{u"font-traits", Value(u"plain bold")}}, u"Sans", u"Sans", 12, 14},
      {"both words, joined", {{u"font-traits", Value(u"italicbold")}}, u"Sans-BoldItalic", u"Sans-BoldItalic", 12, 14},
      {"words are case-sensitive", {{u"font-traits", Value(u"Bold")}}, u"Sans-BoldItalic", u"Sans", 12, 14},
      {"size 0 keeps sizes", {{u"font-size", Value(0)}}, u"Sans-BoldItalic", u"Sans", 12, 14},
      {"size read as an integer", {{u"font-size", Value(9.7)}}, u"Sans-BoldItalic", u"Sans", 9, 9},
      {"family, missing face kept", {{u"font-family", Value(u"Serif")}, {u"font-traits", Value(u"bold")}},
       u"Sans-BoldItalic", u"Serif-Bold", 12, 14},
  };
  for (const Case& c : cases) {
    AttributedString text = sample();
    kq_setFontInfo(text, c.info);
    EXPECT_EQ(fontAt(text, 0).postScriptName, c.first) << c.what;
    EXPECT_EQ(fontAt(text, 3).postScriptName, c.last) << c.what;
    EXPECT_EQ(fontAt(text, 0).pointSize, c.firstSize) << c.what;
    EXPECT_EQ(fontAt(text, 3).pointSize, c.lastSize) << c.what;
    // The run without a font must not be given one.
    EXPECT_EQ(text.attribute(AttributeName::Font, 2), nullptr) << c.what;
  }
}

TEST_F(KQAttributedStringFontTest, AdjustsFontSizesInsideTheRangeOnly) {
  AttributedString text = sample();
  // The range covers indexes 1 to 3, so it cuts through both font runs: index 1 goes from 12 to 14
  // and index 3 from 14 to 16, while 0 and 4 keep their sizes.
  kq_adjustFontSize(text, 2, {1, 3});
  EXPECT_EQ(fontAt(text, 0).pointSize, 12);
  EXPECT_EQ(fontAt(text, 1).pointSize, 14);
  EXPECT_EQ(fontAt(text, 3).pointSize, 16);
  EXPECT_EQ(fontAt(text, 4).pointSize, 14);
  EXPECT_EQ(text.attribute(AttributeName::Font, 2), nullptr);
}

}  // namespace
}  // namespace qv
