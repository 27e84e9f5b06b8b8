// QVEditWindow is the window class of every editor window (text documents and the clipboard
// workspace). Menus, the find routing and the cleaner preview reach the window's main text view,
// sidebar and find pane through it.
//
// What callers may rely on:
//  - `mainTextView`, `sidebarController` and `finderController` answer through the window's
//    controller (QVEditWindowControllerProtocol); a window without one has none of them.
//  - The controller is also the window's controller in the responder chain (ActionRouter.h), after
//    the window's widgets.
//  - A close asks the controller (`windowShouldClose`) first; a refused close leaves the window as
//    the controller made it (the workspace hides itself instead).
//  - `titlebarAccessoryView` is shown above the content (where the platform put title-bar
//    accessories); setting another replaces and deletes the old one.
//
// Main thread only. The controller must outlive the window or be cleared first.
#pragma once

#include <QPointer>

#include "editor/window/EditWindowPort.h"
#include "editor/window/QVWindow.h"

class QVBoxLayout;

namespace qv::editor {

class QVTextFindViewController;
class QVSidebarViewController;
class QVTextContentViewController;

class QVEditWindowControllerProtocol {
 public:
  virtual ~QVEditWindowControllerProtocol() = default;
  virtual QVTextContentViewController* editorController() const = 0;
  // Whether the window may close now; true unless the controller keeps it.
  virtual bool windowShouldClose() { return true; }
};

class QVEditWindow : public QVWindow, public EditWindowPort {
  Q_OBJECT

 public:
  explicit QVEditWindow(QWidget* parent = nullptr);

  QVEditWindowControllerProtocol* windowController() const { return controller_; }
  // `responder` is the controller as a QObject for the responder chain (may be null).
  void setWindowController(QVEditWindowControllerProtocol* controller, QObject* responder);

  QVTextView* mainTextView() const override;
  QVSidebarViewController* sidebarController() const;
  QVTextFindViewController* finderController() const;
  void showSidebarPanel(int panel) override;

  bool isClipboardWorkspace() const { return isClipboardWorkspace_; }
  void setIsClipboardWorkspace(bool workspace) { isClipboardWorkspace_ = workspace; }

  QWidget* titlebarAccessoryView() const { return titlebarAccessoryView_; }
  void setTitlebarAccessoryView(QWidget* view);
  // Puts `content` below the title-bar accessory, filling the window.
  void setContentView(QWidget* content);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QVEditWindowControllerProtocol* controller_ = nullptr;
  bool isClipboardWorkspace_ = false;
  QPointer<QWidget> titlebarAccessoryView_;
  QVBoxLayout* layout_;
};

}  // namespace qv::editor
