// NotesController is the notes window: the page "notes.html" of the resources, on a white ground.
// A clicked web or mail link opens in the browser and the window stays on its page; a link to
// another page of the resources opens in the window; anything else is refused (WebPageView.h).
//
// One window per application (`shared`, DesktopServices.h), kept when closed.
#pragma once

#include <QDir>
#include <QUrl>
#include <QWidget>

#include "app/WebPageView.h"

namespace qv::app {

class NotesController : public QWidget {
  Q_OBJECT
 public:
  // The page a notes window shows: a file of the resources, the window's title and the name its
  // frame is kept under (none: not kept).
  struct Page {
    QString fileName;
    QString title;
    QString autosaveName;
  };
  static Page notesPage();

  // `openInBrowser` receives the clicked web and mail links (the desktop's browser when empty).
  explicit NotesController(QDir resources = defaultResources(), WebPageView::OpenInBrowser openInBrowser = {},
                           WebPageView::Engine engine = WebPageView::defaultEngine(), QWidget* parent = nullptr);
  NotesController(Page page, QDir resources, WebPageView::OpenInBrowser openInBrowser, WebPageView::Engine engine,
                  QWidget* parent = nullptr);

  static QDir defaultResources();
  static NotesController& shared();
  static void showNotes();  // of the shared window

  static QString htmlFileName() { return QStringLiteral("notes.html"); }
  // The resource of that file name; a URL of a missing file when it is not there.
  QUrl pageURLWithName(const QString& fileName) const;
  QUrl pageURL() const { return pageURLWithName(page_.fileName); }
  void loadPage();

  WebPageView& webView() { return *webView_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  Page page_;
  QDir resources_;
  WebPageView* webView_;
};

}  // namespace qv::app
