/*
 * Turns the inherited export page into a delete page by relabelling its widgets and overriding its
 * button action. A click sends the selected items to the removal logic, which talks back through
 * the page interface: confirm shows the question and returns the answer through a callback, and
 * backupFailed reports an error. Page and logic know each other by plain registration, so the page
 * signs off whenever it is replaced or destroyed.
 */
#include "library_window/LibraryRemoveController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "library/MyLibraryRemoveCoordinator.h"
#include "platform/StringTable.h"
#include "ui_platform/AlertPresenter.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {

using ui::toQString;

LibraryRemoveController::LibraryRemoveController(QWidget* parent) : LibraryExportController(parent) {
  exportLibraryButton().hide();
  tableView().setDragEnabled(false);
  exportButton().setText(toQString(platform::localizedString(u"Delete")));
  titleLabel().setText(toQString(platform::localizedString(u"Delete")));
  // The label is looked up by object name; if the base page has none of that name, its text is
  // left alone.
  if (auto* hint = findChild<QLabel*>(QStringLiteral("hint")))
    hint->setText(tr("Choose the groups and cleaners to delete from your library."));
}

LibraryRemoveController::~LibraryRemoveController() {
  // Takes this page out of the logic, which would otherwise keep a pointer to a destroyed page.
  if (auto coordinator = coordinator_.lock()) coordinator->setPage(nullptr);
}

void LibraryRemoveController::setRemoveCoordinator(std::weak_ptr<qv::MyLibraryRemoveCoordinator> coordinator) {
  // The old logic is released before the new one is attached. In this order, setting the same one
  // again ends with the page attached.
  if (auto previous = coordinator_.lock()) previous->setPage(nullptr);
  coordinator_ = std::move(coordinator);
  if (auto current = coordinator_.lock()) current->setPage(this);
}

ui::AlertPresenter& LibraryRemoveController::alertPresenter() const {
  // The pointer is not owned: a presenter that was set must outlive its use by the page.
  return alertPresenter_ ? *alertPresenter_ : ui::applicationAlertPresenter();
}

void LibraryRemoveController::exportSelection() {
  if (auto coordinator = coordinator_.lock()) coordinator->confirmRemove(selectedItems());
}

void LibraryRemoveController::confirm(const RemovalAlert& removal, std::function<void(RemovalAnswer)> done) {
  ui::Alert alert;
  alert.messageText = toQString(removal.message);
  alert.informativeText = toQString(removal.informativeText);
  // The order matters: the handler below takes the first button as consent to delete.
  alert.buttons = {toQString(removal.deleteButton), toQString(removal.cancelButton)};
  // The alert's suppression box serves as the backup option, so its state is the user's backup
  // choice and suppresses nothing.
  alert.showsSuppressionButton = true;
  alert.suppressionTitle = toQString(removal.backupOptionTitle);
  alert.suppressionOn = removal.backupOptionOn;
  alertPresenter().present(alert, window(), [done = std::move(done)](const ui::AlertAnswer& answer) {
    // Both values are passed on whichever button was pressed: Cancel with the box ticked gives
    // false and true, so the receiver must check the first before acting on the second.
    done({answer.button == ui::AlertAnswer::FirstButtonReturn, answer.suppressed});
  });
}

void LibraryRemoveController::backupFailed() {
  ui::Alert alert;
  alert.style = ui::Alert::Style::Critical;
  alert.messageText = toQString(platform::localizedString(u"The library could not be backed up."));
  alert.informativeText = toQString(platform::localizedString(
      u"Nothing was deleted. Check that the library's Backups folder can be written, or delete without a backup."));
  // The answer is ignored, as the alert only informs.
  alertPresenter().present(alert, window(), [](const ui::AlertAnswer&) {});
}

}  // namespace qv::library_window
