// FileDialogExportDestination answers the export's panels with file dialogs shown as sheets on the
// window of a page: a save dialog for one file and a folder chooser (see ExportDestination.h).
// Each dialog deletes itself when it ends; `done` is called once, after the call returned.
//
// Main thread only. The page must outlive the dialogs it shows (they are its window's children).
#pragma once

#include "library/ExportDestination.h"

class QWidget;

namespace qv::library_window {

class FileDialogExportDestination : public ExportDestination {
 public:
  explicit FileDialogExportDestination(QWidget& page) : page_(page) {}

  void chooseFile(const SavePanelRequest& request, Completion done) override;
  void chooseFolder(const FolderPanelRequest& request, Completion done) override;

 private:
  QWidget& page_;
};

}  // namespace qv::library_window
