#include "platform/StringSearch.h"

#include <gtest/gtest.h>

#include <random>

namespace qv::platform {
namespace {

Range findIn(StringView text, StringView needle, SearchOptions options = {}) {
  return StringSearch::find(text, needle, {0, int64_t(text.size())}, options);
}

std::vector<Range> allIn(StringView text, StringView needle, SearchOptions options = {}) {
  std::vector<Range> found;
  StringSearch(needle, options).forEach(text, {0, int64_t(text.size())}, [&](Range range) {
    found.push_back(range);
    return true;
  });
  return found;
}

constexpr SearchOptions Literal{.literal = true};
constexpr SearchOptions IgnoreCase{.caseInsensitive = true};
constexpr SearchOptions Backwards{.backwards = true};

TEST(StringSearch, FindsWithEachOption) {
  struct Case {
    const char16_t* text;
    const char16_t* needle;
    SearchOptions options;
    Range expected;
  };
  const Case cases[] = {
      {u"abcabc", u"bc", {}, {1, 2}},
      {u"abcabc", u"bc", Backwards, {4, 2}},
      {u"aaa", u"aa", Backwards, {1, 2}},  // of overlapping occurrences the rightmost wins
      {u"abcabc", u"BC", {}, NotFoundRange},
      {u"abcabc", u"BC", IgnoreCase, {1, 2}},
      {u"abcabc", u"ab", {.anchored = true}, {0, 2}},
      {u"abcabc", u"bc", {.anchored = true}, NotFoundRange},
      {u"abcabc", u"bc", {.backwards = true, .anchored = true}, {4, 2}},
      {u"abcabc", u"ab", {.backwards = true, .anchored = true}, NotFoundRange},
      {u"abc", u"", {}, NotFoundRange},
      {u"", u"a", {}, NotFoundRange},
      {u"ab", u"abc", {}, NotFoundRange},
      {u"ab", u"abc", Literal, NotFoundRange},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findIn(c.text, c.needle, c.options), c.expected) << toUtf8(c.text) << " / " << toUtf8(c.needle);
  }
}

TEST(StringSearch, MatchesCanonicallyEquivalentFormsAndReportsOriginalRange) {
  const String decomposed = u"caf" + String(u"e\u0301") + u"!";
  EXPECT_EQ(findIn(decomposed, u"caf\u00e9"), (Range{0, 5}));
  EXPECT_EQ(findIn(u"caf\u00e9!", u"e\u0301!"), (Range{3, 2}));
  EXPECT_EQ(findIn(decomposed, u"!", Backwards), (Range{5, 1}));
  // A match never ends or starts inside a letter with its marks.
  EXPECT_EQ(findIn(decomposed, u"cafe"), NotFoundRange);
  EXPECT_EQ(findIn(u"e\u0301", u"e", Backwards), NotFoundRange);
  // Literal search compares units only.
  EXPECT_EQ(findIn(decomposed, u"caf\u00e9", Literal), NotFoundRange);
  EXPECT_EQ(findIn(decomposed, u"cafe", Literal), (Range{0, 4}));
  // Marks in a different but equivalent order.
  EXPECT_EQ(findIn(u"xa\u0323\u0307", u"a\u0307\u0323"), (Range{1, 3}));
}

TEST(StringSearch, AsciiNeedleNeverEndsInsideACharacterWithMarks) {
  // ASCII needles compare units directly; a following mark or a singleton decomposition still counts.
  EXPECT_EQ(findIn(u"cat\u0301 cat", u"cat"), (Range{5, 3}));
  EXPECT_EQ(findIn(u"cat cat\u0301", u"cat", Backwards), (Range{0, 3}));
  EXPECT_EQ(findIn(u"cat\U0001D167 cat", u"cat"), (Range{6, 3}));  // a supplementary combining mark
  EXPECT_EQ(findIn(u"x\u212Ay", u"K"), (Range{1, 1}));              // KELVIN SIGN is canonically K
  EXPECT_EQ(findIn(u"a\u037Eb", u";"), (Range{1, 1}));
  EXPECT_EQ(allIn(u"ab ab\u0308 ab", u"ab"), (std::vector<Range>{{0, 2}, {7, 2}}));
  EXPECT_EQ(findIn(u"ab\u0308", u"ab", SearchOptions{.anchored = true}), NotFoundRange);
}

TEST(StringSearch, FoldsCaseFullyWithoutTurkishRules) {
  struct Case {
    const char16_t* text;
    const char16_t* needle;
    Range expected;
  };
  const Case cases[] = {
      {u"Stra\u00dfe", u"STRASSE", {0, 6}},
      {u"STRASSE", u"stra\u00dfe", {0, 7}},
      {u"Stra\u1e9ee", u"strasse", {0, 6}},
      {u"\u00df", u"s", NotFoundRange},  // half of a folded letter is no match
      {u"FILE", u"file", {0, 4}},
      {u"\u0131", u"i", NotFoundRange},  // dotless i is its own letter
      {u"\u0130", u"i\u0307", {0, 1}},  // dotted capital I folds to i with a dot above
      {u"\u00c9T\u00c9", u"\u00e9t\u00e9", {0, 3}},
      {u"\U00010400", u"\U00010428", {0, 2}},  // Deseret letters beyond the BMP
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findIn(c.text, c.needle, IgnoreCase), c.expected) << toUtf8(c.text) << " / " << toUtf8(c.needle);
  }
  EXPECT_EQ(findIn(u"ABC", u"b", {.caseInsensitive = true, .literal = true}), (Range{1, 1}));
}

