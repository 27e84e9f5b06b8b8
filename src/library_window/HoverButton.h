// HoverButton is a push button whose background turns grey (grey blended half and half with
// white) while the pointer is over it, and white again when the pointer leaves.
//
// Main thread only.
#pragma once

#include <QColor>
#include <QPushButton>

namespace qv::library_window {

class HoverButton : public QPushButton {
  Q_OBJECT
 public:
  explicit HoverButton(const QString& text, QWidget* parent = nullptr);

  // The background the button shows now.
  QColor backgroundColor() const;
  QColor hoverBackgroundColor() const { return hoverBackgroundColor_; }
  QColor originalBackgroundColor() const { return originalBackgroundColor_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void setBackgroundColor(const QColor& color);

  QColor hoverBackgroundColor_;
  QColor originalBackgroundColor_;
};

}  // namespace qv::library_window
