/*
 * Slices one long strip of laid-out text into column-sized windows and paints each at its place on
 * paper. `print` sets the page first and then asks `layoutFor` for the geometry, because both
 * scale by the printer's resolution. `layoutFor` converts the points of `info_` to device pixels,
 * reflows the private copy in `text_` and passes its height to `columnLayout`.
 */
#include "editor/document/QVPrintView.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace qv::editor {

ColumnLayout QVPrintView::columnLayout(double textHeight, const PrintInfo& info, int columns) {
  ColumnLayout layout;
  layout.pageWidth = info.paperSize.width - (info.leftMargin + info.rightMargin);
  layout.pageHeight = info.paperSize.height - (info.topMargin + info.bottomMargin);
  layout.columnWidth = layout.pageWidth / columns;
  // The small tolerance keeps rounding noise from adding an empty column: a quotient of
  // 2.0000000001 still gives 2. Zero height gives one column.
  const int count = layout.pageHeight > 0 ? std::max(1, static_cast<int>(std::ceil(textHeight / layout.pageHeight - 1e-9))) : 1;
  for (int i = 0; i < count; ++i) {
    const int column = i % columns;
    if (column == 0 && i > 0) ++layout.pages;
    layout.containers.emplace_back(layout.columnWidth * column, layout.pageHeight * (layout.pages - 1));
  }
  return layout;
}

// Clamping to 1 keeps the division by `columns` in `columnLayout` valid.
QVPrintView::QVPrintView(const QTextDocument& text, const PrintInfo& info, int columns)
    : text_(text.clone()), info_(info), columns_(std::max(1, columns)) {}

QVPrintView::~QVPrintView() = default;

ColumnLayout QVPrintView::layoutFor(QPrinter& printer) {
  const double scale = printer.resolution() / 72.0;
  PrintInfo device = info_;
  device.paperSize = {info_.paperSize.width * scale, info_.paperSize.height * scale};
  device.leftMargin *= scale;
  device.rightMargin *= scale;
  device.topMargin *= scale;
  device.bottomMargin *= scale;
  // The paint device must be set before measuring, so that font metrics match the printer's
  // resolution.
  text_->documentLayout()->setPaintDevice(&printer);
  // Height 0 serves here just to obtain the column size; the text can be measured only once it has
  // been wrapped to that size.
  const ColumnLayout first = columnLayout(0, device, columns_);
  text_->setPageSize(QSizeF(first.columnWidth, first.pageHeight));
  return columnLayout(text_->size().height(), device, columns_);
}

void QVPrintView::print(QPrinter& printer) {
  printer.setPageLayout(QPageLayout(QPageSize(QSizeF(info_.paperSize.width, info_.paperSize.height), QPageSize::Point),
                                    QPageLayout::Portrait,
                                    QMarginsF(info_.leftMargin, info_.topMargin, info_.rightMargin, info_.bottomMargin),
                                    QPageLayout::Point));
  // With the full page as the painting area, coordinates start at the paper's corner, so `origin`
  // adds the margins exactly once.
  printer.setFullPage(true);
  const ColumnLayout layout = layoutFor(printer);
  const double scale = printer.resolution() / 72.0;
  const QPointF origin(info_.leftMargin * scale, info_.topMargin * scale);
  QPainter painter(&printer);
  int page = 1;
  for (size_t i = 0; i < layout.containers.size(); ++i) {
    const QPointF corner = layout.containers[i];
    // Adding 0.5 rounds to the nearest page: a corner at twice the page height gives 2.5, cut to
    // 2, hence page 3.
    const int containerPage = static_cast<int>(corner.y() / layout.pageHeight + 0.5) + 1;
    if (containerPage > page) {
      printer.newPage();
      page = containerPage;
    }
    const QRectF source(0, layout.pageHeight * static_cast<double>(i), layout.columnWidth, layout.pageHeight);
    painter.save();
    // Moves slice i to the top of its column. With 2 columns, slice 3 starts three page heights
    // down the text and lands at the top of page 2, one column width to the right.
    painter.translate(origin + QPointF(corner.x(), 0) - source.topLeft());
    text_->drawContents(&painter, source);
    painter.restore();
  }
}

}  // namespace qv::editor
