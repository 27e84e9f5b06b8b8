#include "platform/CaseMapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::platform {
namespace {

TEST(CaseMapping, MapsCaseWithLengthChangesAndLocales) {
  EXPECT_EQ(uppercase(u"stra\u00dfe"), u"STRASSE");
  EXPECT_EQ(lowercase(u"\u00c9T\u00c9"), u"\u00e9t\u00e9");
  EXPECT_EQ(uppercase(u"istanbul"), u"ISTANBUL");
  EXPECT_EQ(uppercase(u"istanbul", "tr"), u"\u0130STANBUL");
  EXPECT_EQ(lowercase(u"I", "tr"), u"\u0131");
  EXPECT_EQ(lowercase(u"\u03a3\u0391\u03a3"), u"\u03c3\u03b1\u03c2");  // final sigma
  EXPECT_EQ(uppercase(u""), u"");
  EXPECT_EQ(uppercase(u"x", "no_such_locale"), u"X");
  // Many expanding characters overflow the first guess of the result size.
  EXPECT_EQ(uppercase(String(100, u'\u00df')), String(200, u'S'));
}

TEST(CaseMapping, CapitalizesEachWord) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"hello wORLD", u"Hello World"},
      {u"don't STOP", u"Don't Stop"},
      {u"hello-world", u"Hello-World"},
      {u"3RD place", u"3rd Place"},
      {u"\u01c6emal", u"\u01c5emal"},  // title case, not upper case, of the digraph
      {u"  two\tspaces\nnew line", u"  Two\tSpaces\nNew Line"},
  };
  for (const Case& c : cases) EXPECT_EQ(capitalized(c.text), c.expected) << toUtf8(c.text);
}

TEST(CaseMapping, TellsWhereEachUnitOfAMappedTextComesFrom) {
  using Origins = std::vector<int64_t>;
  EXPECT_EQ(caseMappingOrigins(u"abc", u"ABC"), (Origins{0, 1, 2}));
  EXPECT_EQ(caseMappingOrigins(u"stra\u00dfe", u"STRASSE"), (Origins{0, 1, 2, 3, 4, 4, 5}));
  EXPECT_EQ(caseMappingOrigins(u"\u00dfig", u"SSig"), (Origins{0, 0, 1, 2}));
  // "İ" lower-cases to "i" and a combining dot; a letter beyond the BMP is two units.
  EXPECT_EQ(caseMappingOrigins(u"\u0130x\U00010428", u"i\u0307X\U00010400"), (Origins{0, 0, 1, 2, 2}));
  // "ﬁ" upper-cases to "FI"; a final sigma, mapped by its context, still stands for its letter.
  EXPECT_EQ(caseMappingOrigins(u"\ufb01\u03a3\u0391\u03a3", u"FI\u03c3\u03b1\u03c2"), (Origins{0, 0, 1, 2, 3}));
  EXPECT_EQ(caseMappingOrigins(u"ab", u""), Origins{});
}

TEST(CaseMapping, KeepsLoneSurrogates) {
  const String broken{u'a', 0xD800, u'b', 0xDC00};
  EXPECT_EQ(uppercase(broken), (String{u'A', 0xD800, u'B', 0xDC00}));
  EXPECT_EQ(capitalized(broken).size(), 4u);
  EXPECT_EQ(normalized(broken, NormalizationForm::NFC), broken);
}

TEST(CaseMapping, Normalizes) {
  const String composed = u"\u00e9\ufb01";  // é and the fi ligature
  EXPECT_EQ(normalized(composed, NormalizationForm::NFD), u"e\u0301\ufb01");
  EXPECT_EQ(normalized(u"e\u0301", NormalizationForm::NFC), u"\u00e9");
  EXPECT_EQ(normalized(composed, NormalizationForm::NFKC), u"\u00e9fi");
  EXPECT_EQ(normalized(composed, NormalizationForm::NFKD), u"e\u0301fi");
}

TEST(CaseMapping, TellsWhetherNormalizingWouldChangeTheText) {
  // Lone combining marks and jamo are where the quick check cannot decide alone.
  const std::vector<String> texts = {u"", u"plain", u"\u00e9", u"e\u0301", u"\u0301", u"a\u0301\u0323",
                                     u"\u1100\u1161", u"\uac00", u"\ufb01", String(u"x\xd800y", 3)};
  for (const String& text : texts) {
    for (NormalizationForm form : {NormalizationForm::NFC, NormalizationForm::NFD, NormalizationForm::NFKC}) {
      EXPECT_EQ(isNormalized(text, form), normalized(text, form) == text)
          << toUtf8(text) << " form " << static_cast<int>(form);
    }
  }
}

}  // namespace
}  // namespace qv::platform
