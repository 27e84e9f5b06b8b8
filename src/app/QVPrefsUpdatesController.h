// The Updates pane of the preferences: a check button (with Alt held: a beta check), the
// release notes, and a button that opens them in their own window.
#pragma once

#include <QDir>
#include <QWidget>
#include <functional>

class QPushButton;

namespace qv::app {

class AppUpdater;
class WebViewController;

class QVPrefsUpdatesController : public QWidget {
  Q_OBJECT
 public:
  struct Environment {
    AppUpdater& updater;
    QDir resources;                                // holds "releasenotes.html"
    std::function<void(const QUrl&)> openInBrowser;
    std::function<void()> showReleaseNotes;        // the release notes window
  };
  explicit QVPrefsUpdatesController(Environment environment, QWidget* parent = nullptr);

  static QString keyName() { return QStringLiteral("updates"); }
  static QString itemLabel() { return tr("Updates"); }
  WebViewController& notes() const { return *notes_; }

 public slots:
  // A beta check when `modifiers` hold Alt, else an ordinary one.
  void checkForUpdates(Qt::KeyboardModifiers modifiers);

 private:
  Environment environment_;
  WebViewController* notes_;
};

}  // namespace qv::app
