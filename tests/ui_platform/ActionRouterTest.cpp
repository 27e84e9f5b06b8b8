// Menu commands follow the focus: the focused widget and its ancestors, the window's controller,
// then the application; a command nobody takes is disabled.
#include "ui_platform/ActionRouter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <memory>

#include "ui_platform/MenuUtilities.h"

namespace qv::ui {
namespace {

using State = ActionResponder::State;

// Takes the commands it was given, with their states, and records what it performed.
class Taker : public ActionResponder {
 public:
  // An empty map makes a taker that refuses each command, until offer() gives it one.
  explicit Taker(std::map<QString, State> commands = {}) : commands_(std::move(commands)) {}
  // The answer tells the router whether to go on: false leaves the command to the next responder,
  // true ends the search with the state written here, even a disabled one. A command mapped to {}
  // counts as taken and enabled; {false, {}, {}} is taken but disabled, which is not the same as
  // refused.
  bool validateCommand(const QString& command, State& state) override {
    const auto found = commands_.find(command);
    if (found == commands_.end()) return false;
    state = found->second;
    return true;
  }
  void performCommand(const QString& command) override { performed << command; }
  // Adds or replaces an entry after construction, so that a test can change an answer while the
  // router is already attached to its menus.
  void offer(const QString& command, State state) { commands_[command] = state; }

  QStringList performed;

