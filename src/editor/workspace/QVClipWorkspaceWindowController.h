// QVClipWorkspaceWindowController runs the clipboard workspace's window: an editor window titled
// "Clipboard Workspace" with the editor toolbar, whose text is the general pasteboard's.
//
// What callers may rely on:
//  - The window is made with the controller, marked as the clipboard workspace; an overdue update
//    check shows the environment's update bar above the editor until 2 seconds after the
//    environment's update-checked notification is posted on the default centre. 0.5 seconds after the window is made the diagnostics step runs, which only schedules
//    the import check 0.5 seconds later (both on the event loop).
//  - `startup` shows the window without taking the focus, loads the pasteboard and marks the
//    workspace started and shown. Closing the window only hides it (`didCloseWS`): it keeps its
//    text. `reopen` after a close, or while the workspace is empty, loads the pasteboard again into
//    the selection; it makes the window key only when no other window of the application is.
//  - While empty, the text view says that this is the clipboard workspace (a placeholder).
//  - `shutdown` writes the text back to the general pasteboard only when the workspace started and
//    is shown; a hidden workspace leaves the pasteboard alone.
//
// REQUIRES: the router, the client and the environment's objects outlive the controller. Main
// thread only.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include "client/QVClient.h"
#include "editor/workspace/QVClipWorkspaceContentViewController.h"
#include "editor/window/QVEditWindow.h"
#include "platform/String.h"
#include "ui_platform/ActionRouter.h"
#include "ui_platform/NotificationSignal.h"

namespace qv::editor {

class TextEditorToolbarHandler;

class QVClipWorkspaceWindowController : public QObject, public QVEditWindowControllerProtocol {
  Q_OBJECT

 public:
  struct Environment {
    QVClipWorkspaceContentViewController::Environment editor;
    // A new update bar while an update check is overdue, else null; no bar without it.
    std::function<QWidget*()> makeUpdateBar;
    // Posted after every update check; none: the bar stays.
    String updateCheckedNotification;
    std::function<void()> importCheck;   // offers the import of an earlier library when due
  };

  QVClipWorkspaceWindowController(const ui::ActionRouter& router, QVClient& client, Environment environment,
                                  QObject* parent = nullptr);
  ~QVClipWorkspaceWindowController() override;

  QVEditWindow& window() const { return *window_; }
  QVClipWorkspaceContentViewController& clipContentController();
  QVTextContentViewController* editorController() const override;
  bool windowShouldClose() override;

  bool didStartup() const { return didStartup_; }
  bool didCloseWS() const { return didCloseWS_; }

  void startup();
  void shutdown();
  void reopen();
  // Makes the window key and brings it to the front.
  void makeKeyAndOrderFront();

 public slots:
  void userCheckedForUpdate();
  void updateBarCleanup();
  void checkDiagnostics();
  void importPrevious();

 private:
  void windowDidLoad();

  const ui::ActionRouter& router_;
  QVClient& client_;
  Environment environment_;
  std::unique_ptr<QVEditWindow> window_;
  QVClipWorkspaceContentViewController* clipContentController_ = nullptr;
  TextEditorToolbarHandler* toolbarHandler_ = nullptr;
  QPointer<QWidget> updatebar_;
  std::unique_ptr<ui::NotificationSignal> checkedForUpdates_;
  bool didStartup_ = false;
  bool didCloseWS_ = false;
};

}  // namespace qv::editor
