// DesktopServices owns the desktop application's process-wide objects: the client facade, the
// window tracker and the editor window registry, the find history, the encoding list of the open
// and save panels, the cleaner editor's layouts
// and its UI factory, the update checker, the clipboard workspace, and the windows there is one of
// (the library window, the help pages, the Markdown preview, the notes, the developer news, the
// batch file cleaner, the pick palette). Each class's `shared()` reaches its object here
// (ui_platform/SharedObject.h).
//
// What callers may rely on:
//  - The members are built in the order above and go in the reverse order with this object, so
//    every object outlives the ones that use it, and all of them go before the QApplication.
//  - Each object is made on first use; the client facade, the cleaner editor's UI factory and
//    the Markdown action's preview presenter are installed when this object is built.
//  - A second DesktopServices built after the first is gone has only fresh objects: nothing of the
//    first survives in a static. While one lives, a newer one stands in front of it.
//
// REQUIRES: a QApplication and an installed services set (engine/Services.h), both outliving this
// object. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "ui_platform/SharedObject.h"

namespace qv {
class QVClient;
}
namespace qv::ui {
class WindowTracker;
}
namespace qv::editor {
class ClipboardWorkspace;
class EditWindowRegistry;
class EncodingManager;
class QVTextFindHistory;
}  // namespace qv::editor
namespace qv::cleaner_editor {
class ParameterLayoutRegistry;
}
namespace qv::library_window {
class EditorContainerWindowController;
}

namespace qv::app {

class AppUpdater;
class BatchFileCleanerController;
class DeveloperNewsWindowController;
class DocNavigator;
class MarkdownPreviewController;
class NotesController;
class QVPickCleaner;

class DesktopServices {
 public:
  DesktopServices();
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // Replaces the update checker (made on first use as AppUpdater::shared() says otherwise).
  void setUpdater(std::unique_ptr<AppUpdater> updater);

 private:
  // Runs `install` now and `remove` when the owner goes: a setting of a lower layer the desktop
  // fills for its lifetime.
  class Installation {
   public:
    Installation(const std::function<void()>& install, std::function<void()> remove) : remove_(std::move(remove)) { install(); }
    ~Installation() { remove_(); }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

   private:
    std::function<void()> remove_;
  };

  std::shared_ptr<QVClient> previousClient_;
  std::shared_ptr<QVClient> client_;
  Installation clientInstallation_;
  ui::SharedObject<ui::WindowTracker> windowTracker_;
  ui::SharedObject<editor::EditWindowRegistry> editWindows_;
  ui::SharedObject<editor::QVTextFindHistory> findHistory_;
  ui::SharedObject<editor::EncodingManager> encodings_;
  ui::SharedObject<cleaner_editor::ParameterLayoutRegistry> parameterLayouts_;
  Installation cleanerEditorUIFactory_;
  ui::SharedObject<AppUpdater> updater_;
  ui::SharedObject<editor::ClipboardWorkspace> clipboardWorkspace_;
  ui::SharedObject<library_window::EditorContainerWindowController> libraryWindow_;
  ui::SharedObject<DocNavigator> docNavigator_;
  ui::SharedObject<MarkdownPreviewController> markdownPreview_;
  Installation markdownPreviewPresenter_;
  ui::SharedObject<NotesController> notes_;
  ui::SharedObject<DeveloperNewsWindowController> developerNews_;
  ui::SharedObject<BatchFileCleanerController> batchFileCleaner_;
  ui::SharedObject<QVPickCleaner> pickPalette_;
};

}  // namespace qv::app