 private:
  std::map<QString, State> commands_;
};

// Widget and responder in one object, so the search for a taker can meet it at the focus itself.
class FocusedField final : public QLineEdit, public Taker {
 public:
  explicit FocusedField(std::map<QString, State> commands) : Taker(std::move(commands)) {}
};

class Controller final : public QObject, public Taker {
 public:
  explicit Controller(std::map<QString, State> commands) : Taker(std::move(commands)) {}
};

// The object name is what ties an item to its command. The text starts out as the command too, so
// a test that looks at titles sets its own text afterwards.
QAction* commandItem(QMenu& menu, const QString& command) {
  QAction* action = menu.addAction(command);
  action->setObjectName(command);
  return action;
}

// A shown, active window whose only child widget at first is a field with the focus that takes
// "copy" and nothing else. The layout gives the field to window_ as its parent, so the window
// deletes it.
class ActionRouterTest : public ::testing::Test {
 protected:
  ActionRouterTest() {
    auto* layout = new QVBoxLayout(&window_);
    field_ = new FocusedField(std::map<QString, State>{{"copy", {}}});
    layout->addWidget(field_);
    window_.show();
    QApplication::setActiveWindow(&window_);
    field_->setFocus();
    // Focus only takes effect in an active window, so the wait makes sure that the tests start
    // with it in place. The check is an EXPECT because an ASSERT returns from its function, which
    // a constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  QWidget window_;
  FocusedField* field_ = nullptr;
};

// Each command is taken at a different depth: "copy" by the field although both others know it,
// "showRuler" by the controller before the application, "showMyLibrary" by the application alone,
// and "showAboutPanel" by nobody.
TEST_F(ActionRouterTest, TheFirstResponderThatTakesACommandDecidesItsStateAndPerformsIt) {
  Controller controller(std::map<QString, State>{{"copy", {false, {}, {}}}, {"showRuler", {true, true, QString("Hide Ruler")}}});
  ActionRouter::setController(window_, &controller);
  Taker application(std::map<QString, State>{{"copy", {}}, {"showRuler", {}}, {"showMyLibrary", {}}});
  ActionRouter router(&application);
  QMenu menu;
  router.attach(menu);
  QAction* copy = commandItem(menu, "copy");
  QAction* ruler = commandItem(menu, "showRuler");
  QAction* library = commandItem(menu, "showMyLibrary");
  QAction* nobodys = commandItem(menu, "showAboutPanel");
  QAction* cleaner = menu.addAction("Upper");  // no command: left alone

  emit menu.aboutToShow();
  EXPECT_TRUE(copy->isEnabled());  // the field comes before the controller that disables it
  EXPECT_TRUE(ruler->isChecked());
  EXPECT_EQ(ruler->text(), "Hide Ruler");
  EXPECT_TRUE(library->isEnabled());
  EXPECT_FALSE(nobodys->isEnabled());
  EXPECT_TRUE(cleaner->isEnabled());

  // Emitting the menu's signal by hand goes round QAction's own enabled check, so even the
  // disabled item reaches the router. The three lists then show that each taken command was
  // performed once, by one responder, and that the other two items performed nothing.
  for (QAction* action : {copy, ruler, library, nobodys, cleaner}) emit menu.triggered(action);
  EXPECT_EQ(field_->performed, QStringList{"copy"});
  EXPECT_EQ(controller.performed, QStringList{"showRuler"});
  EXPECT_EQ(application.performed, QStringList{"showMyLibrary"});
}

TEST_F(ActionRouterTest, AShortcutActsOnTheStateOfTheMomentItIsPressed) {
  // The window's controller can save only after an edit that moves no focus.
  Controller controller(std::map<QString, State>{{"saveDocument", {false, {}, {}}}});
  // The focused field refuses "saveDocument", so the search passes it and ends at the controller.
  ActionRouter::setController(window_, &controller);
  ActionRouter router(nullptr);
  QMenu menu;
  router.attach(menu);
  QAction* save = commandItem(menu, "saveDocument");
  save->setShortcut(QKeySequence::Save);
  // The menu is never shown here, so the action has to belong to the window for its shortcut to
  // work there.
  window_.addAction(save);
  // Settles the states without opening the menu, which leaves the item disabled before the first
  // key press.
  router.validateAttachedMenus();
  ASSERT_FALSE(save->isEnabled());

  // Qt ignores the shortcut of a disabled action, so the press below can only succeed if the state
  // is asked for again at that moment instead of kept from the last validation.
  controller.offer("saveDocument", {});
  QTest::keySequence(field_, QKeySequence::Save);
  EXPECT_EQ(controller.performed, QStringList{"saveDocument"});
  // The opposite change: the item was last enabled, yet the second press must do nothing, so the
  // list still holds the single entry of the first.
  controller.offer("saveDocument", {false, {}, {}});
  QTest::keySequence(field_, QKeySequence::Save);
  EXPECT_EQ(controller.performed, QStringList{"saveDocument"});
}

TEST_F(ActionRouterTest, ATaggedItemHandsItsTagToTheResponder) {
  struct ZoomTaker final : QObject, Taker {
    ZoomTaker() : Taker(std::map<QString, State>{{"changeZoomFactor", {}}, {"zoomIn", {}}}) {}
    // Joins command and tag into one string, so that a single list proves both: "changeZoomFactor"
    // with tag 100 is recorded as "changeZoomFactor100".
    void performTaggedCommand(const QString& command, int tag) override { tagged << command + QString::number(tag); }
    QStringList tagged;
  } controller;
  ActionRouter::setController(window_, &controller);
  ActionRouter router(nullptr);
  QMenu menu;
  router.attach(menu);
  // Both items carry the same command and object name; the tag alone tells them apart. "zoomIn"
  // gets no tag and must arrive through performCommand instead.
  for (int tag : {100, 400}) setMenuTag(*commandItem(menu, "changeZoomFactor"), tag);
  commandItem(menu, "zoomIn");
  for (QAction* action : menu.actions()) emit menu.triggered(action);
  EXPECT_EQ(controller.tagged, (QStringList{"changeZoomFactor100", "changeZoomFactor400"}));
  EXPECT_EQ(controller.performed, QStringList{"zoomIn"});
}

TEST_F(ActionRouterTest, AGoneControllerIsSkipped) {
  auto controller = std::make_unique<Controller>(std::map<QString, State>{{"showRuler", {}}});
  ActionRouter::setController(window_, controller.get());
  // The controller is destroyed while still registered for the window. The field does not take
  // "showRuler" and the router has no application responder, so nobody is left and the item must
  // be disabled.
  controller.reset();
  ActionRouter router(nullptr);
  QMenu menu;
  router.attach(menu);
  QAction* ruler = commandItem(menu, "showRuler");
  emit menu.aboutToShow();
  EXPECT_FALSE(ruler->isEnabled());
}

TEST_F(ActionRouterTest, AMenuBarOrMenuWithTheFocusLeavesTheCommandsToTheControlThatHadItBefore) {
  // Keyboard navigation of the menus puts the focus on the menu bar, and a menu keeps it while it shows.
  auto* bar = new QMenuBar(&window_);
  ActionRouter router(nullptr);
  QMenu& menu = *bar->addMenu("Edit");
  router.attach(menu);
  QAction* copy = commandItem(menu, "copy");
  bar->show();
  bar->setFocus(Qt::MenuBarFocusReason);
  // Without this the test could pass for the wrong reason, with the focus still on the field.
  ASSERT_TRUE(bar->hasFocus());
  emit menu.aboutToShow();
  EXPECT_TRUE(copy->isEnabled());
  emit menu.triggered(copy);
  EXPECT_EQ(field_->performed, QStringList{"copy"});
}

TEST_F(ActionRouterTest, AnItemNobodyGivesATitleShowsItsOwnAgain) {
  // The third part of a state is a title, which replaces the item's text while the responder gives
  // one.
  field_->offer("undo", {true, {}, QString("Undo Typing")});
  ActionRouter router(nullptr);
  QMenu menu;
  router.attach(menu);
  QAction* undo = commandItem(menu, "undo");
  // Set before the menu is first about to show, so this is the title the router has to bring back
  // later.
  undo->setText("Undo");
  emit menu.aboutToShow();
  EXPECT_EQ(undo->text(), "Undo Typing");

  // Neither the button nor its window offers a taker, so the command goes from taken to untaken
  // and the borrowed title must go with it.
  auto* button = new QPushButton("Replace All", &window_);  // takes no commands
  button->show();
  button->setFocus();
  emit menu.aboutToShow();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(undo->text(), "Undo");

  // Now the command is taken again, but disabled and with no title: the item's own text has to
  // show in this case as well.
  field_->offer("undo", {false, {}, {}});
  field_->setFocus();
  emit menu.aboutToShow();
  EXPECT_EQ(undo->text(), "Undo");
}

}  // namespace
}  // namespace qv::ui
