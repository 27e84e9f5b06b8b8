// QVStackView is a plain container that can refuse clicks: with clicks off, neither it nor any of
// its children receives mouse events, which go to the widget beneath instead.
#pragma once

#include <QWidget>

namespace qv::ui {

class QVStackView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool allowClicks READ allowClicks WRITE setAllowClicks)

 public:
  using QWidget::QWidget;

  bool allowClicks() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }
  void setAllowClicks(bool allow) { setAttribute(Qt::WA_TransparentForMouseEvents, !allow); }
};

}  // namespace qv::ui
