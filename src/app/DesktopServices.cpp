/*
 * Builds the application's shared objects in one initializer list whose order carries the
 * dependencies. The client is made at once, while the SharedObject members receive factories to
 * run later. Between them, Installation members put the client, the editor's UI factory and the
 * Markdown presenter into lower layers during construction and take them out again during
 * destruction.
 */
#include "app/DesktopServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>

#include "actions/MarkdownAction.h"
#include "app/AppUpdater.h"
#include "app/BatchFileCleanerController.h"
#include "app/BundleVersion.h"
#include "app/DeveloperNewsWindowController.h"
#include "app/DocNavigator.h"
#include "app/FeedUpdateFramework.h"
#include "app/MarkdownPreviewController.h"
#include "app/NotesController.h"
#include "app/QVPickCleaner.h"
#include "cleaner_editor/DesktopCleanerEditorUIFactory.h"
#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "client/QVClient.h"
#include "editor/document/EncodingManager.h"
#include "editor/find/QVTextFindHistory.h"
#include "editor/window/EditWindowRegistry.h"
#include "editor/workspace/ClipboardWorkspace.h"
#include "engine/QVCleanerActionManager.h"
#include "library_window/EditorContainerWindowController.h"
#include "platform/ResourceDirectory.h"
#include "ui_platform/WindowTracker.h"

namespace qv::app {

namespace {

// The resource folder and version are read once, when the navigator is made; the browser and beep
// functions run whenever it calls them.
std::unique_ptr<DocNavigator> makeDocNavigator() {
  return std::make_unique<DocNavigator>(DocNavigator::Environment{
      .resources = QDir(QString::fromStdString(platform::resourceDirectory().string())),
      .version = BundleVersion::application(),
      .openInBrowser = [](const QUrl& url) { QDesktopServices::openUrl(url); },
      .beep = [] { QApplication::beep(); },
  });
}

}  // namespace

// The client's install function runs inside its member's constructor and reads client_, so client_
// has to be initialized before it. previousClient_ is declared earlier still: it exists when the
// install function assigns to it and is alive when the remove function hands it back. The batch
// cleaner and pick palette factories capture this and read client_ when they run.
DesktopServices::DesktopServices()
    : client_(std::make_shared<QVClient>()),
      clientInstallation_([this] { previousClient_ = QVClient::setShared(client_); },
                          [this] { QVClient::setShared(std::move(previousClient_)); }),
      windowTracker_([] { return std::make_unique<ui::WindowTracker>(); }),
      editWindows_([] { return std::make_unique<editor::EditWindowRegistry>(); }),
      findHistory_([] { return std::make_unique<editor::QVTextFindHistory>(); }),
      encodings_([] { return std::make_unique<editor::EncodingManager>(); }),
      parameterLayouts_(&cleaner_editor::ParameterLayoutRegistry::makeWithGenericLayouts),
      cleanerEditorUIFactory_(&cleaner_editor::installDesktopCleanerEditorUIFactory,
                              [] { QVCleanerActionManager::shared().setUIFactory(nullptr); }),
      updater_([] {
        // The feed framework is made inside the factory, so building the services does not by
        // itself create it.
        return std::make_unique<AppUpdater>(std::make_unique<DirectAppUpdater>(
            DirectAppUpdater::Environment{.framework = FeedUpdateFramework::makeForApplication()}));
      }),
      clipboardWorkspace_([] { return std::make_unique<editor::ClipboardWorkspace>(); }),
      libraryWindow_(&library_window::EditorContainerWindowController::makeForMainLibrary),
      docNavigator_(&makeDocNavigator),
      markdownPreview_([] { return std::make_unique<MarkdownPreviewController>(); }),
      markdownPreviewPresenter_([] { MarkdownAction::setPreviewPresenter(std::make_shared<MarkdownPreviewWindowPresenter>()); },
                                [] { MarkdownAction::setPreviewPresenter(nullptr); }),
      notes_([] { return std::make_unique<NotesController>(); }),
      developerNews_([] { return std::make_unique<DeveloperNewsWindowController>(); }),
      batchFileCleaner_([this] { return std::make_unique<BatchFileCleanerController>(client_); }),
      pickPalette_([this] { return std::make_unique<QVPickCleaner>(*client_); }) {}

// The header only forward-declares the owned classes; destroying them takes their full
// definitions, which are included here.
DesktopServices::~DesktopServices() = default;

void DesktopServices::setUpdater(std::unique_ptr<AppUpdater> updater) { updater_.replace(std::move(updater)); }

}  // namespace qv::app
