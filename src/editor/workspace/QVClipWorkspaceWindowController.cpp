/*
 * Owns the workspace's window and decides when text moves between it and the pasteboard. Two flags
 * carry the state: didStartup_ stays set once startup has run, while didCloseWS_ tells whether the
 * window was closed, which here means hidden. startup loads the clipboard, reopen loads it again
 * under conditions, and shutdown writes back only from the started and shown state. Timers on the
 * event loop run the import check and remove the update bar.
 */
#include "editor/workspace/QVClipWorkspaceWindowController.h"

#include <QApplication>
#include <QTimer>

#include "editor/window/QVTextContentViewController.h"
#include "editor/textview/QVTextView.h"
#include "editor/window/TextEditorToolbarHandler.h"

namespace qv::editor {

namespace {

constexpr int startupStepDelay = 500;
constexpr int updateBarRemovalDelay = 2000;

}  // namespace

QVClipWorkspaceWindowController::QVClipWorkspaceWindowController(const ui::ActionRouter& router, QVClient& client,
                                                                 Environment environment, QObject* parent)
    : QObject(parent),
      router_(router),
      client_(client),
      environment_(std::move(environment)),
      window_(std::make_unique<QVEditWindow>()) {
  windowDidLoad();
}

// The window is a member and is destroyed after this body. Clearing its controller first keeps it
// from calling back into an object that is being torn down.
QVClipWorkspaceWindowController::~QVClipWorkspaceWindowController() { window_->setWindowController(nullptr, nullptr); }

QVClipWorkspaceContentViewController& QVClipWorkspaceWindowController::clipContentController() {
  if (clipContentController_ == nullptr) {
    clipContentController_ = new QVClipWorkspaceContentViewController(client_, environment_.editor);
  }
  return *clipContentController_;
}

QVTextContentViewController* QVClipWorkspaceWindowController::editorController() const {
  // Null until the content is made: windowDidLoad gives the window this controller one step before
  // it creates the content.
  return clipContentController_ != nullptr ? &clipContentController_->textContentController() : nullptr;
}

void QVClipWorkspaceWindowController::windowDidLoad() {
  if (!environment_.updateCheckedNotification.empty()) {
    checkedForUpdates_ = std::make_unique<ui::NotificationSignal>(platform::NotificationCenter::defaultCenter(),
                                                                  environment_.updateCheckedNotification);
    connect(checkedForUpdates_.get(), &ui::NotificationSignal::posted, this,
            &QVClipWorkspaceWindowController::userCheckedForUpdate);
  }

  window_->setWindowTitle(tr("Clipboard Workspace"));
  window_->resize(760, 520);
  window_->setWindowController(this, this);
  window_->setContentView(&clipContentController());
  // Without a window manager's title bar the empty window would not say what it is.
  editorController()->textView()->setPlaceholderText(
      tr("Clipboard Workspace: the text on the clipboard shows here, to clean and copy back."));
  window_->setIsClipboardWorkspace(true);
  window_->setAllowEmbeddedToolbar(true);
  toolbarHandler_ = new TextEditorToolbarHandler(router_, this);
  window_->addToolBar(toolbarHandler_->toolbar());

  if (QWidget* bar = environment_.makeUpdateBar ? environment_.makeUpdateBar() : nullptr) {
    updatebar_ = bar;
    window_->setTitlebarAccessoryView(bar);
  }
  // Two waits of 500 ms in a row put the import check about one second after this point. With this
  // as the context object, a pending call is dropped if the controller is destroyed first.
  QTimer::singleShot(startupStepDelay, this, &QVClipWorkspaceWindowController::checkDiagnostics);
}

void QVClipWorkspaceWindowController::checkDiagnostics() {
  QTimer::singleShot(startupStepDelay, this, &QVClipWorkspaceWindowController::importPrevious);
}

void QVClipWorkspaceWindowController::importPrevious() {
  if (environment_.importCheck) environment_.importCheck();
}

void QVClipWorkspaceWindowController::userCheckedForUpdate() {
  QTimer::singleShot(updateBarRemovalDelay, this, &QVClipWorkspaceWindowController::updateBarCleanup);
}

void QVClipWorkspaceWindowController::updateBarCleanup() {
  // The bar may have been deleted or replaced during the wait. The QPointer covers the first case,
  // and the comparison leaves another accessory view in place.
  if (updatebar_ != nullptr && window_->titlebarAccessoryView() == updatebar_) window_->setTitlebarAccessoryView(nullptr);
}

// Answering false refuses the close, so the window and its text survive. The flag then makes
// shutdown skip the pasteboard and reopen load it.
bool QVClipWorkspaceWindowController::windowShouldClose() {
  didCloseWS_ = true;
  window_->hide();
  return false;
}

void QVClipWorkspaceWindowController::startup() {
  window_->setAttribute(Qt::WA_ShowWithoutActivating);
  window_->show();
  // The attribute is meant for this one show; left on, it would also keep later shows from
  // activating the window.
  window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
  clipContentController().loadGeneralPasteboard();
  didStartup_ = true;
  didCloseWS_ = false;
}

void QVClipWorkspaceWindowController::shutdown() {
  // Before startup the editor holds no clipboard text, and writing it back would replace what the
  // user had copied.
  if (didStartup_ && !didCloseWS_) clipContentController().writeBackToGeneralPasteboard();
}

void QVClipWorkspaceWindowController::reopen() {
  // An empty workspace has nothing to lose: it takes what was copied since it started.
  if (didCloseWS_ || editorController()->textView()->textLength() == 0) {
    clipContentController().loadGeneralPasteboard();
    didCloseWS_ = false;
  }
  QWidget* key = QApplication::activeWindow();
  // With no active window in the application, or with this one active, control goes on to the full
  // activation below.
  if (key != nullptr && key != window_.get()) {
    // Forward, but the focus stays where the user has it.
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->show();
    window_->raise();
    window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    return;
  }
  makeKeyAndOrderFront();
}

void QVClipWorkspaceWindowController::makeKeyAndOrderFront() {
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace qv::editor
