#include "ui_platform/ActionRouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>

#include <algorithm>

#include "ui_platform/MenuUtilities.h"

namespace qv::ui {

namespace {

constexpr const char* controllerProperty = "qv.actionController";
constexpr const char* firstResponderProperty = "qv.firstResponder";
constexpr const char* ownTitleProperty = "qv.ownTitle";

// The menus take the focus while the user moves through them; they answer no commands themselves.
bool isMenu(const QWidget* widget) {
  return qobject_cast<const QMenuBar*>(widget) != nullptr || qobject_cast<const QMenu*>(widget) != nullptr;
}

void rememberFirstResponder(QWidget* now) {
  if (now == nullptr || isMenu(now) || now->window() == nullptr) return;
  now->window()->setProperty(firstResponderProperty, QVariant::fromValue(QPointer<QWidget>(now)));
}

// Where the chain of `window` starts: the control that holds its focus, or, while a menu has it,
// the control that had it before.
QWidget* chainStartIn(QWidget& window) {
  QWidget* focus = window.focusWidget();
  if (focus != nullptr && !isMenu(focus)) return focus;
  QWidget* before = window.property(firstResponderProperty).value<QPointer<QWidget>>();
  return before != nullptr && before->window() == &window ? before : &window;
}

}  // namespace

QWidget* ActionRouter::firstResponder() {
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && !isMenu(focus)) return focus;
  QWidget* window = QApplication::activeWindow();
  return window != nullptr ? chainStartIn(*window) : focus;
}

ActionRouter::ActionRouter(ActionResponder* application, QObject* parent)
    : QObject(parent), application_(application) {
  // Shortcuts act on the items' states, so those follow the focus too, not only the opening of a menu.
  if (qApp != nullptr) {
    rememberFirstResponder(QApplication::focusWidget());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      rememberFirstResponder(now);
      validateAttachedMenus();
    });
  }
  // An edit changes what the items may do without moving the focus; a key is offered to the focus
  // as a shortcut override before it is matched against the enabled shortcuts.
  if (qApp != nullptr) qApp->installEventFilter(this);
}

bool ActionRouter::eventFilter(QObject* watched, QEvent* event) {
  // The override travels up from the focus object; it is looked at once, where it starts.
  if (event->type() != QEvent::ShortcutOverride || watched != QGuiApplication::focusObject()) return false;
  const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
  for (const QPointer<QMenu>& menu : menus_) {
    if (menu == nullptr) continue;
    for (QAction* action : menu->actions()) {
      if (action->shortcuts().contains(pressed)) validate(*action);
    }
  }
  return false;
}

void ActionRouter::validateAttachedMenus() const {
  for (const QPointer<QMenu>& menu : menus_) {
    if (menu == nullptr) continue;
    for (QAction* action : menu->actions()) validate(*action);
  }
}

void ActionRouter::setController(QWidget& window, QObject* controller) {
  window.setProperty(controllerProperty, QVariant::fromValue(QPointer<QObject>(controller)));
}

void ActionRouter::attach(QMenu& menu) {
  menus_.erase(std::remove(menus_.begin(), menus_.end(), nullptr), menus_.end());
  menus_.emplace_back(&menu);
  connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
    for (QAction* action : menu.actions()) validate(*action);
  });
  connect(&menu, &QMenu::triggered, this, [this, &menu](QAction* action) {
    // Submenus report their triggers to their parents as well; each menu routes its own.
    if (menu.actions().contains(action)) perform(action->objectName(), menuTag(*action));
  });
}

std::vector<ActionResponder*> ActionRouter::chain(QWidget* of) const {
  std::vector<ActionResponder*> responders;
  QWidget* widget = of != nullptr ? chainStartIn(*of) : firstResponder();
  QWidget* window = widget != nullptr ? widget->window() : nullptr;
  for (; widget != nullptr; widget = widget == window ? nullptr : widget->parentWidget()) {
    if (auto* responder = dynamic_cast<ActionResponder*>(widget)) responders.push_back(responder);
  }
  if (window != nullptr) {
    QObject* controller = window->property(controllerProperty).value<QPointer<QObject>>();
    if (auto* responder = dynamic_cast<ActionResponder*>(controller)) responders.push_back(responder);
  }
  if (application_ != nullptr) responders.push_back(application_);
  return responders;
}

ActionResponder* ActionRouter::responderFor(const QString& command, ActionResponder::State& state,
                                            QWidget* window) const {
  for (ActionResponder* responder : chain(window)) {
    ActionResponder::State offered;
    if (responder->validateCommand(command, offered)) {
      state = offered;
      return responder;
    }
  }
  return nullptr;
}

void ActionRouter::validate(QAction& action) const {
  if (action.objectName().isEmpty() || action.menu() != nullptr) return;
  // A title a responder gave ("Undo Typing") holds only while that responder answers.
  if (!action.property(ownTitleProperty).isValid()) action.setProperty(ownTitleProperty, action.text());
  ActionResponder::State state;
  const bool taken = responderFor(action.objectName(), state) != nullptr;
  action.setEnabled(taken && state.enabled);
  if (taken && state.checked) {
    action.setCheckable(true);
    action.setChecked(*state.checked);
  }
  action.setText(taken && state.title ? *state.title : action.property(ownTitleProperty).toString());
}

void ActionRouter::perform(const QString& command, std::optional<int> tag, QWidget* window) const {
  if (command.isEmpty()) return;
  ActionResponder::State state;
  ActionResponder* responder = responderFor(command, state, window);
  if (responder == nullptr || !state.enabled) return;
  if (tag) {
    responder->performTaggedCommand(command, *tag);
  } else {
    responder->performCommand(command);
  }
}

}  // namespace qv::ui
