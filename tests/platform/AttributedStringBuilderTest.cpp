#include "platform/AttributedStringBuilder.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

Attributes tagged(const char16_t* name) { return {{u"tag", AttributeValue(String(name))}}; }

int64_t runCount(const AttributedString& text) {
  int64_t count = 0;
  for (int64_t i = 0; i < text.length(); ++count) {
    Range run;
    text.attributes(i, &run);
    i = run.end();
  }
  return count;
}

TEST(AttributedStringBuilder, CopiesPiecesWithTheirRunsAndJoinsEqualNeighbours) {
  AttributedString source(u"one ", tagged(u"A"));
  source.append(u"two", tagged(u"B"));
  source.append(u" three", tagged(u"A"));

  // Rewrite "two" as "2": copy around it and append the new piece with the attributes it replaces.
  AttributedStringBuilder builder;
  builder.appendCopy(source, {0, 4});
  builder.append(u"2", tagged(u"B"));
  builder.appendCopy(source, {7, 6});
  EXPECT_EQ(builder.length(), 11);
  AttributedString result = builder.finish();

  AttributedString expected(u"one ", tagged(u"A"));
  expected.append(u"2", tagged(u"B"));
  expected.append(u" three", tagged(u"A"));
  EXPECT_EQ(result, expected);
  EXPECT_EQ(builder.length(), 0);
  EXPECT_EQ(builder.finish(), AttributedString());

  // Pieces that end and start in equal attributes make one run.
  builder.appendCopy(source, {0, 2});
  builder.append(u"-", tagged(u"A"));
  builder.appendCopy(source, {8, 3});
  builder.append(u"", tagged(u"B"));
  builder.append(source);
  result = builder.finish();
  EXPECT_EQ(result.string(), u"on-throne two three");
  EXPECT_EQ(runCount(result), 3);
}

TEST(AttributedStringBuilder, CopiesFromATextWhoseGapIsOpen) {
  AttributedString source(u"abcdef", tagged(u"A"));
  source.replaceCharacters({4, 1}, u"XY");  // leaves the characters on both sides of a gap
  source.setAttributes(tagged(u"B"), {1, 2});
  AttributedStringBuilder builder;
  builder.appendCopy(source, {0, source.length()});
  builder.appendCopy(source, {2, 4});
  builder.appendCopy(source, {5, 100});  // cut to the source
  AttributedString result = builder.finish();
  EXPECT_EQ(result.string(), u"abcdXYfcdXYYf");
  Range run;
  result.attributes(8, &run);
  EXPECT_EQ(run, (Range{8, 5}));
  result.attributes(7, &run);
  EXPECT_EQ(run, (Range{7, 1}));
  EXPECT_EQ(result.attributedSubstring({1, 2}), AttributedString(u"bc", tagged(u"B")));
}

TEST(AttributedStringBuilder, AppendedAttributesWithoutAttributesMakePlainRuns) {
  AttributedStringBuilder builder;
  builder.append(u"a", {});
  builder.append(u"b", tagged(u"A"));
  builder.append(u"c", {});
  AttributedString result = builder.finish();
  EXPECT_TRUE(result.attributes(2).empty());
  EXPECT_EQ(runCount(result), 3);
  result.deleteCharacters({1, 1});
  EXPECT_EQ(runCount(result), 1);  // plain runs from different appends are equal
}

TEST(AttributedStringBuilder, InPlaceRewritesOverTheSourceWithItsRunsAndLeavesItEmpty) {
  // "one two three" with "two" B, its gap left open by an edit; rewrite "two" as "2" and drop "o".
  AttributedString source(u"one twX three", tagged(u"A"));
  source.replaceCharacters({6, 1}, u"o");
  source.setAttributes(tagged(u"B"), {4, 3});
  const char16_t* buffer = source.string().data();

  AttributedStringBuilder builder = AttributedStringBuilder::overSource(source);
  builder.appendCopy(source, {0, 4});
  builder.append(u"2", source.attributes(4));  // the source's runs are still intact
  builder.appendCopy(source, {7, 4});
  builder.appendCopy(source, {12, 1});
  EXPECT_EQ(builder.length(), 10);
  AttributedString result = builder.finish();

  AttributedString expected(u"one ", tagged(u"A"));
  expected.append(u"2", tagged(u"B"));
  expected.append(u" thre", tagged(u"A"));
  EXPECT_EQ(result, expected);
  EXPECT_EQ(result.string().data(), buffer);  // no second text was allocated
  EXPECT_TRUE(source.empty());
  EXPECT_EQ(source.attributes(0), Attributes{});
}

// Rewrites "a-b-c" with "B" tagged, each "-" as "--", over the source with two units of headroom.
AttributedString doubledDashes(AttributedString& source) {
  AttributedStringBuilder builder = AttributedStringBuilder::overSource(source, 2);
  EXPECT_EQ(builder.sourceCharacters(), u"a-b-c");
  int64_t copied = 0;
  for (int64_t dash : {1, 3}) {
    builder.appendCopy(source, {copied, dash - copied});
    builder.leaveSourceUnlessRoom(2, dash + 1, 0);
    builder.append(u"--", source.attributes(dash));
    copied = dash + 1;
  }
  builder.appendCopy(source, {copied, source.length() - copied});
  return builder.finish();
}

