#include "ui_platform/ParagraphStyleConversion.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/RtfReader.h"
#include "ui_platform/TextDocumentConversion.h"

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
  style.tabStops = {{90, TextAlignment::Right}, {45, TextAlignment::Left}};
  const QTextBlockFormat format = toQTextBlockFormat(style);
  EXPECT_EQ(format.alignment(), Qt::AlignLeft | Qt::AlignAbsolute);  // left even in right-to-left text
  EXPECT_EQ(format.leftMargin(), 20);
  EXPECT_EQ(format.textIndent(), 10);
  // In order, and from where the first line starts.
  EXPECT_EQ(format.tabPositions(), (QList<QTextOption::Tab>{QTextOption::Tab(15, QTextOption::LeftTab),
                                                            QTextOption::Tab(60, QTextOption::RightTab)}));
}

// The x of each character that follows a tab in the first line of `block`, from the text's left edge.
QList<qreal> xAfterTabs(const QTextBlock& block) {
  QList<qreal> xs;
  const QString text = block.text();
  const QTextLine line = block.layout()->lineAt(0);
  for (int i = 1; i < text.size() && i < line.textStart() + line.textLength(); ++i) {
    if (text[i - 1] == u'\t') xs.append(line.cursorToX(i));
  }
  return xs;
}

TEST(ParagraphStyleConversion, TabsOfIndentedParagraphsLineUpWithTheirStops) {
  // Stops at 1 and 2 inches under a first line at a quarter inch; a stop at 1.5 inches in a block
  // indented by one inch; a right stop at 3 inches after a left one at 1 inch, written out of order.
  const std::string_view rtf =
      "{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0\\fs24\n"
      "\\pard\\li720\\fi-360\\tx1440\\tx2880 a\\tab b\\tab c\\par\n"
      "\\pard\\li1440\\tx2160 d\\tab e\\par\n"
      "\\pard\\tqr\\tx4320\\tx1440 f\\tab g\\tab h}";
  const auto read = platform::RtfReader::read(rtf);
  ASSERT_TRUE(read.ok());
  QTextDocument document;
  setAttributedString(document, read.value().text);
  document.setTextWidth(800);
  document.documentLayout()->documentSize();  // lays it out

  const QTextBlock hanging = document.findBlockByNumber(0);
  EXPECT_EQ(hanging.blockFormat().tabPositions(),
            (QList<QTextOption::Tab>{QTextOption::Tab(54, QTextOption::LeftTab),
                                     QTextOption::Tab(126, QTextOption::LeftTab)}));
  EXPECT_EQ(xAfterTabs(hanging), (QList<qreal>{72, 144}));
  EXPECT_EQ(xAfterTabs(document.findBlockByNumber(1)), (QList<qreal>{108}));
  const QTextBlock mixed = document.findBlockByNumber(2);
  ASSERT_EQ(xAfterTabs(mixed).size(), 2);
  EXPECT_EQ(xAfterTabs(mixed)[0], 72);
  const QTextLine line = mixed.layout()->lineAt(0);
  EXPECT_NEAR(line.cursorToX(mixed.length() - 1), 216, 0.5);  // "h" ends at the right stop
  EXPECT_EQ(fromQTextBlockFormat(hanging.blockFormat()).tabStops,
            (std::vector<TextTab>{{72, TextAlignment::Left}, {144, TextAlignment::Left}}));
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
  // Qt shows the stops from the first line's start, which the edit moved.
  ASSERT_EQ(read.tabStops.size(), style.tabStops.size());
  for (size_t i = 0; i < read.tabStops.size(); ++i) EXPECT_EQ(read.tabStops[i].location, style.tabStops[i].location + 5);
}

}  // namespace
}  // namespace qv::ui
