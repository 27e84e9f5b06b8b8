#include "app/DeveloperNewsWindowController.h"

#include "platform/Log.h"

namespace qv::app {

DeveloperNewsWindowController::DeveloperNewsWindowController(QDir resources, WebPageView::OpenInBrowser openInBrowser,
                                                             WebPageView::Engine engine, QWidget* parent)
    : NotesController({QStringLiteral("releasenotes.html"), QString(), QString()}, std::move(resources),
                      std::move(openInBrowser), engine, parent) {}

DeveloperNewsWindowController& DeveloperNewsWindowController::shared() {
  static DeveloperNewsWindowController* controller = new DeveloperNewsWindowController();  // lives until quit
  return *controller;
}

void DeveloperNewsWindowController::remindMeLater() { platform::Log::out("remind me later"); }

}  // namespace qv::app