TEST(AttributedStringBuilder, InPlaceWithHeadroomGrowsInTheSourcesSpareCapacityOrInOneNewBuffer) {
  AttributedString expected(u"a--", tagged(u"A"));
  expected.append(u"b", tagged(u"B"));
  expected.append(u"--c", tagged(u"A"));
  for (const bool spare : {true, false}) {
    SCOPED_TRACE(spare);
    String characters;
    characters.reserve(spare ? 64 : 5);
    characters = u"a-b-c";
    AttributedString source(std::move(characters), tagged(u"A"));
    source.setAttributes(tagged(u"B"), {2, 1});
    const char16_t* buffer = source.string().data();
    const AttributedString result = doubledDashes(source);
    EXPECT_EQ(result, expected);
    if (spare) {
      EXPECT_EQ(result.string().data(), buffer);
    }
    EXPECT_TRUE(source.empty());
  }
}

TEST(AttributedStringBuilder, InPlaceLeavesTheSourceWhenAPieceWouldPassWhatIsStillToBeRead) {
  AttributedString source(u"ab");
  AttributedStringBuilder builder = AttributedStringBuilder::overSource(source);
  builder.leaveSourceUnlessRoom(2, 1, 8);  // "xy" for "a" would overwrite "b"
  builder.append(u"xy", {});
  builder.appendCopy(source, {1, 1});
  EXPECT_EQ(builder.finish().string(), u"xyb");
}

TEST(AttributedStringBuilder, PlainPiecesGiveTheResultTheSourcesOneRun) {
  // In place with headroom, in place without, and moved out of the source part way.
  for (const int64_t headroom : {int64_t{2}, int64_t{0}}) {
    SCOPED_TRACE(headroom);
    AttributedString source(u"a-b", tagged(u"A"));
    AttributedStringBuilder builder = AttributedStringBuilder::overSource(source, headroom);
    builder.appendSourceUnits({0, 1});
    builder.leaveSourceUnlessRoom(2, 2, 8);
    builder.appendUnits(u"==");
    builder.appendSourceUnits({2, 1});
    EXPECT_EQ(builder.finish(), AttributedString(u"a==b", tagged(u"A")));
  }
  // A result left empty has no run: what is appended to it keeps its own attributes.
  AttributedString source(u"-", tagged(u"A"));
  AttributedStringBuilder builder = AttributedStringBuilder::overSource(source);
  builder.appendSourceUnits({0, 0});
  AttributedString result = builder.finish();
  result.append(u"x", tagged(u"B"));
  EXPECT_EQ(result, AttributedString(u"x", tagged(u"B")));
}


// The pieces of a rewrite of one source decide themselves whether they carry runs: "-" becomes
// "==" with the attributes of the dash, over the source or into a text of the builder's own.
TEST(AttributedStringBuilder, SourcePiecesKeepTheSourcesRunsOrItsOneRun) {
  for (const bool striped : {false, true}) {
    for (const bool inPlace : {false, true}) {
      SCOPED_TRACE(testing::Message() << (striped ? "striped" : "one run") << (inPlace ? " in place" : ""));
      AttributedString source(u"a-b-", tagged(u"A"));
      if (striped) source.setAttributes(tagged(u"B"), {3, 1});
      AttributedString expected(u"a==b", tagged(u"A"));
      expected.append(u"==", striped ? tagged(u"B") : tagged(u"A"));
      const AttributedString original = source;
      AttributedStringBuilder builder = inPlace ? AttributedStringBuilder::overSource(source, 2)
                                                : AttributedStringBuilder(original, 0);
      int64_t copied = 0;
      for (const int64_t dash : {1, 3}) {
        builder.appendFromSource({copied, dash - copied});
        builder.appendWithSourceAttributes(u"==", dash);
        copied = dash + 1;
      }
      builder.appendFromSource({copied, 0});
      EXPECT_EQ(builder.finish(), expected);
    }
  }
}

TEST(AttributedStringBuilder, FromTheBackWritesTheResultInTheSourcesSpareCapacity) {
  String characters;
  characters.reserve(64);
  characters = u"ab-c-";
  AttributedString source(std::move(characters), tagged(u"A"));
  const char16_t* buffer = source.string().data();
  // Room for one unit more than the result needs: what is written moves down to the units kept.
  std::optional<AttributedStringBuilder> builder = AttributedStringBuilder::overSourceFromBack(source, 8);
  ASSERT_TRUE(builder);
  EXPECT_EQ(builder->sourceCharacters(), u"ab-c-");
  builder->prependReplacing({4, 1}, u"==");
  builder->prependReplacing({2, 1}, u"");
  const AttributedString result = builder->finish();
  EXPECT_EQ(result, AttributedString(u"abc==", tagged(u"A")));
  EXPECT_EQ(result.string().data(), buffer);
  EXPECT_TRUE(source.empty());

  // No spare capacity, or runs: nothing to build from the back.
  AttributedString tight(u"a-b-c-d-e-f-g-h-", tagged(u"A"));
  EXPECT_FALSE(AttributedStringBuilder::overSourceFromBack(tight, tight.string().capacity() + 1));
  AttributedString striped(u"ab", tagged(u"A"));
  striped.setAttributes(tagged(u"B"), {1, 1});
  EXPECT_FALSE(AttributedStringBuilder::overSourceFromBack(striped, 3));
}

}  // namespace
}  // namespace qv
