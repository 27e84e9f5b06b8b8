// NonClickTextField is a text that takes no clicks: every mouse event goes to the widget beneath
// it, which may be a sibling it covers or the widget that holds it (so a press on it moves a window
// movable by its background when that widget lets it). The text cannot be selected with the mouse.
// Widgets placed inside it get no mouse events either.
#pragma once

#include <QLabel>

namespace qv::ui {

class NonClickTextField : public QLabel {
  Q_OBJECT

 public:
  explicit NonClickTextField(const QString& text = {}, QWidget* parent = nullptr) : QLabel(text, parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
};

}  // namespace qv::ui
