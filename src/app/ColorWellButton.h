// ColorWellButton shows a colour as a swatch; clicking it opens the colour dialog, and each colour
// chosen there becomes its colour. Main thread only.
#pragma once

#include <QColor>
#include <QToolButton>

namespace qv::app {

class ColorWellButton : public QToolButton {
  Q_OBJECT

 public:
  explicit ColorWellButton(QWidget* parent = nullptr);
  QColor color() const { return color_; }

 public slots:
  // Emits colorChanged when the colour differs from the current one.
  void setColor(const QColor& color);

 signals:
  void colorChanged(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void chooseColor();
  QColor color_ = Qt::white;
};

}  // namespace qv::app
