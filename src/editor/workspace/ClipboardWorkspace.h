// ClipboardWorkspace is the one object through which the application starts, shows, hides and
// stops the clipboard workspace (QVClipWorkspaceWindowController.h).
//
// What callers may rely on:
//  - `enabled()` is false only when "AppClipWorkspaceFormat" is 99.
//  - Before `startup` there is no window and every operation but `startup` does nothing.
//  - `startup` makes a new window controller with the installed maker (replacing any earlier one)
//    and starts it. `autoStartup` does that and brings the window forward, when enabled.
//  - `transformToAgent` hides a started workspace; `transformToStandardApp` shows it again (with
//    the clipboard loaded again) when it was hidden.
//
// `shared()` is the application's (ui_platform/SharedObject.h); the application installs the
// maker before the first `startup`. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "editor/workspace/QVClipWorkspaceWindowController.h"

namespace qv::editor {

class ClipboardWorkspace {
 public:
  using ControllerMaker = std::function<std::unique_ptr<QVClipWorkspaceWindowController>()>;

  static ClipboardWorkspace& shared();
  static bool enabled();
  static void autoStartup();

  void setControllerMaker(ControllerMaker maker) { maker_ = std::move(maker); }
  QVClipWorkspaceWindowController* winController() const { return winController_.get(); }
  // Ends the workspace without writing back (tests, and an application that goes away).
  void setWinController(std::unique_ptr<QVClipWorkspaceWindowController> controller);

  void startup();
  void shutdown();
  void reopen();
  void makeKeyAndOrderFront();
  QVEditWindow* window() const;
  void transformToAgent();
  void transformToStandardApp();

 private:
  ControllerMaker maker_;
  std::unique_ptr<QVClipWorkspaceWindowController> winController_;
};

}  // namespace qv::editor
