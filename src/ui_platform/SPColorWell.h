// SPColorWell is a small bordered colour well whose click opens a menu: the SPColorPicker swatch grid
// above a "Show Colors" row that opens a colour dialog.
//
// Choosing a swatch sets the well's colour and emits `colorChanged`; choosing the no-colour cell
// (allowed with `canRemoveColor`) emits `removeColorRequested` and leaves the colour as it is. Each
// opening of the menu selects the well's colour in the grid; moving the pointer off the grid goes
// back to that selection. A well whose colour is transparent shows white with a red diagonal.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QColorDialog;
class QMenu;

namespace qv::ui {

class SPColorPicker;

class SPColorWell : public QWidget {
  Q_OBJECT

 public:
  // 0: no border; 1: a plain border; 2: a border with the well drawn one pixel higher.
  enum class BorderType { None = 0, Plain = 1, Shifted = 2 };

  explicit SPColorWell(QWidget* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  QString title() const { return title_; }
  void setTitle(const QString& title);
  bool canRemoveColor() const { return canRemoveColor_; }
  void setCanRemoveColor(bool can) { canRemoveColor_ = can; }
  BorderType borderType() const { return borderType_; }
  void setBorderType(BorderType type);

  // The area the colour fills, for the current border type.
  QRect wellRect() const;

  // The swatch menu, made on first use and kept for the life of the well, synchronised with the
  // well's colour. The menu is shown by a click; tests may drive it without showing it.
  QMenu& colorPickerMenu();
  SPColorPicker& colorPicker();
  // Emits colorPanelDisplayed and shows the colour dialog for this well.
  void showColorPanel();

 signals:
  void colorChanged(qv::ui::SPColorWell* well);
  void removeColorRequested(qv::ui::SPColorWell* well);
  void colorPanelDisplayed(qv::ui::SPColorWell* well);
  void accessed(qv::ui::SPColorWell* well);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void prepareMenu();
  void takeColorFromPicker();

  QColor color_ = Qt::black;
  QString title_;
  bool canRemoveColor_ = false;
  BorderType borderType_ = BorderType::Shifted;
  QMenu* menu_ = nullptr;
  SPColorPicker* picker_ = nullptr;
  QWidget* showColorsRow_ = nullptr;
  QPointer<QColorDialog> colorDialog_;
};

}  // namespace qv::ui
