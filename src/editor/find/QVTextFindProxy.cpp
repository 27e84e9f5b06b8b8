/*
 * Routes Find menu commands to a pane looked up anew on each call, so no pane pointer is kept that
 * could dangle. Windows are reached through QVFindWindows, whose application-wide implementation
 * is defined here. performCommand handles showFindPanel itself, on the key window alone; other
 * commands go through finderObject, which also tries the main window and beeps when it finds no
 * pane.
 */
#include "editor/find/QVTextFindProxy.h"

#include <QApplication>

#include <array>

#include "editor/window/EditWindowPort.h"
#include "editor/find/QVTextFindViewController.h"
#include "ui_platform/WindowTracker.h"

namespace qv::editor {

namespace {

// The commands the find pane itself performs.
constexpr std::array<const char*, 8> paneCommands = {
    "findNext",   "findPrevious", "replace",          "replaceAndFind", "replaceAndFindPrevious",
    "replaceAll", "takeFindStringFromSelection", "jumpToSelection"};

bool isPaneCommand(const QString& command) {
  for (const char* name : paneCommands)
    if (command == QLatin1String(name)) return true;
  return false;
}

class ApplicationFindWindows : public QVFindWindows {
 public:
  QWidget* keyWindow() const override { return ui::WindowTracker::shared().keyWindow(); }
  QWidget* mainWindow() const override { return ui::WindowTracker::shared().mainWindow(); }
  QVTextFindViewController* finderController(QWidget* window) const override {
    if (!window || !dynamic_cast<EditWindowPort*>(window)) return nullptr;
    // findChild searches the whole child tree, so the pane may sit at any depth in the window.
    return window->findChild<QVTextFindViewController*>();
  }
  bool showFindPanel(QWidget* window) override {
    auto* editWindow = dynamic_cast<EditWindowPort*>(window);
    if (!editWindow) return false;
    editWindow->showSidebarPanel(EditWindowPort::findPanel);
    return true;
  }
};

}  // namespace

QVFindWindows& QVFindWindows::application() {
  // A function-local static lives until the program ends, which lets a proxy hold a plain
  // reference to it.
  static ApplicationFindWindows windows;
  return windows;
}

QVTextFindProxy::QVTextFindProxy(QVFindWindows& windows) : windows_(windows), beep_([] { QApplication::beep(); }) {}

QVTextFindViewController* QVTextFindProxy::finderObject() const {
  // Key before main: when a window without a find pane has the keyboard, the search falls through
  // to the main window.
  for (QWidget* window : {windows_.keyWindow(), windows_.mainWindow()}) {
    if (!window) continue;
    if (QVTextFindViewController* pane = windows_.finderController(window)) return pane;
  }
  if (beep_) beep_();
  return nullptr;
}

bool QVTextFindProxy::validateCommand(const QString& command, State&) {
  return isPaneCommand(command) || command == QLatin1String("takeFindStringFromFindClipboard") ||
         command == QLatin1String("showFindPanel");
}

void QVTextFindProxy::performCommand(const QString& command) {
  if (command == QLatin1String("showFindPanel")) {
    // A key window that is not an editor window has no find panel of ours.
    if (QWidget* key = windows_.keyWindow()) windows_.showFindPanel(key);
    return;
  }
  // The pane is looked up before the command is checked, so takeFindStringFromFindClipboard also
  // beeps without an editor window, though a pane would not receive it.
  QVTextFindViewController* pane = finderObject();
  // Taking the find string from the find pasteboard is a command the pane leaves empty.
  if (pane && isPaneCommand(command)) pane->performCommand(command);
}

}  // namespace qv::editor
