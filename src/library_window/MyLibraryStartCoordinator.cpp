/*
 * A click on a panel button runs a slot of the page, which calls the coordinator, which calls the
 * window's parent coordinator. Each step checks its pointer for null and otherwise does nothing.
 * The page only builds widgets and forwards clicks, so new cleaners, groups and imports are
 * carried out by the parent.
 */
#include "library_window/MyLibraryStartCoordinator.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/StringTable.h"
#include "ui_platform/QVBasicView.h"
#include "ui_platform/QVNavigationController.h"
#include "ui_platform/SystemColors.h"

namespace qv::library_window {

LibraryStartController::LibraryStartController(MyLibraryStartCoordinator* coordinator, QWidget* parent)
    : QWidget(parent), coordinator_(coordinator) {
  setObjectName(QStringLiteral("LibraryStartController"));
  // The name becomes the panel's object name and, with Button added, that of its button: view1
  // gives view1Button. Style sheets or lookups by name depend on these strings.
  view1_ = makePanel(QStringLiteral("view1"), tr("New Cleaner"),
                     tr("Make a cleaner of your own from a sequence of actions."), tr("New Cleaner…"),
                     &LibraryStartController::newCleanerAction);
  view2_ = makePanel(QStringLiteral("view2"), tr("New Group"),
                     tr("Collect cleaners into a group for the menus and the quick menu."), tr("New Group…"),
                     &LibraryStartController::newGroupAction);
  view3_ = makePanel(QStringLiteral("view3"), tr("Import"),
                     tr("Bring in cleaners and libraries from files or an earlier version."), tr("Import…"),
                     &LibraryStartController::importAction);
  auto* panels = new QHBoxLayout;
  panels->setSpacing(16);
  // Equal stretch factors share out the row's width. At a page width of 800, the margins take 48
  // and the two gaps 32, which leaves 720, or 240 for each panel.
  for (ui::QVBasicView* panel : {view1_, view2_, view3_}) panels->addWidget(panel, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  auto* heading = new QLabel(tr("My Library"), this);
  QFont headingFont = heading->font();
  // The size is scaled from the label's own font, so the heading follows the application font.
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
  headingFont.setBold(true);
  heading->setFont(headingFont);
  layout->addWidget(heading);
  layout->addSpacing(12);
  layout->addLayout(panels);
  // The stretch takes the spare height, which keeps the heading and panels at the top.
  layout->addStretch();
  view1_->setColor(ui::systemColor(ui::SystemColor::Blue, ui::Appearance::Dark));
  view2_->setColor(ui::systemColor(ui::SystemColor::Green, ui::Appearance::Dark));
  view3_->setColor(ui::systemColor(ui::SystemColor::Orange, ui::Appearance::Dark));
}

ui::QVBasicView* LibraryStartController::makePanel(const QString& name, const QString& title, const QString& text,
                                                   const QString& button, void (LibraryStartController::*action)()) {
  auto* panel = new ui::QVBasicView(this);
  panel->setObjectName(name);
  panel->round() = {.top = true, .bottom = true, .radius = 6};
  panel->setMinimumSize(150, 160);
  // Ignored drops the size hint, so a longer text or button label can't make one panel wider than
  // the others; the minimum of 150 still holds.
  panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // three equal widths
  // The panels are dark whatever the window's appearance.
  QPalette palette = panel->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Text, Qt::white);
  panel->setPalette(palette);
  auto* heading = new QLabel(title, panel);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
  heading->setFont(headingFont);
  auto* body = new QLabel(text, panel);
  body->setWordWrap(true);
  auto* command = new QPushButton(button, panel);
  command->setObjectName(name + QStringLiteral("Button"));
  // The member pointer lets the three panels share this code while each button reaches its own
  // slot.
  connect(command, &QPushButton::clicked, this, action);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->addWidget(heading);
  layout->addWidget(body);
  // Spare height goes between text and button, so the buttons line up along the bottom even when
  // the texts wrap to different numbers of lines.
  layout->addStretch();
  layout->addWidget(command, 0, Qt::AlignLeft);
  return panel;
}

void LibraryStartController::newCleanerAction() {
  if (coordinator_) coordinator_->newCleaner();
}

void LibraryStartController::newGroupAction() {
  if (coordinator_) coordinator_->newGroup();
}

void LibraryStartController::importAction() {
  if (coordinator_) coordinator_->showImport();
}

MyLibraryStartCoordinator::MyLibraryStartCoordinator(const PageContext& context)
    : navigationController_(context.navigationController), parentCoordinator_(context.parent) {}

void MyLibraryStartCoordinator::start() {
  // The page calls back through this plain pointer, so the coordinator must be alive whenever a
  // panel button is clicked.
  mainController_ = new LibraryStartController(this);
  navigationController_.push(mainController_, ui::QVNavigationController::AnimationStyle::None);
}

String MyLibraryStartCoordinator::title() const { return platform::localizedString(u"Start"); }

void MyLibraryStartCoordinator::newCleaner() {
  if (parentCoordinator_) parentCoordinator_->addNewCleaner();
}

void MyLibraryStartCoordinator::newGroup() {
  if (parentCoordinator_) parentCoordinator_->addNewGroup();
}

void MyLibraryStartCoordinator::showImport() {
  // Import is a page of the same window, so it is opened by selecting its item, as a choice in the
  // window would be, instead of making the page here.
  if (parentCoordinator_) parentCoordinator_->selectItem(String(LibraryImportID));
}

}  // namespace qv::library_window
