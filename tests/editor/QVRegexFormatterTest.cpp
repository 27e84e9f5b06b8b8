/*
 * Checks the formatter in both of its roles: static functions that turn a value into text and
 * colour ranges, and a list delegate that paints the coloured pattern. Values that aren't strings
 * give no text and no ranges.
 */
#include "editor/findfield/QVRegexFormatter.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "editor/findfield/RegexSyntaxHighlighter.h"
#include "support/Screenshot.h"

namespace qv::editor {
namespace {

TEST(QVRegexFormatter, ColoursStringsAsRegularExpressionsAndNothingElse) {
  EXPECT_EQ(QVRegexFormatter::stringForObjectValue(QStringLiteral("(a)")), QStringLiteral("(a)"));
  EXPECT_FALSE(QVRegexFormatter::stringForObjectValue(QVariant(3)).has_value());
  EXPECT_TRUE(QVRegexFormatter::formatRangesForObjectValue(QVariant(3)).isEmpty());
  const auto ranges = QVRegexFormatter::formatRangesForObjectValue(QStringLiteral("(a)"));
  ASSERT_EQ(ranges.size(), 3);
  EXPECT_EQ(ranges[0].format.foreground().color(), *RegexSyntaxHighlighter::colorForCategory(CategoryCapture));
}

TEST(QVRegexFormatter, PaintsTheColouredPatternInAList) {
  QListWidget list;
  list.setItemDelegate(new QVRegexFormatter(&list));
  for (const char* pattern : {"^\\s+(\\w+)\\s*$", "[[:alpha:]]{2,}\\b", "\\p{Lu}\\p{Ll}+|\\d{3,2}", "(?<=\\$)\\d+(?:\\.\\d\\d)?"}) {
    list.addItem(QString::fromLatin1(pattern));
  }
  // Selects the second row, so the first, which the scan below reads, is painted without the
  // selection.
  list.setCurrentRow(1);
  ASSERT_TRUE(saveScreenshot(list, QStringLiteral("QVRegexFormatter"), QSize(320, 110)));
  // Somewhere in the first row the capture colour shows.
  const QImage image = list.viewport()->grab().toImage();
  const QColor capture = *RegexSyntaxHighlighter::colorForCategory(CategoryCapture);
  bool found = false;
  for (int x = 0; x < image.width() && !found; ++x) {
    // Looks at the top 20 pixel rows only, and both loops stop at the first pixel that has exactly
    // the capture colour.
    for (int y = 0; y < 20 && !found; ++y) found = image.pixelColor(x, y) == capture;
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace qv::editor
