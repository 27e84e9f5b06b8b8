// Printing: the column layout, the print defaults of a document and the pages of a real print.
#include "editor/document/QVPrintView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QPrinter>
#include <QRegularExpression>
#include <QTextCursor>

#include "editor/document/QVTextEditDocument.h"
#include "platform/FileIO.h"
#include "platform/TypeRegistry.h"
#include "support/TemporaryFolder.h"

namespace qv::editor {
namespace {

// US Letter in points, 72 to the inch, with a margin of one inch on each side.
PrintInfo letter() {
  PrintInfo info;
  info.paperSize = {612, 792};
  info.leftMargin = info.rightMargin = info.topMargin = info.bottomMargin = 72;
  return info;
}

TEST(PrintLayout, FillsColumnsAcrossThenPagesDown) {
  const PrintInfo info = letter();  // printable 468 x 648
  // Three and a half page heights of text round up to four containers, one per page; the last
  // starts at 3 * 648.
  const ColumnLayout one = QVPrintView::columnLayout(3.5 * 648, info, 1);
  EXPECT_EQ(one.pages, 4);
  ASSERT_EQ(one.containers.size(), 4u);
  EXPECT_EQ(one.containers[3], QPointF(0, 3 * 648));
  EXPECT_DOUBLE_EQ(one.columnWidth, 468);

  // The same height again needs four columns, but two fit side by side at 468 / 2 = 234 each, so
  // two pages are enough.
  const ColumnLayout two = QVPrintView::columnLayout(3.5 * 648, info, 2);
  EXPECT_EQ(two.pages, 2);
  EXPECT_DOUBLE_EQ(two.columnWidth, 234);
  EXPECT_EQ(two.containers[1], QPointF(234, 0));
  EXPECT_EQ(two.containers[2], QPointF(0, 648));  // the third column starts page 2

  EXPECT_EQ(QVPrintView::columnLayout(0, info, 1).pages, 1);  // an empty text is one page
  // Text that fills the page exactly must not start a second, empty one.
  EXPECT_EQ(QVPrintView::columnLayout(648, info, 1).pages, 1);
}

TEST(PrintLayout, ADocumentPrintsWithMarginsOf72PointsFittingTheWidth) {
  QVTextEditDocument document{String(platform::kUTTypeRTF)};
  const PrintInfo& info = document.printInfo();
  EXPECT_EQ(info.leftMargin, 72);
  EXPECT_EQ(info.rightMargin, 72);
  EXPECT_EQ(info.topMargin, 72);
  EXPECT_EQ(info.bottomMargin, 72);
  EXPECT_TRUE(info.fitsWidth);
  EXPECT_FALSE(info.centredHorizontally);
  EXPECT_FALSE(info.centredVertically);
}

// Counts the page objects in the raw PDF. The `[^s]` keeps out "/Pages", the node that groups
// them, and Latin 1 turns each byte into one character, so binary data passes through unharmed.
int pdfPages(const std::string& pdf) {
  return static_cast<int>(QString::fromLatin1(pdf.data(), static_cast<int>(pdf.size()))
                              .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

TEST(PrintLayout, APrintHasThePagesOfItsLayout) {
  test::TemporaryFolder folder;
  QVTextEditDocument document{String(platform::kUTTypePlainText)};
  QTextCursor cursor(&document.textStorage());
  for (int line = 0; line < 150; ++line) cursor.insertText(QStringLiteral("Line %1\n").arg(line));

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const auto pdf = folder / "print.pdf";
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  std::function<void(bool)> answer;
  // Stands in for the dialog: it sends the document's own printer to the test's file and keeps the
  // callback instead of calling it, so the test decides when the answer comes.
  document.setPrintDialogRunner([&](QPrinter& chosen, QWidget*, std::function<void(bool)> answered) {
    chosen.setOutputFormat(QPrinter::PdfFormat);
    chosen.setOutputFileName(printer.outputFileName());
    answer = std::move(answered);
  });
  document.print();  // returns with the sheet up; prints once it is answered
  ASSERT_TRUE(answer);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // Empties `answer` before calling it, so the second print has to supply a callback of its own.
  std::exchange(answer, nullptr)(true);
  // A separate printer with the same resolution and format gives the page count to expect,
  // independently of the finished file.
  QPrinter measure(QPrinter::HighResolution);
  measure.setOutputFormat(QPrinter::PdfFormat);
  const int expected = QVPrintView(document.textStorage(), document.printInfo()).layoutFor(measure).pages;
  EXPECT_GE(expected, 2);
  EXPECT_EQ(pdfPages(platform::readFile(pdf).value_or("")), expected);

  // With the first PDF gone, a file found after the cancelled print could only come from that
  // print.
  std::filesystem::remove(pdf);
  document.print();
  std::exchange(answer, nullptr)(false);  // cancelled
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace qv::editor