TEST(StringSearch, IgnoresDiacriticsWhenAsked) {
  SearchOptions options{.diacriticInsensitive = true};
  EXPECT_EQ(findIn(u"r\u00e9sum\u00e9", u"resume", options), (Range{0, 6}));
  EXPECT_EQ(findIn(u"cafe\u0301 ", u"cafe ", options), (Range{0, 6}));
  EXPECT_EQ(findIn(u"x\u0301", u"\u0301", options), NotFoundRange);  // a needle of marks only is empty
  options.caseInsensitive = true;
  EXPECT_EQ(findIn(u"\u00c9COLE", u"ecole", options), (Range{0, 5}));
}

TEST(StringSearch, RespectsTheSearchRange) {
  const String text = u"ab ab ab";
  for (SearchOptions options : {SearchOptions{}, Literal}) {
    StringSearch search(u"ab", options);
    EXPECT_EQ(search.find(text, {1, 7}), (Range{3, 2}));
    EXPECT_EQ(search.find(text, {1, 3}), NotFoundRange);  // "ab" at 3 would end outside
    options.backwards = true;
    EXPECT_EQ(StringSearch(u"ab", options).find(text, {0, 5}), (Range{3, 2}));
    EXPECT_EQ(StringSearch(u"ab", options).find(text, {100, 5}), NotFoundRange);
  }
}

TEST(StringSearch, ForEachReportsNonOverlappingOccurrencesInOrder) {
  EXPECT_EQ(allIn(u"aaaa", u"aa"), (std::vector<Range>{{0, 2}, {2, 2}}));
  EXPECT_EQ(allIn(u"aaaa", u"aa", Literal), (std::vector<Range>{{0, 2}, {2, 2}}));
  EXPECT_EQ(allIn(u"Cat cat", u"cat", {.caseInsensitive = true, .literal = true}),
            (std::vector<Range>{{0, 3}, {4, 3}}));
  EXPECT_EQ(allIn(u"e\u0301 \u00e9", u"\u00e9"), (std::vector<Range>{{0, 2}, {3, 1}}));
  // A one-unit needle is scanned for directly; a match before a combining mark is still passed over.
  EXPECT_EQ(allIn(u"e\u0301e\te", u"e"), (std::vector<Range>{{2, 1}, {4, 1}}));
  std::vector<Range> first;
  StringSearch(u"a").forEach(u"aaa", {0, 3}, [&](Range range) {
    first.push_back(range);
    return false;
  });
  EXPECT_EQ(first, (std::vector<Range>{{0, 1}}));
}

// The transformed search works in growing pieces; the matches that straddle piece edges are the ones
// at risk. Compare every mode against a plain scan on long random texts.
TEST(StringSearch, AgreesWithPlainScanAcrossPieceEdges) {
  std::mt19937 random(7);
  const char16_t alphabet[] = u"ab\u00e9";
  String text;
  for (int i = 0; i < 300000; ++i) text += alphabet[random() % 3];
  const String longNeedle = String(400, u'a') + u"b";
  for (size_t at : {250u, 70000u, 200000u}) text.replace(at, longNeedle.size(), longNeedle);
  for (const String& needle : {String(u"ab\u00e9a"), String(u"b"), longNeedle}) {
    std::vector<Range> expected;
    for (size_t at = text.find(needle); at != String::npos; at = text.find(needle, at + needle.size())) {
      expected.push_back({int64_t(at), int64_t(needle.size())});
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(allIn(text, needle), expected);
    EXPECT_EQ(allIn(text, needle, Literal), expected);
    EXPECT_EQ(allIn(text, needle, IgnoreCase), expected);
    size_t last = text.rfind(needle);
    Range lastRange = last == String::npos ? NotFoundRange : Range{int64_t(last), int64_t(needle.size())};
    EXPECT_EQ(findIn(text, needle, Backwards), lastRange);
    EXPECT_EQ(findIn(text, needle, {.caseInsensitive = true, .backwards = true}), lastRange);
  }
}

TEST(StringSearch, HandlesLoneSurrogatesAndLongMarkRuns) {
  const String broken{u'a', 0xD800, u'b', 0xDC00, u'c'};
  EXPECT_EQ(findIn(broken, u"b", IgnoreCase), (Range{2, 1}));
  EXPECT_EQ(findIn(broken, String{0xDC00, u'c'}, Backwards), (Range{3, 2}));
  const String zalgo = u"x" + String(5000, u'\u0301') + u"y";
  EXPECT_EQ(findIn(zalgo, u"y", Backwards), (Range{5001, 1}));
  EXPECT_EQ(findIn(zalgo, u"x"), NotFoundRange);
  EXPECT_EQ(findIn(zalgo, u"xy", {.diacriticInsensitive = true}), (Range{0, 5002}));
  EXPECT_EQ(findIn(zalgo, u"xy", {.backwards = true, .diacriticInsensitive = true}), (Range{0, 5002}));
  // A needle longer than the text's pieces once their marks are dropped.
  const String needle(40000, u'x');
  String marked;
  for (int i = 0; i < 40000; ++i) marked += u"x\u0301\u0301\u0301";
  const Range whole{0, int64_t(marked.size())};
  EXPECT_EQ(findIn(marked, needle, {.backwards = true, .diacriticInsensitive = true}), whole);
  EXPECT_EQ(findIn(marked, needle, {.diacriticInsensitive = true}), whole);
}

}  // namespace
}  // namespace qv::platform
