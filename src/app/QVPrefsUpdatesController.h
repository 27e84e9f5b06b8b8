// The Updates pane of the preferences: a check button (with Alt held: a beta check), the
// release notes, and a button that opens them in their own window.
#pragma once

#include <QDir>
#include <QWidget>
#include <functional>

#include "app/QVPrefsViewController.h"

class QPushButton;

namespace qv::app {

class AppUpdater;
class WebViewController;

class QVPrefsUpdatesController : public QVPrefsViewController {
  Q_OBJECT
 public:
  struct Environment {
    AppUpdater& updater;
    QDir resources;                                // holds "releasenotes.html"
    std::function<void(const QUrl&)> openInBrowser;
    std::function<void()> showReleaseNotes;        // the release notes window
  };
  explicit QVPrefsUpdatesController(Environment environment, QWidget* parent = nullptr);

  QString keyName() const override { return QStringLiteral("updates"); }
  QString itemLabel() const override { return tr("Updates"); }
  std::optional<QString> imageName11() const override { return QStringLiteral("arrow.triangle.2.circlepath"); }
  WebViewController& notes() const { return *notes_; }

 public slots:
  // A beta check when `modifiers` hold Alt, else an ordinary one.
  void checkForUpdates(Qt::KeyboardModifiers modifiers);

 protected:
  QStyle::StandardPixmap fallbackIcon() const override { return QStyle::SP_BrowserReload; }

 private:
  Environment environment_;
  WebViewController* notes_;
};

}  // namespace qv::app
