/*
 * Builds a window around one vertical layout and finds its text view, sidebar and find pane by
 * walking from the controller to its content controller and onwards. A null at any step of that
 * walk is passed on to the caller. Closing asks the controller first.
 */
#include "editor/window/QVEditWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "editor/sidebar/QVSidebarIconListViewController.h"
#include "editor/sidebar/QVSidebarViewController.h"
#include "editor/window/QVTextContentViewController.h"
#include "editor/find/QVTextFindViewController.h"
#include "ui_platform/ActionRouter.h"

namespace qv::editor {

QVEditWindow::QVEditWindow(QWidget* parent) : QVWindow(parent) {
  auto* central = new QWidget;
  layout_ = new QVBoxLayout(central);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  setCentralWidget(central);
}

void QVEditWindow::setWindowController(QVEditWindowControllerProtocol* controller, QObject* responder) {
  controller_ = controller;
  ui::ActionRouter::setController(*this, responder);
}

QVTextView* QVEditWindow::mainTextView() const {
  QVTextContentViewController* editor = controller_ != nullptr ? controller_->editorController() : nullptr;
  return editor != nullptr ? editor->textView() : nullptr;
}

QVSidebarViewController* QVEditWindow::sidebarController() const {
  QVTextContentViewController* editor = controller_ != nullptr ? controller_->editorController() : nullptr;
  return editor != nullptr ? editor->sidebarViewController() : nullptr;
}

QVTextFindViewController* QVEditWindow::finderController() const {
  QVSidebarViewController* sidebar = sidebarController();
  // The cast also gives null when the sidebar's pane is of another class.
  return sidebar != nullptr ? qobject_cast<QVTextFindViewController*>(sidebar->textFindViewController()) : nullptr;
}

void QVEditWindow::showSidebarPanel(int panel) {
  if (QVSidebarViewController* sidebar = sidebarController()) sidebar->showSidebarPanel(panel);
}

void QVEditWindow::setTitlebarAccessoryView(QWidget* view) {
  if (titlebarAccessoryView_ == view) return;
  // Deleting a widget also takes it out of its layout, so the new view can go in at index 0. The
  // test above keeps a view that is set twice from being deleted and then inserted.
  delete titlebarAccessoryView_;
  titlebarAccessoryView_ = view;
  if (view != nullptr) layout_->insertWidget(0, view);
}

void QVEditWindow::setContentView(QWidget* content) { layout_->addWidget(content, 1); }

void QVEditWindow::closeEvent(QCloseEvent* event) {
  if (controller_ != nullptr && !controller_->windowShouldClose()) {
    // Close events arrive accepted, so a refusal has to be marked.
    event->ignore();
    return;
  }
  QVWindow::closeEvent(event);
}

}  // namespace qv::editor
