// HoverTableView is a one-column table for source lists. It draws no grid of its own among its
// rows; below the last row it continues one faded line per row height into the empty area, the
// first one a row height below the last row. Rows are painted by HoverTableRowDelegate, which it
// installs; the viewport tracks the mouse so that rows can show a hover box.
#pragma once

#include <QLinearGradient>
#include <QTableView>

namespace qv::ui {

class HoverTableRowDelegate;

class HoverTableView : public QTableView {
  Q_OBJECT

 public:
  explicit HoverTableView(QWidget* parent = nullptr);
  // Paints the rows with `rowDelegate` (a subclass that adds cell content of its own), which the
  // table adopts.
  HoverTableView(HoverTableRowDelegate* rowDelegate, QWidget* parent);

  // The bottom edge of the last row in viewport coordinates; 0 without rows.
  int lastRowMaxY() const;
  HoverTableRowDelegate& rowDelegate() const { return *delegate_; }

  // A horizontal band over `band` in `color` that fades out towards both ends (stops at 0, 0.35,
  // 0.65 and 1, transparent at the ends).
  static QLinearGradient separatorGradient(const QRectF& band, const QColor& color);
  // The grid colour of the style.
  QColor gridColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HoverTableRowDelegate* delegate_;
};

}  // namespace qv::ui
