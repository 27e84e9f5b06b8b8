/*
 * Checks the find options as plain values, without a pane: the title text they produce, the
 * mapping between pop-up tags and settings in both directions, and the sum of the regex option
 * bits. The title depends on the mode, listing letters for a regular expression and naming the
 * granularity otherwise.
 */
#include "editor/find/QVTextFindOptions.h"

#include <gtest/gtest.h>

namespace qv::editor {
namespace {

TEST(QVTextFindOptions, TitlesTheRegexLettersOrTheGranularity) {
  QVTextFindOptions options;
  options.regularExpression = true;
  options.matchCase = true;
  // Matching case adds no letter, so the list is still empty.
  EXPECT_EQ(options.optionsTitle(), u"Options: none");
  options.matchLines = options.allowComments = true;
  EXPECT_EQ(options.optionsTitle(), u"Options: m,x");

  options.regularExpression = false;
  options.granularity = 4;
  EXPECT_EQ(options.optionsTitle(), u"Options: Options");
  options.granularity = 3;
  EXPECT_EQ(options.optionsTitle(), u"Options: Ends With");
}

TEST(QVTextFindOptions, MapsTheTypePopUpTagsToTheSettings) {
  struct Case {
    int tag;
    int64_t granularity;
    bool regularExpression;
  };
  // Tags 2 and 3 stand for granularity 3 and 2, so a tag can't be used as a granularity directly.
  const Case cases[] = {{0, 0, false}, {1, 1, false}, {2, 3, false}, {3, 2, false}, {4, 4, false}, {101, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    QVTextFindOptions options;
    // Starts away from 0 so that tags 0 and 101 prove they reset it.
    options.granularity = 2;
    options.changeFindType(c.tag);
    EXPECT_EQ(options.granularity, c.granularity);
    EXPECT_EQ(options.regularExpression, c.regularExpression);
    EXPECT_EQ(options.findType(), c.tag);
  }

  QVTextFindOptions unknown;
  unknown.regularExpression = true;
  unknown.granularity = 9;
  unknown.changeFindType(7);  // only turns the regular expression off
  EXPECT_FALSE(unknown.regularExpression);
  EXPECT_EQ(unknown.granularity, 9);
  // A granularity without a tag reads as tag 0.
  EXPECT_EQ(unknown.findType(), 0);
}

TEST(QVTextFindOptions, SumsTheRegexOptionBits) {
  QVTextFindOptions options;
  options.dotMatchesAll = options.matchLines = options.unicodeWords = options.allowComments = true;
  // Four different powers of two: a flag that is lost or counted twice changes the sum of 60.
  EXPECT_EQ(options.regexOptionBits(), 8u + 16u + 32u + 4u);
}

}  // namespace
}  // namespace qv::editor
