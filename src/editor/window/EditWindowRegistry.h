// EditWindowRegistry keeps the application's editor windows (QVEditWindow) in window order, front
// first, as the platform's ordered window list had them: a window comes to the front when it is
// shown or activated, or when `bringToFront` says so.
//
// What callers may rely on:
//  - `orderedWindows` lists the visible editor windows only, each once, front first; a hidden
//    window is left out, and showing it again brings it to the front.
//  - A destroyed window leaves the list by itself.
//
// Every instance follows the application's windows from its construction; `shared()` is the
// application's (ui_platform/SharedObject.h). Windows that exist before that are taken in, the
// active one in front. REQUIRES: a QApplication. Cost: each event of the application passes one
// type test. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

namespace qv::editor {

class QVEditWindow;

class EditWindowRegistry : public QObject {
  Q_OBJECT

 public:
  explicit EditWindowRegistry(QObject* parent = nullptr);
  static EditWindowRegistry& shared();

  std::vector<QVEditWindow*> orderedWindows() const;
  void bringToFront(QVEditWindow& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Front first; entries of destroyed windows are null until the next change drops them.
  std::vector<QPointer<QVEditWindow>> windows_;
};

}  // namespace qv::editor
