// WindowTracker tells the key window from the main window, as the desktop's menus need them: the key
// window is the active window (the one that takes the keyboard, a panel included); the main window
// is the last activated top-level window that is not a dialog, a tool window or a popup, for as long
// as it is visible. A palette or the find panel can be the key window while the editor behind it
// stays the main one. The window list orders the shown windows that can be main front to back, as
// the user last activated them.
//
// Every instance follows the application's windows from its construction; `shared()` is the
// application's (SharedObject.h). REQUIRES: a QApplication. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace qv::ui {

class WindowTracker : public QObject {
  Q_OBJECT

 public:
  explicit WindowTracker(QObject* parent = nullptr);
  static WindowTracker& shared();

  QWidget* keyWindow() const;
  QWidget* mainWindow() const;
  // The shown windows that can become main: the most recently activated first, then those never
  // activated, in the application's order.
  QList<QWidget*> windowList() const;
  // Whether `window` can be a main window (a top-level window, not a dialog, tool or popup).
  static bool canBecomeMainWindow(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void noteActivated(QWidget& window);

  QPointer<QWidget> main_;
  std::vector<QPointer<QWidget>> activated_;  // most recent first
};

}  // namespace qv::ui
