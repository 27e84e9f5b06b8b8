// HeaderViewController opens an action row's menu from its header: as a context menu where the
// user asks for one over the header (right click, the Menu key), and below the menu button.
//
// Control-click is left to the action list, where it adds a row to the selection as on every
// Linux desktop.
#pragma once

#include <QObject>

class QMenu;
class QWidget;

namespace qv::cleaner_editor {

class HeaderViewController : public QObject {
  Q_OBJECT

 public:
  // REQUIRES: `view` and `actionMenu` outlive the controller.
  HeaderViewController(QWidget& view, QMenu& actionMenu, QObject* parent = nullptr);

  QWidget& view() const { return view_; }
  QMenu& actionMenu() const { return actionMenu_; }

  // Pops the menu up 8 points below `sender`'s bottom-left corner.
  void showActionMenu(QWidget& sender);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& view_;
  QMenu& actionMenu_;
};

}  // namespace qv::cleaner_editor
