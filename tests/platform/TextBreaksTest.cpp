#include "platform/TextBreaks.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::platform {
namespace {

TEST(TextBreaks, WordRangeAtSelectsLikeADoubleClick) {
  struct Case {
    const char16_t* text;
    int64_t index;
    Range expected;
  };
  const Case cases[] = {
      {u"foo bar", 0, {0, 3}},
      {u"foo bar", 1, {0, 3}},
      {u"foo bar", 3, {3, 1}},
      {u"foo bar", 6, {4, 3}},
      {u"foo bar", 7, {4, 3}},  // at the end: the last word
      {u"foo bar", 99, {4, 3}},
      {u"foo bar", -5, {0, 3}},
      {u"x  \t y", 2, {1, 4}},  // the whole run of blanks and tabs
      {u"a,b", 1, {1, 1}},
      {u"end.", 3, {3, 1}},
      {u"don't stop", 2, {0, 5}},
      {u"pi 3.14", 5, {3, 4}},
      {u"e-mail", 0, {0, 1}},
      {u"a\r\nb", 1, {1, 2}},
      {u"\U0001F600\U0001F600", 1, {0, 2}},
      {u"cafe\u0301 au", 4, {0, 5}},
      {u"", 0, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wordRangeAt(c.text, c.index), c.expected) << toUtf8(c.text) << " @" << c.index;
  }
}

TEST(TextBreaks, WordRangeAtUsesDictionaryWordsForChineseAndJapanese) {
  // 我们 (we) 喜欢 (like) 北京 (Beijing): a click picks one dictionary word, not one ideograph or all.
  const String chinese = u"我们喜欢北京";
  Range word = wordRangeAt(chinese, 4);
  EXPECT_LE(word.location, 4);
  EXPECT_GT(word.end(), 4);
  EXPECT_GT(word.length, 1);
  EXPECT_LT(word.length, int64_t(chinese.size()));
  // Scripts change the word: katakana next to hiragana.
  EXPECT_EQ(wordRangeAt(u"コーヒーを", 1), (Range{0, 4}));
}

std::vector<Range> units(StringView text, TextUnit kind, Range range, std::vector<Range>* enclosing = nullptr) {
  std::vector<Range> found;
  enumerateUnits(text, range, kind, [&](Range unit, Range around) {
    found.push_back(unit);
    if (enclosing) enclosing->push_back(around);
    return true;
  });
  return found;
}

std::vector<Range> units(StringView text, TextUnit kind, std::vector<Range>* enclosing = nullptr) {
  return units(text, kind, {0, int64_t(text.size())}, enclosing);
}

TEST(TextBreaks, EnumeratesWordsWithTheirSeparators) {
  std::vector<Range> enclosing;
  EXPECT_EQ(units(u"  Hi, there 42!", TextUnit::Word, &enclosing), (std::vector<Range>{{2, 2}, {6, 5}, {12, 2}}));
  EXPECT_EQ(enclosing, (std::vector<Range>{{2, 4}, {6, 6}, {12, 3}}));
  EXPECT_EQ(units(u"one two three", TextUnit::Word, {4, 6}), (std::vector<Range>{{4, 3}, {8, 2}}));
  EXPECT_TRUE(units(u"... !", TextUnit::Word).empty());
}

TEST(TextBreaks, EnumeratesLinesAndParagraphsWithoutTerminators) {
  const String text = u"a\r\nb\u2028c\n\nd";
  std::vector<Range> enclosing;
  EXPECT_EQ(units(text, TextUnit::Line, &enclosing), (std::vector<Range>{{0, 1}, {3, 1}, {5, 1}, {7, 0}, {8, 1}}));
  EXPECT_EQ(enclosing, (std::vector<Range>{{0, 3}, {3, 2}, {5, 2}, {7, 1}, {8, 1}}));
  EXPECT_EQ(units(text, TextUnit::Paragraph), (std::vector<Range>{{0, 1}, {3, 3}, {7, 0}, {8, 1}}));
  EXPECT_EQ(units(u"x\n", TextUnit::Line), (std::vector<Range>{{0, 1}}));  // no empty line after the last break
  EXPECT_TRUE(units(u"", TextUnit::Line).empty());
  // Past the first eight units, where lines are found eight at a time; vertical tab and form feed
  // end no line.
  const String longer = u"0123456789\v\f0123456789\u0085xy\u2029z\r";
  EXPECT_EQ(units(longer, TextUnit::Line), (std::vector<Range>{{0, 22}, {23, 2}, {26, 1}}));
}

TEST(TextBreaks, EnumeratesSentencesAndGraphemeClusters) {
  EXPECT_EQ(units(u"One. Two? Three", TextUnit::Sentence), (std::vector<Range>{{0, 5}, {5, 5}, {10, 5}}));
  // A letter with its mark, a surrogate pair, a flag (two pairs), CRLF.
  EXPECT_EQ(units(u"e\u0301\U0001F600\U0001F1EB\U0001F1F7\r\n", TextUnit::GraphemeCluster),
            (std::vector<Range>{{0, 2}, {2, 2}, {4, 4}, {8, 2}}));
}

TEST(TextBreaks, StopsWhenAskedAndAllowsNestedUse) {
  std::vector<Range> outer, inner;
  enumerateUnits(u"aa bb cc dd", {0, 11}, TextUnit::Word, [&](Range unit, Range) {
    // A word lookup inside the enumeration must not disturb it.
    inner.push_back(wordRangeAt(u"xyz qq", 5));
    outer.push_back(unit);
    return outer.size() < 2;
  });
  EXPECT_EQ(outer, (std::vector<Range>{{0, 2}, {3, 2}}));
  EXPECT_EQ(inner, (std::vector<Range>{{4, 2}, {4, 2}}));
}

TEST(TextBreaks, WalksAndCountsGraphemeClustersAsTheBreakIteratorFindsThem) {
  // Pieces that join their neighbours (marks, joiners, flags, "\r\n", a prepended sign, Hangul
  // jamo and syllables) between ASCII (short and long runs), line feeds and other pieces, in every
  // order a seeded shuffle gives.
  const String pieces[] = {u"a", u"b", u"\r", u"\n", u"\r\n", u"\u0301", u"e\u0301", u"\u0903",
                           u"\u200d", u"\U0001F469\u200d\U0001F4BB", u"\U0001F1E9\U0001F1EA",
                           u"\U0001F1E9", u"\u0600", u"\U000110BD", u"\u4e2d", u"\U0001F600", u"\U0001F3FB",
                           u"\u1100", u"\u1161", u"\u11a8", u"\uac00", u"\uac01", u"word",
                           u"\u0915\u094d", u"\u0937", u"\t", u"\u00a0", u"a run of ASCII\r\nlonger than 16",
                           String(1, 0xD800), String(1, 0xDC00)};
  uint32_t seed = 1;
  for (int round = 0; round < 1000; ++round) {
    String text;
    for (int i = 0; i < 14; ++i) {
      seed = seed * 1103515245u + 12345u;
      text += pieces[(seed >> 16) % std::size(pieces)];
    }
    const Range range = round % 2 == 0 ? Range{0, static_cast<int64_t>(text.size())} : Range{1, static_cast<int64_t>(text.size()) - 2};
    std::vector<Range> clusters;
    enumerateUnits(text, range, TextUnit::GraphemeCluster, [&](Range unit, Range) {
      clusters.push_back(unit);
      return true;
    });
    std::vector<Range> walked;
    enumerateGraphemeClusters(text, range, [&](Range cluster) {
      walked.push_back(cluster);
      return true;
    });
    EXPECT_EQ(walked, clusters) << toUtf8(text);
    EXPECT_EQ(graphemeClusterCount(text, range), static_cast<int64_t>(clusters.size())) << toUtf8(text);
    if (range.location == 0) {
      // The positions a count of clusters reaches from either end.
      const int64_t total = static_cast<int64_t>(clusters.size());
      for (int64_t count = 0; count <= total + 1; ++count) {
        const int64_t after = count == 0 ? 0 : count > total ? range.length : clusters[count - 1].end();
        const int64_t before = count == 0 ? range.length : count > total ? 0 : clusters[total - count].location;
        EXPECT_EQ(positionAfterGraphemeClusters(text, 0, count), after) << toUtf8(text) << " " << count;
        EXPECT_EQ(positionBeforeGraphemeClusters(text, range.length, count), before) << toUtf8(text) << " " << count;
      }
    }
    const std::vector<Range> forward(clusters.rbegin(), clusters.rend());
    std::vector<Range> backward;
    enumerateGraphemeClustersBackward(text, range, [&](Range cluster) {
      backward.push_back(cluster);
      return true;
    });
    EXPECT_EQ(backward, forward) << toUtf8(text);
    if (range.location == 0) {
      String reversed;
      for (Range cluster : forward) reversed += text.substr(static_cast<size_t>(cluster.location), static_cast<size_t>(cluster.length));
      String inPlace = text;
      reverseGraphemeClusters(inPlace.data(), inPlace.data() + inPlace.size());
      EXPECT_EQ(inPlace, reversed) << toUtf8(text);
    }
  }
}

}  // namespace
}  // namespace qv::platform
