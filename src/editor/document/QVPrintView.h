// QVPrintView lays a document's text out in pages and columns for printing, and prints it.
//
// The layout is `columnLayout`, a pure function: the printable page is the paper less the margins;
// each column is 1/n of its width and one page high; the text, laid out at the column width, fills
// as many columns as its height needs (at least one), column after column across a page, then page
// after page. So a text 3.5 pages high prints on 4 pages in one column, and with 2 columns its third
// column starts page 2.
//
// The view prints a copy of the document's text (the document itself is never laid out again), at
// the printer's resolution, with the print information's paper and margins.
#pragma once

#include <QPointF>
#include <QTextDocument>
#include <memory>
#include <vector>

#include "editor/document/TextEditDocument.h"

class QPrinter;

namespace qv::editor {

struct ColumnLayout {
  double pageWidth = 0;   // the printable width, in the units of the input
  double pageHeight = 0;
  double columnWidth = 0;
  int pages = 1;
  std::vector<QPointF> containers;  // the top-left corner of each column, pages stacked downwards
};

class QVPrintView {
 public:
  // REQUIRES: columns >= 1.
  static ColumnLayout columnLayout(double textHeight, const PrintInfo& info, int columns);

  QVPrintView(const QTextDocument& text, const PrintInfo& info, int columns = 1);
  ~QVPrintView();

  // The layout the text takes on `printer`, in the printer's device pixels.
  ColumnLayout layoutFor(QPrinter& printer);
  // Sets the printer's page layout from the print information and prints every page.
  void print(QPrinter& printer);

 private:
  std::unique_ptr<QTextDocument> text_;
  PrintInfo info_;
  int columns_;
};

}  // namespace qv::editor
