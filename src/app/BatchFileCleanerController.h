// BatchFileCleanerController is the batch file window: it collects files and folders (dropped on
// its table or chosen in an open dialog), a cleaner, the read and write encodings and the naming
// and folder options, and cleans all the files in one run, showing the run's log on its second page.
// Its state lives in `parameters()` and `files()`; the widgets only show and edit it.
//
// What callers may rely on:
//  - The options start from "batch_defaults.plist" (BatchFileParameters::defaults) each time a
//    controller is made; they live in memory only. The window's frame is kept in the settings under
//    "BatchFileCleanerWindow".
//  - Files are added through the window's FileCollector with text, RTF and RTFD as its types and the
//    user's extensions (BatchFileParameters::userSpecifiedExtensions): folders are walked deeply,
//    other files are left out silently, and each file is listed once (BatchFileListModel.h).
//  - `processFiles` clears the log, runs the list through a BatchFileProcessor with `runOptions()`,
//    synchronously, writing its lines to the log, and then shows the log page. Log lines never wrap.
//  - The cleaner pop-up lists the client's library rows (label rows as disabled headers, spacers as
//    separators); it is rebuilt by `updateCleanerList`, and by `libraryChanged`, which first reloads
//    the client's shared data. A "QVGroupsUpdatedNotification" from any process of the session
//    calls `libraryChanged`.
//
// Main thread only. REQUIRES: a QApplication; for `processFiles`, the services' engine.
#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/BatchFileParameters.h"
#include "client/FileCollector.h"
#include "client/QVBatchLogger.h"
#include "client/QVClient.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace qv::app {

class BatchFileListModel;
class BatchFileTableView;

class BatchFileCleanerController : public QWidget {
  Q_OBJECT

 public:
  enum Page { FileListPage = 0, ResultsPage = 1 };

  // The application's one window (DesktopServices.h), made on first use over its client facade.
  static BatchFileCleanerController& shared();

  explicit BatchFileCleanerController(std::shared_ptr<QVClient> client, QWidget* parent = nullptr);
  ~BatchFileCleanerController() override;

  const BatchFileParameters& parameters() const { return parameters_; }
  // Replaces the options and shows them in the controls.
  void setParameters(BatchFileParameters parameters);
  const std::vector<std::filesystem::path>& files() const;
  Page currentPage() const;
  QString logText() const;

  BatchFileTableView& pathTableView() const { return *pathTableView_; }
  QPlainTextEdit& resultsTextView() const { return *resultsTextView_; }

 public slots:
  // Drops and the Add dialog both end here.
  void addPaths(const QStringList& paths);
  void addItems();
  void removeItems();
  void clearAllItems();
  void processFiles();
  void showFileList();
  void showResults();
  void tabPressed(int segment);
  void libraryChanged();
  void updateCleanerList();
  void clearLog();
  void writeLog(const QString& line);

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  class WindowLog;

  std::vector<std::filesystem::path> collect(const std::vector<std::filesystem::path>& paths);
  QWidget* makeFileListPage();
  QWidget* makeOptionsBox();
  void fillEncodingPopup(QComboBox& popup, const std::optional<String>& chosen);
  void showParameters();
  void updateSelectedPath();

  std::shared_ptr<QVClient> client_;
  BatchFileParameters parameters_ = BatchFileParameters::defaults();
  FileCollector collector_;
  std::shared_ptr<WindowLog> log_;

  BatchFileListModel* fileList_ = nullptr;
  QStackedWidget* containerView_ = nullptr;
  QButtonGroup* tabButton_ = nullptr;
  BatchFileTableView* pathTableView_ = nullptr;
  QLabel* selectedPath_ = nullptr;
  QPlainTextEdit* resultsTextView_ = nullptr;
  QComboBox* cleanerPopup_ = nullptr;
  QComboBox* readEncodingPopup_ = nullptr;
  QComboBox* writeEncodingPopup_ = nullptr;
  QCheckBox* useAddTextToName_ = nullptr;
  QLineEdit* textToAdd_ = nullptr;
  QComboBox* addTextToNameOption_ = nullptr;
  QLineEdit* destNamePrefix_ = nullptr;
  QLineEdit* destNameSuffix_ = nullptr;
  QLineEdit* destNameExt_ = nullptr;
  QCheckBox* useDestinationFolder_ = nullptr;
  QLineEdit* destFolder_ = nullptr;
  QCheckBox* useExtensionList_ = nullptr;
  QLineEdit* extensionListString_ = nullptr;
};

}  // namespace qv::app
