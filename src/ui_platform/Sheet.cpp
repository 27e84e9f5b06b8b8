/*
 * Opens dialogs without blocking and passes their result to a callback, reduced to yes or no for
 * printing.
 */
#include "ui_platform/Sheet.h"

#include <QPrintDialog>

namespace qv::ui {

void openSheet(QDialog* dialog, std::function<void(int result)> finished) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::finished, dialog, std::move(finished));
  if (dialog->parentWidget() != nullptr) {
    dialog->open();  // window-modal
    return;
  }
  // show() alone would leave the dialog non-modal, and modality has to be set before it becomes
  // visible.
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
}

void openPrintSheet(QPrinter& printer, QWidget* window, std::function<void(bool)> answered) {
  openSheet(new QPrintDialog(&printer, window),
            [answered = std::move(answered)](int result) { answered(result == QDialog::Accepted); });
}

}  // namespace qv::ui
