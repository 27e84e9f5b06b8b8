// NotesController is the notes window: the page "notes.html" of the resources, on a white ground.
// A clicked web or mail link opens in the browser and the window stays on its page; a link to
// another page of the resources opens in the window; anything else is refused (WebPageView.h).
//
// One window per process (`shared`), kept when closed.
#pragma once

#include <QDir>
#include <QUrl>
#include <QWidget>

#include "app/WebPageView.h"

namespace qv::app {

class NotesController : public QWidget {
  Q_OBJECT
 public:
  // `openInBrowser` receives the clicked web and mail links (the desktop's browser when empty).
  explicit NotesController(QDir resources = defaultResources(), WebPageView::OpenInBrowser openInBrowser = {},
                           WebPageView::Engine engine = WebPageView::defaultEngine(), QWidget* parent = nullptr);

  static QDir defaultResources();
  static NotesController& shared();
  static void showNotes();  // of the shared window

  static QString htmlFileName() { return QStringLiteral("notes.html"); }
  // The resource of that file name; a URL of a missing file when it is not there.
  QUrl pageURLWithName(const QString& fileName) const;
  QUrl pageURL() const { return pageURLWithName(htmlFileName()); }
  void loadPage();

  WebPageView& webView() { return *webView_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QDir resources_;
  WebPageView* webView_;
};

}  // namespace qv::app
