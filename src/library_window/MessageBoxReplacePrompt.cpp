/*
 * Builds an application-modal warning box from the alert's texts, blocks until it is answered, and
 * returns true only for a click on the replace button.
 */
#include "library_window/MessageBoxReplacePrompt.h"

#include <QMessageBox>
#include <QPushButton>

#include "ui_platform/QtString.h"

namespace qv::library_window {

bool MessageBoxReplacePrompt::shouldReplace(const ImportReplaceAlert& alert) {
  QMessageBox box(QMessageBox::Warning, QString(), ui::toQString(alert.messageText), QMessageBox::NoButton, parent_);
  box.setWindowModality(Qt::ApplicationModal);
  box.setInformativeText(ui::toQString(alert.informativeText));
  QPushButton* replace = box.addButton(ui::toQString(alert.replaceButton), QMessageBox::AcceptRole);
  QPushButton* skip = box.addButton(ui::toQString(alert.skipButton), QMessageBox::RejectRole);
  box.setDefaultButton(replace);
  // Escape and closing the box count as skip, so dismissing the question replaces nothing.
  box.setEscapeButton(skip);
  box.exec();
  return box.clickedButton() == replace;
}

}  // namespace qv::library_window
