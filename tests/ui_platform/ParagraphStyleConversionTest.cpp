#include "ui_platform/ParagraphStyleConversion.h"

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

ParagraphStyle styled(void (*edit)(ParagraphStyle&)) {
  ParagraphStyle style;
  edit(style);
  return style;
}

TEST(ParagraphStyleConversion, RoundTripsEveryField) {
  const ParagraphStyle cases[] = {
      ParagraphStyle(),
      styled([](ParagraphStyle& s) { s.alignment = TextAlignment::Right; }),
      styled([](ParagraphStyle& s) { s.alignment = TextAlignment::Justified; }),
      styled([](ParagraphStyle& s) { s.firstLineHeadIndent = 36; s.headIndent = 18; s.tailIndent = -10; }),
      styled([](ParagraphStyle& s) { s.tailIndent = 400; s.defaultTabInterval = 36; }),  // no place in Qt
      styled([](ParagraphStyle& s) { s.paragraphSpacingBefore = 6; s.paragraphSpacing = 12; s.lineHeightMultiple = 1.5; }),
      styled([](ParagraphStyle& s) { s.minimumLineHeight = 20; s.lineSpacing = 2; }),
      styled([](ParagraphStyle& s) { s.tabStops = {{10, TextAlignment::Center}, {90, TextAlignment::Right}}; }),
      styled([](ParagraphStyle& s) { s.baseWritingDirection = WritingDirection::RightToLeft; }),
  };
  for (const ParagraphStyle& style : cases) EXPECT_EQ(fromQTextBlockFormat(toQTextBlockFormat(style)), style);
}

TEST(ParagraphStyleConversion, ShowsTheStyleInQtsFields) {
  ParagraphStyle style;
  style.alignment = TextAlignment::Left;
  style.firstLineHeadIndent = 30;
  style.headIndent = 20;
  style.tabStops = {{15, TextAlignment::Right}};
  const QTextBlockFormat format = toQTextBlockFormat(style);
  EXPECT_EQ(format.alignment(), Qt::AlignLeft | Qt::AlignAbsolute);  // left even in right-to-left text
  EXPECT_EQ(format.leftMargin(), 20);
  EXPECT_EQ(format.textIndent(), 10);
  ASSERT_EQ(format.tabPositions().size(), 1);
  EXPECT_EQ(format.tabPositions()[0].position, 15);
  EXPECT_EQ(format.tabPositions()[0].type, QTextOption::RightTab);
}

TEST(ParagraphStyleConversion, AnEditedFormatIsReadFromQtsFields) {
  ParagraphStyle style;
  style.alignment = TextAlignment::Center;
  style.tailIndent = 300;
  QTextBlockFormat format = toQTextBlockFormat(style);
  format.setAlignment(Qt::AlignRight);
  format.setLeftMargin(5);
  const ParagraphStyle read = fromQTextBlockFormat(format);
  EXPECT_EQ(read.alignment, TextAlignment::Right);
  EXPECT_EQ(read.headIndent, 5);
  EXPECT_EQ(read.firstLineHeadIndent, 5);
  EXPECT_EQ(read.tailIndent, 300);  // Qt has no field for it: the kept value stays
  EXPECT_EQ(read.tabStops, style.tabStops);
}

}  // namespace
}  // namespace qv::ui
