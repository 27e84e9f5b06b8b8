/*
 * Checks the file dialogs that ask where an export should go. Each request opens a dialog as a
 * child of the window and returns at once; the answer arrives later through a callback, holding a
 * path or, after a cancel, nothing.
 */
#include "library_window/FileDialogExportDestination.h"

#include <gtest/gtest.h>

#include <QFileDialog>

#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"

namespace qv::library_window {
namespace {

namespace fs = std::filesystem;

// The dialog can be found only because it is a child of the window; null means none was opened.
QFileDialog* openDialog(QWidget& window) { return window.findChild<QFileDialog*>(); }

TEST(FileDialogExportDestination, SavesUnderTheSuggestedNameWithTheTypesExtension) {
  test::TemporaryFolder folder;
  QWidget window;
  window.show();
  FileDialogExportDestination destination(window);
  // A list of optional paths tells three cases apart: no answer yet, an answer without a path, and
  // more than one answer.
  std::vector<std::optional<fs::path>> answers;
  destination.chooseFile({u"Save cleaner to export.", u"Tidy Quotes", u"com.ostrevan.quorvane.qv9cleaner"},
                         [&answers](std::optional<fs::path> file) { answers.push_back(std::move(file)); });
  QFileDialog* dialog = openDialog(window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(answers.empty());  // the answer comes when the sheet ends
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("quorvane9cleaner"));
  // Points the dialog at the temporary folder, so the expected path does not depend on where it
  // would open by default.
  dialog->setDirectory(QString::fromStdString(folder.path().string()));
  saveScreenshot(*dialog, QStringLiteral("FileDialogExportDestination"), QSize(640, 420));
  // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
  // virtual, so the file dialog's own version still runs and adds the suffix to the suggested
  // name.
  static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_EQ(answers[0], folder.path() / "Tidy Quotes.quorvane9cleaner");
}

TEST(FileDialogExportDestination, ACancelledFolderChooserAnswersNone) {
  QWidget window;
  window.show();
  FileDialogExportDestination destination(window);
  std::vector<std::optional<fs::path>> answers;
  destination.chooseFolder({u"Select destination folder for exported cleaners.", u"Select", u"Select Folder:"},
                           [&answers](std::optional<fs::path> folder) { answers.push_back(std::move(folder)); });
  QFileDialog* dialog = openDialog(window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
  dialog->reject();
  // Cancelling still has to call back, once and with an empty value, so that the caller is not
  // left waiting.
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_EQ(answers[0], std::nullopt);
}

}  // namespace
}  // namespace qv::library_window
