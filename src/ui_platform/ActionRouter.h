// ActionRouter sends menu commands to whoever takes them, the way a desktop application's menus
// follow the focus. A command is an action's objectName ("showMyLibrary"); actions without one
// (the cleaner items of a Clean menu, which act by themselves) are left alone.
//
// The responder chain, in order: the focus widget and each of its ancestors up to its window (the
// active window when nothing has focus), the controller set on that window, then the application
// responder. While a menu bar or a menu has the focus (keyboard navigation of the menus), the chain
// starts instead at the control of the active window that had the focus before. An object is a responder when it implements ActionResponder. The first responder
// whose validateCommand answers true takes the command: it decides the action's state before the
// menu shows and gets performCommand when the action triggers. With no taker the action is
// disabled and a trigger does nothing. A title given by a responder shows only while a responder
// gives it; otherwise the action shows the title it had when first validated. An item's shortcut acts on the state of the moment it is
// pressed: the items it names are validated again before the key is matched.
//
// REQUIRES: a QApplication; attached menus outlive the router or are destroyed with it. Main
// thread only.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace qv::ui {

class ActionResponder {
 public:
  // How an action shows: enabled unless the responder says otherwise; checked and title only
  // when given.
  struct State {
    bool enabled = true;
    std::optional<bool> checked;
    std::optional<QString> title;
  };

  virtual ~ActionResponder() = default;
  // Whether this responder takes `command`; when it does, it may fill `state`.
  virtual bool validateCommand(const QString& command, State& state) = 0;
  // Called only for commands this responder validated.
  virtual void performCommand(const QString& command) = 0;
  // Called instead of performCommand for an item that carries a tag (MenuUtilities.h), as the zoom
  // items do, one command for several values; by default the tag is ignored.
  virtual void performTaggedCommand(const QString& command, int tag) {
    static_cast<void>(tag);
    performCommand(command);
  }
};

class ActionRouter : public QObject {
  Q_OBJECT

 public:
  // `application` may be null: then the chain ends at the window's controller.
  explicit ActionRouter(ActionResponder* application, QObject* parent = nullptr);

  // `controller` (or null) answers for `window` after its widgets. The window keeps no ownership.
  static void setController(QWidget& window, QObject* controller);

  // Validates the commands of `menu` each time it is about to show and when the focus moves (its
  // submenus attach on their own), and routes their triggers.
  void attach(QMenu& menu);

  // The first responder that takes `command`, with the state it gave; none when nobody does.
  // With `window`, the chain is that window's, active or not (a window's toolbar acts on its own
  // window's text).
  ActionResponder* responderFor(const QString& command, ActionResponder::State& state,
                                QWidget* window = nullptr) const;
  void validate(QAction& action) const;
  // With a tag, the taker gets performTaggedCommand; `window` as for responderFor.
  void perform(const QString& command, std::optional<int> tag = std::nullopt, QWidget* window = nullptr) const;
  // Validates every item of the attached menus; done on each change of focus as well.
  void validateAttachedMenus() const;
  // Where the commands go first: the focus widget, or, while a menu has the focus, the control of
  // the active window that had it before (the active window itself when none did).
  static QWidget* firstResponder();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The active window's chain, or that of the window `of` when given.
  std::vector<ActionResponder*> chain(QWidget* of) const;

  ActionResponder* application_;
  std::vector<QPointer<QMenu>> menus_;
};

}  // namespace qv::ui
