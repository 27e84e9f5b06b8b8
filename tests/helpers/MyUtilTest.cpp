/*
 * Calls the static helpers of MyUtil and a few free functions with small fixed inputs and compares
 * the whole result. Where a helper can fail, a Log::Capture is opened before the call, so the test
 * sees both the false or empty result and the system line that goes with it. The folder test is
 * the one that touches the disk: it works below a temporary root with a fresh UUID in its name and
 * removes that root as its last step.
 */
#include "helpers/MyUtil.h"

#include <gtest/gtest.h>

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/Uuid.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using platform::Log;

TEST(MyUtil, CentresARectangle) {
  // Half of the free space goes on each side: (100 - 10) / 2 = 45 and (50 - 10) / 2 = 20, with the
  // size kept.
  EXPECT_EQ(MyUtil::kq_CenterRect({0, 0, 10, 10}, {0, 0, 100, 50}), (Rect{45, 20, 10, 10}));
}

TEST(MyUtil, InvertsRanges) {
  struct Case {
    std::vector<Range> ranges;
    int64_t length;
    std::vector<Range> gaps;
  };
  const Case cases[] = {
      {{{2, 3}, {7, 1}}, 10, {{0, 2}, {5, 2}, {8, 2}}},
      {{{0, 10}}, 10, {}},
      {{}, 10, {{0, 10}}},
      {{}, 0, {}},
      {{{7, 1}, {2, 3}}, 10, {{0, 2}, {5, 2}, {8, 2}}},  // unsorted: sorted first
      {{{2, 5}, {3, 1}}, 10, {{0, 2}, {7, 3}}},          // overlapping: never a negative length
      {{{8, 50}}, 10, {{0, 8}}},                         // clipped to the length
      {{{12, 1}}, 10, {{0, 10}}},
  };
  // Gaps run from the end of one range to the start of the next: {2, 3} ends at 5 and {7, 1}
  // starts at 7, which gives {5, 2}. Empty gaps are left out, so a fully covered length gives no
  // ranges.
  for (const auto& c : cases) EXPECT_EQ(MyUtil::invertedRangeArray(c.ranges, c.length), c.gaps);
}

TEST(MyUtil, PropertyListDataBothWays) {
  Value list(Value::Dictionary{{u"n", Value(int64_t{-2})}, {u"s", Value(u"x")}});
  for (bool binary : {true, false}) {
    Data data = MyUtil::kq_dataFromPropertyList(list, binary);
    EXPECT_EQ(MyUtil::kq_propertyListFromData(data), list);
  }
  Log::Capture capture;
  EXPECT_FALSE(MyUtil::kq_propertyListFromData(Data{'<', '?', 'x'}));
  ASSERT_EQ(capture.systemLines().size(), 1u);
  // rfind with position 0 is a prefix test, which leaves the parser's own wording after the colon
  // open.
  EXPECT_EQ(capture.systemLines()[0].rfind("Error in MyUtil:propertListFromData: ", 0), 0u);
}

TEST(MyUtil, CreatesFoldersAndReportsFailure) {
  fs::path root = fs::temp_directory_path() / ("qv-util-" + toUtf8(platform::makeUuid()));
  EXPECT_TRUE(MyUtil::createFoldersInPath(root / "a" / "b"));
  EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
  // A regular file stands where a parent folder would be needed, so creating "c" below it has to
  // fail.
  platform::writeFileAtomically(root / "file", "x");
  Log::Capture capture;
  EXPECT_FALSE(MyUtil::createFoldersInPath(root / "file" / "c"));
  EXPECT_EQ(capture.systemLines(), std::vector<std::string>{"Error while trying to create folder: " +
                                                            (root / "file" / "c").string()});
  EXPECT_TRUE(KQCreateFolderAtPath(fromUtf8((root / "d").string())));
  EXPECT_FALSE(KQCreateFolderAtPath(fromUtf8((root / "file").string())));
  fs::remove_all(root);
}

TEST(MyUtil, ScriptsNeverRun) {
  Log::Capture capture;
  EXPECT_FALSE(MyUtil::doAppleScript(u"beep"));
  EXPECT_FALSE(MyUtil::runAppleScriptAtURL(Url{u"file:///tmp/s.scpt"}));
  EXPECT_FALSE(MyUtil::runAuthorizedTool(u"/bin/rm", {u"-rf", u"/"}));
  auto lines = capture.systemLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("Error running AppleScript: ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("Error initializing AppleScript at URLfile:///tmp/s.scpt: ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("Error running AppleScript: ", 0), 0u);
}

TEST(MyUtil, StringAndDictionaryArrays) {
  Value::Array dictionaries = MyUtil::dictionaryArrayFromStringArray({u"a", u"b"});
  EXPECT_EQ(dictionaries[1], Value(Value::Dictionary{{u"entry", Value(u"b")}}));
  // An entry that is not a dictionary becomes an empty string instead of being skipped, so
  // positions in both arrays still match.
  dictionaries.emplace_back(Value(int64_t{3}));
  EXPECT_EQ(MyUtil::stringArrayFromDictionaryArray(dictionaries), (std::vector<String>{u"a", u"b", u""}));
  EXPECT_EQ(MyUtil::stringArrayFromDictionaryArray(MyUtil::dictionaryArrayFromStringArray({u"x"}, u"k"), u"k"),
            std::vector<String>{u"x"});
  EXPECT_EQ(MyUtil::stringWithRepeating(u"ab", 2), u"abab");

  Log::Capture capture;
  MyUtil::PrintStringContents(u"A\n");
  // Character codes are printed in hexadecimal: A is 41, and the newline, code 10, appears as a,
  // with brackets in place of the raw control character.
  EXPECT_EQ(capture.systemLines(), (std::vector<std::string>{"i=0\tch=A\t(ch)=41", "i=1\tch=[a]\t(ch)=a"}));
}

TEST(MyUtil, DayFunctions) {
  EXPECT_FALSE(KQDateStringFromInteger(366).empty());
  EXPECT_GT(KQTodayAsInteger(), 8000);
  EXPECT_TRUE(KQDateWithMonthDayYear(1, 31, 2020));
}

}  // namespace
}  // namespace qv
