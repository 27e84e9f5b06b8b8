/*
 * Passes each workspace request to one owned window controller, which exists only once startup has
 * run the installed maker or a caller has set one; until then the null checks make the requests do
 * nothing. The two transform calls read the controller's started and closed flags, so each acts
 * only from the state it is meant to leave.
 */
#include "editor/workspace/ClipboardWorkspace.h"

#include "helpers/QVPreferences.h"
#include "ui_platform/SharedObject.h"

namespace qv::editor {

namespace {

constexpr int64_t workspaceOff = 99;

}  // namespace

ClipboardWorkspace& ClipboardWorkspace::shared() { return ui::SharedObject<ClipboardWorkspace>::current("clipboard workspace"); }

bool ClipboardWorkspace::enabled() { return QVPreferences::integerForKey(u"AppClipWorkspaceFormat") != workspaceOff; }

void ClipboardWorkspace::autoStartup() {
  if (!enabled()) return;
  shared().startup();
  shared().makeKeyAndOrderFront();
}

void ClipboardWorkspace::setWinController(std::unique_ptr<QVClipWorkspaceWindowController> controller) {
  winController_ = std::move(controller);
}

void ClipboardWorkspace::startup() {
  // Without a maker the present controller, if there is one, stays in place and is not started
  // again.
  if (!maker_) return;
  winController_ = maker_();
  winController_->startup();
}

void ClipboardWorkspace::shutdown() {
  if (winController_) winController_->shutdown();
}

void ClipboardWorkspace::reopen() {
  if (winController_) winController_->reopen();
}

void ClipboardWorkspace::makeKeyAndOrderFront() {
  if (winController_) winController_->makeKeyAndOrderFront();
}

QVEditWindow* ClipboardWorkspace::window() const { return winController_ ? &winController_->window() : nullptr; }

void ClipboardWorkspace::transformToAgent() {
  if (winController_ && winController_->didStartup()) winController_->window().close();
}

void ClipboardWorkspace::transformToStandardApp() {
  if (winController_ && winController_->didCloseWS()) winController_->reopen();
}

}  // namespace qv::editor
