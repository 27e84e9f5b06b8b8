/*
 * Builds the whole pane in the constructor, so nothing is left for viewDidLoad to add. The buttons
 * only pass requests on: a check goes through checkForUpdates to the updater, and the notes window
 * is opened by the environment's callback. The environment holds the updater by reference, so the
 * updater must outlive the pane.
 */
#include "app/QVPrefsUpdatesController.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppUpdater.h"
#include "app/WebViewController.h"

namespace qv::app {

// The browser callback is read from environment_, since the parameter has already been moved from;
// this needs environment_ to stay declared before notes_.
QVPrefsUpdatesController::QVPrefsUpdatesController(Environment environment, QWidget* parent)
    : QVPrefsViewController(parent), environment_(std::move(environment)), notes_(new WebViewController(environment_.openInBrowser, this)) {
  setObjectName(QStringLiteral("QVPrefsUpdatesController"));
  auto* check = new QPushButton(tr("Check for Updates"), this);
  check->setToolTip(tr("Hold Alt to look for beta versions as well."));
  // The modifiers are sampled at the click itself.
  connect(check, &QPushButton::clicked, this, [this] { checkForUpdates(QApplication::keyboardModifiers()); });
  auto* showNotes = new QPushButton(tr("Release Notes…"), this);
  connect(showNotes, &QPushButton::clicked, this, [this] { environment_.showReleaseNotes(); });
  auto* explanation = new QLabel(tr("Quorvane looks for new versions and tells you about them; it never "
                                    "installs anything by itself."),
                                 this);
  explanation->setWordWrap(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(check);
  buttons->addStretch();
  buttons->addWidget(showNotes);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->addWidget(explanation);
  layout->addLayout(buttons);
  layout->addWidget(notes_, 1);
  notes_->loadBundledFile(environment_.resources, QStringLiteral("releasenotes.html"));
}

void QVPrefsUpdatesController::checkForUpdates(Qt::KeyboardModifiers modifiers) {
  // A bit test, so Alt together with Shift still asks for betas.
  if (modifiers & Qt::AltModifier)
    environment_.updater.checkForBetaUpdates();
  else
    environment_.updater.checkForUpdates();
}

}  // namespace qv::app
