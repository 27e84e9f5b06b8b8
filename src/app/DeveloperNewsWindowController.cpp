/*
 * Sets up a notes window on the bundled release notes by passing that file name to the base class,
 * which receives the other arguments unchanged.
 */
#include "app/DeveloperNewsWindowController.h"

#include "platform/Log.h"
#include "ui_platform/SharedObject.h"

namespace qv::app {

DeveloperNewsWindowController::DeveloperNewsWindowController(QDir resources, WebPageView::OpenInBrowser openInBrowser,
                                                             WebPageView::Engine engine, QWidget* parent)
    : NotesController({QStringLiteral("releasenotes.html"), QString(), QString()}, std::move(resources),
                      std::move(openInBrowser), engine, parent) {}

// Callers share the one instance that SharedObject currently holds for this type; the text names
// it there.
DeveloperNewsWindowController& DeveloperNewsWindowController::shared() { return ui::SharedObject<DeveloperNewsWindowController>::current("developer news window"); }

void DeveloperNewsWindowController::remindMeLater() { platform::Log::out("remind me later"); }

}  // namespace qv::app
