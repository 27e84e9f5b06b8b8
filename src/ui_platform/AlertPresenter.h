// AlertPresenter shows an alert and hands its answer to a callback, so that the code asking never
// waits in a nested event loop and tests can answer in its place (a fake that records the alerts).
//
// An alert has a message, an informative text, its buttons in order (the first is the default; none
// given means one "OK" button) and, optionally, a suppression check box. The answer names the button
// pressed as FirstButtonReturn + its index, and whether the check box was on.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv::ui {

struct Alert {
  enum class Style { Warning, Informational, Critical };
  QString messageText;
  QString informativeText;
  QStringList buttons;
  Style style = Style::Warning;
  bool showsSuppressionButton = false;
  QString suppressionTitle;  // empty: "Do not show this message again"
  bool suppressionOn = false;  // the check box's state when the alert opens
};

struct AlertAnswer {
  static constexpr int FirstButtonReturn = 1000;
  int button = FirstButtonReturn;
  bool suppressed = false;
};

class AlertPresenter {
 public:
  using Completion = std::function<void(const AlertAnswer&)>;
  virtual ~AlertPresenter() = default;
  // Shows `alert` as a sheet of `window` (window-modal), or application-modal without a window,
  // and returns at once; `done` is called once, when the alert is answered.
  virtual void present(const Alert& alert, QWidget* window, Completion done) = 0;
};

// The presenter of the application: a QMessageBox opened with open(). Closing the box without a
// button (Escape) answers the last button, the platform's "cancel" position.
class MessageBoxAlertPresenter : public AlertPresenter {
 public:
  void present(const Alert& alert, QWidget* window, Completion done) override;
};

// One MessageBoxAlertPresenter for the controllers that are not handed a presenter.
AlertPresenter& applicationAlertPresenter();

}  // namespace qv::ui
