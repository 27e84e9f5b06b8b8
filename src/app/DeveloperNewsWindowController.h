// DeveloperNewsWindowController is the news window of the developer-news checker: a notes window
// on the release notes of the resources, with an empty title and no kept frame, and a "remind me
// later" answer that only logs. Nothing in the application opens it.
#pragma once

#include "app/NotesController.h"

namespace qv::app {

class DeveloperNewsWindowController : public NotesController {
  Q_OBJECT

 public:
  explicit DeveloperNewsWindowController(QDir resources = defaultResources(), WebPageView::OpenInBrowser openInBrowser = {},
                                         WebPageView::Engine engine = WebPageView::defaultEngine(),
                                         QWidget* parent = nullptr);
  static DeveloperNewsWindowController& shared();

 public slots:
  // Logs "remind me later".
  void remindMeLater();
};

}  // namespace qv::app
