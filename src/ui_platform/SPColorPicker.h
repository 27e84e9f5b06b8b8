// SPColorPicker is a grid of 120 colour swatches, 12 to a row, for the menu of SPColorWell.
//
// Swatch 0 is the no-colour cell: choosing it asks for the colour to be removed, and only when
// `canRemoveColor` is on. The selection follows the pointer; releasing the button on a swatch sends
// `colorChosen` (or `removeColorChosen` for swatch 0) and closes the enclosing menu. Swatches are
// separated by one pixel and start two pixels inside the widget.
#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <optional>

namespace qv::ui {

class SPColorPicker : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 12;
  static constexpr int kRows = 10;
  static constexpr int kInitialSelection = 22;

  // The 120 palette colours, row by row; entries 0 and 1 are both white.
  static const QList<QColor>& paletteColors();
  // The widget size that gives swatches of `dimension` pixels: 172 × 144 for 13.
  static QSize proposedFrameSizeForAreaDimension(int dimension);
  // A dark ring for light swatches (every component at least 144/255), a white ring otherwise.
  static QColor selectionColorForAreaColor(const QColor& color);

  explicit SPColorPicker(QWidget* parent = nullptr);

  // The frame of the swatch at `column` (0–11) and `row` (0–9) for the current size.
  QRect frameForArea(int column, int row) const;
  // The swatch under `position` (its frame plus the gap to the right and below), or nothing.
  std::optional<int> indexAt(QPoint position) const;

  const QList<QColor>& colors() const { return colors_; }
  std::optional<int> selectionIndex() const { return selection_; }
  void setSelectionIndex(std::optional<int> index);
  // The selected colour; invalid without a selection.
  QColor color() const;

  bool canRemoveColor() const { return canRemoveColor_; }
  void setCanRemoveColor(bool can);

  // Selects the first swatch equal to `color` (or, failing that, of equal RGBA components);
  // without a match the selection is emptied. Returns whether a swatch matched.
  bool updateSelectionIndexWithColor(const QColor& color);
  void pushCurrentSelection() { saved_ = selection_; }
  void popCurrentSelection() { setSelectionIndex(saved_); }

  // Sends the action for the selected swatch and closes the enclosing menu.
  void sendAction();

 signals:
  void colorChosen(const QColor& color);
  void removeColorChosen();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect frameForIndex(int index) const { return frameForArea(index % kColumns, index / kColumns); }

  QList<QColor> colors_;
  std::optional<int> selection_ = kInitialSelection;
  std::optional<int> saved_;
  bool canRemoveColor_ = false;
};

}  // namespace qv::ui
