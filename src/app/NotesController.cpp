/*
 * Shows one HTML page from the resources folder in a white window built around a web view. The
 * constructor sets up the look, the view and the stored frame, and loads the page last, since
 * loading needs the view, the page description and the folder. The window's frame is restored at
 * construction and saved on hiding, both under the page's autosave name.
 */
#include "app/NotesController.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QVBoxLayout>

#include "platform/ResourceDirectory.h"
#include "ui_platform/WindowFrameAutosave.h"
#include "ui_platform/SharedObject.h"

namespace qv::app {
namespace {

const QString kAutosaveName = QStringLiteral("NotesWindow");

}  // namespace

QDir NotesController::defaultResources() { return QDir(QString::fromStdString(platform::resourceDirectory().string())); }

NotesController::Page NotesController::notesPage() { return {htmlFileName(), tr("Notes"), kAutosaveName}; }

NotesController::NotesController(QDir resources, WebPageView::OpenInBrowser openInBrowser, WebPageView::Engine engine,
                                 QWidget* parent)
    : NotesController(notesPage(), std::move(resources), std::move(openInBrowser), engine, parent) {}

NotesController::NotesController(Page page, QDir resources, WebPageView::OpenInBrowser openInBrowser,
                                 WebPageView::Engine engine, QWidget* parent)
    : QWidget(parent), page_(std::move(page)), resources_(std::move(resources)) {
  setWindowTitle(page_.title);
  setObjectName(page_.autosaveName.isEmpty() ? QStringLiteral("NotesController") : page_.autosaveName);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Filled in before the view is made, because the view takes the callback over in its constructor
  // call.
  if (!openInBrowser) openInBrowser = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  // The trailing slash makes the URL name a folder; without it, relative links would resolve
  // against the parent folder.
  const QUrl folder = QUrl::fromLocalFile(resources_.absolutePath() + QLatin1Char('/'));
  webView_ = new WebPageView({folder, {folder}, std::move(openInBrowser)}, engine, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(webView_);
  resize(640, 520);
  // Runs after the resize, so that 640 by 520 is the starting size and a restored frame can
  // replace it.
  if (!page_.autosaveName.isEmpty()) ui::restoreWindowFrame(*this, page_.autosaveName);
  loadPage();
}

NotesController& NotesController::shared() { return ui::SharedObject<NotesController>::current("notes window"); }

void NotesController::showNotes() {
  NotesController& controller = shared();
  controller.show();
  controller.raise();
  controller.activateWindow();
}

QUrl NotesController::pageURLWithName(const QString& fileName) const {
  const QFileInfo name(fileName);
  // Only the last path component of the name is used, so the result lies directly in the resources
  // folder: "sub/notes.html" gives "notes.html" there. The suffix is what follows the last dot, so
  // "a.b.html" is put together again unchanged.
  return QUrl::fromLocalFile(resources_.absoluteFilePath(name.completeBaseName() + QLatin1Char('.') + name.suffix()));
}

void NotesController::loadPage() {
  const QUrl url = pageURL();
  if (QFileInfo(url.toLocalFile()).isFile()) webView_->load(url);  // a missing page shows nothing
}

void NotesController::hideEvent(QHideEvent* event) {
  // Closing the window hides it, so its frame is kept at each close and not just at quit.
  if (!page_.autosaveName.isEmpty()) ui::saveWindowFrame(*this, page_.autosaveName);
  QWidget::hideEvent(event);
}

}  // namespace qv::app
