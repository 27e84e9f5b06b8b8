// QVTextFindProxy takes the Find menu's commands and passes each to the find pane of the active
// editor window: the key window's when it is an editor window, else the main window's; with
// neither it beeps and the command goes nowhere.
#pragma once

#include <QWidget>

#include <functional>

#include "ui_platform/ActionRouter.h"

namespace qv::editor {

class QVTextFindViewController;

// What the proxy asks of the application's windows.
class QVFindWindows {
 public:
  virtual ~QVFindWindows() = default;
  // The window that takes the keyboard, and the last document window activated; either may be null.
  virtual QWidget* keyWindow() const = 0;
  virtual QWidget* mainWindow() const = 0;
  // The find pane of `window` when it is an editor window, else null.
  virtual QVTextFindViewController* finderController(QWidget* window) const = 0;
  // Shows the find panel of the sidebar of `window` and focuses its find field; false when
  // `window` is not an editor window.
  virtual bool showFindPanel(QWidget* window) = 0;

  // The application's windows: key and main as ui::WindowTracker::shared() tells them; an editor
  // window is one that implements EditWindowPort, and its find pane the one in its sidebar.
  static QVFindWindows& application();
};

class QVTextFindProxy : public ui::ActionResponder {
 public:
  // REQUIRES: `windows` outlives the proxy.
  explicit QVTextFindProxy(QVFindWindows& windows = QVFindWindows::application());

  void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }

  // The pane the commands go to; beeps and answers null without an editor window.
  QVTextFindViewController* finderObject() const;

  // "findNext", "findPrevious", "replace", "replaceAndFind", "replaceAndFindPrevious",
  // "replaceAll", "takeFindStringFromSelection", "takeFindStringFromFindClipboard",
  // "jumpToSelection" and "showFindPanel"; always enabled, so that a command without an editor
  // window beeps.
  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

 private:
  QVFindWindows& windows_;
  std::function<void()> beep_;
};

}  // namespace qv::editor
