/*
 * Each request builds its own window-modal dialog, sets it up and hands it to `finishWith`, which
 * opens it and returns at once. The answer comes later through the dialog's `finished` signal, as
 * a path or as nothing. All settings must be made before `finishWith`, since that call shows the
 * dialog.
 */
#include "library_window/FileDialogExportDestination.h"

#include <QFileDialog>

#include "platform/TypeRegistry.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {
namespace {

std::filesystem::path pathOf(const QString& file) { return std::filesystem::path(file.toStdString()); }

QFileDialog* makeSheet(QWidget& page, const String& title) {
  auto* dialog = new QFileDialog(page.window(), ui::toQString(title));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::WindowModal);
  return dialog;
}

// Calls `done` with the dialog's first file when it ends with OK, else with none.
void finishWith(QFileDialog* dialog, ExportDestination::Completion done) {
  // `finished` is sent for a cancelled dialog as well, so the caller hears about that too. The
  // callback is moved into the connection and lives as long as the dialog.
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
    const QStringList files = dialog->selectedFiles();
    if (result == QDialog::Accepted && !files.isEmpty()) {
      done(pathOf(files.front()));
    } else {
      done(std::nullopt);
    }
  });
  dialog->open();
}

}  // namespace

void FileDialogExportDestination::chooseFile(const SavePanelRequest& request, Completion done) {
  QFileDialog* dialog = makeSheet(page_, request.message);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // A type without a known extension gives an empty string; the dialog then has no suffix or
  // filter, and the suggested name stays bare.
  const QString extension = ui::toQString(platform::TypeRegistry::preferredFilenameExtension(request.allowedType).value_or(u""));
  if (!extension.isEmpty()) {
    dialog->setDefaultSuffix(extension);
    dialog->setNameFilter(QStringLiteral("*.") + extension);
  }
  // With the extension "zip", a suggested name "Tools" becomes "Tools.zip", and a typed "Copy" is
  // completed to "Copy.zip" by the default suffix.
  dialog->selectFile(ui::toQString(request.suggestedName) + (extension.isEmpty() ? QString() : QStringLiteral(".") + extension));
  finishWith(dialog, std::move(done));
}

void FileDialogExportDestination::chooseFolder(const FolderPanelRequest& request, Completion done) {
  QFileDialog* dialog = makeSheet(page_, request.title);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setLabelText(QFileDialog::Accept, ui::toQString(request.prompt));
  // The request's message takes the place of the label beside the folder list.
  dialog->setLabelText(QFileDialog::LookIn, ui::toQString(request.message));
  finishWith(dialog, std::move(done));
}

}  // namespace qv::library_window
