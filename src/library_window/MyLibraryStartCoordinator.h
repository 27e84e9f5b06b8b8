// The start page of the library window ("#lib.start"): three coloured panels with the commands new
// cleaner, new group and import. MyLibraryStartCoordinator has no state of its own: every command
// goes to the window's top coordinator, and does nothing once that is gone.
//
// Main thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include "library_window/MyLibraryEditorCoordinator.h"

class QPushButton;

namespace qv::ui {
class QVBasicView;
}

namespace qv::library_window {

class MyLibraryStartCoordinator;

class LibraryStartController : public QWidget {
  Q_OBJECT

 public:
  explicit LibraryStartController(MyLibraryStartCoordinator* coordinator, QWidget* parent = nullptr);

  MyLibraryStartCoordinator* coordinator() const { return coordinator_; }
  ui::QVBasicView* view1() const { return view1_; }
  ui::QVBasicView* view2() const { return view2_; }
  ui::QVBasicView* view3() const { return view3_; }

 public slots:
  void newCleanerAction();
  void newGroupAction();
  void importAction();

 private:
  ui::QVBasicView* makePanel(const QString& name, const QString& title, const QString& text, const QString& button,
                             void (LibraryStartController::*action)());

  MyLibraryStartCoordinator* coordinator_;
  ui::QVBasicView* view1_;
  ui::QVBasicView* view2_;
  ui::QVBasicView* view3_;
};

class MyLibraryStartCoordinator : public ui::Coordinator {
 public:
  explicit MyLibraryStartCoordinator(const PageContext& context);

  void start() override;
  void finish() override {}
  String title() const override;

  void newCleaner();
  void newGroup();
  void showImport();

  LibraryStartController* mainController() const { return mainController_; }

 private:
  ui::QVNavigationController& navigationController_;
  LibraryEditorParent* parentCoordinator_;
  QPointer<LibraryStartController> mainController_;
};

}  // namespace qv::library_window
