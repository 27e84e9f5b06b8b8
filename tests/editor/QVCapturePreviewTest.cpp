/*
 * Checks the preview of a single match: which capture groups it lists, and what a replacement
 * template gives for that match.
 */
#include "editor/find/QVCapturePreview.h"

#include <gtest/gtest.h>

#include "engine/RegexFindReplaceHandler.h"

namespace qv::editor {
namespace {

TEST(QVCapturePreview, ListsOnlyTheGroupsThatTookPart) {
  const String text = u"a b";
  // Each match uses one group and leaves the other unset. The handler's own template is not the
  // one previewed; the template passed to capturePreview() is.
  RegexFindReplaceHandler handler(u"(a)|(b)", u"$2", false, uint64_t{0});
  ASSERT_TRUE(handler.calcAllMatchesInString(text));

  const QVCapturePreview second = capturePreview(text, handler.allCapturesMatchArray(), 1, true, u"<$2>");
  EXPECT_EQ(second.selectedCaptureStringList, (std::vector<QVCaptureString>{{0, u"b"}, {2, u"b"}}));
  EXPECT_EQ(second.selectedReplacementText, u"<b>");

  const QVCapturePreview first = capturePreview(text, handler.allCapturesMatchArray(), 0, true, u"<$2>");
  EXPECT_EQ(first.selectedCaptureStringList, (std::vector<QVCaptureString>{{0, u"a"}, {1, u"a"}}));
  // Group 2 took no part in matching "a", so $2 gives nothing.
  EXPECT_EQ(first.selectedReplacementText, u"<>");

  // With two matches, index 2 is past the end and gives an empty list.
  EXPECT_TRUE(capturePreview(text, handler.allCapturesMatchArray(), 2, true, u"x").selectedCaptureStringList.empty());
  EXPECT_TRUE(capturePreview(text, handler.allCapturesMatchArray(), 0, false, u"x").selectedCaptureStringList.empty());
}

}  // namespace
}  // namespace qv::editor
