/*
 * Drives the two sheets that ask for a new group or a new cleaner, through direct calls and
 * through clicks on their create buttons. A test hands over a success action, sets the starting
 * name, shows the sheet, edits the fields and confirms; the action records what it was given.
 * Confirming hides the sheet, and showing it resets part of its content.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "library_window/AddGroupViewController.h"
#include "library_window/AddNewCleanerController.h"
#include "support/Screenshot.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {
namespace {

struct GroupChoice {
  int calls = 0;
  String name;
  std::optional<String> templateName;
};

// The action keeps a reference to the choice, so the choice must stay alive for as long as the
// sheet may be confirmed.
void watch(AddGroupViewController& sheet, GroupChoice& choice) {
  sheet.setSuccessAction([&choice](const String& name, const std::optional<String>& templateName) {
    ++choice.calls;
    choice.name = name;
    choice.templateName = templateName;
  });
}

QStringList popupTitles(const QComboBox& popup) {
  QStringList titles;
  for (int i = 0; i < popup.count(); ++i) titles << popup.itemText(i);
  return titles;
}

TEST(AddGroupViewController, OffersBlankThenTheTemplatesAndPassesTheChosenOne) {
  AddGroupViewController sheet;
  GroupChoice choice;
  watch(sheet, choice);
  sheet.setStartName(u"Group 2");
  sheet.show();
  EXPECT_EQ(sheet.nameField().text(), QStringLiteral("Group 2"));
  // The row with the empty title sits between the blank choice and the templates and is there even
  // when no templates are set.
  EXPECT_EQ(popupTitles(sheet.templatePopup()), (QStringList{QStringLiteral("New (Blank)"), QString()}));
  sheet.addGroup();
  EXPECT_EQ(choice.calls, 1);
  EXPECT_EQ(choice.name, u"Group 2");
  EXPECT_EQ(choice.templateName, std::nullopt);
  EXPECT_FALSE(sheet.isVisible());

  // A new showing refills the popup and selects "New (Blank)" again.
  sheet.setTemplateNameList({u"Writing", u"Code"});
  sheet.show();
  EXPECT_EQ(popupTitles(sheet.templatePopup()),
            (QStringList{QStringLiteral("New (Blank)"), QString(), QStringLiteral("Writing"), QStringLiteral("Code")}));
  EXPECT_EQ(sheet.templatePopup().currentIndex(), 0);
  // The empty row counts as index 1, so "Writing" is 2 and "Code" is 3.
  sheet.templatePopup().setCurrentIndex(3);
  sheet.nameField().setText(QStringLiteral("Mine"));
  // The button is found by its object name, so renaming it in the sheet breaks this lookup.
  QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("createButton")), Qt::LeftButton);
  EXPECT_EQ(choice.calls, 2);
  EXPECT_EQ(choice.name, u"Mine");
  EXPECT_EQ(choice.templateName, String(u"Code"));
  saveScreenshot(sheet, QStringLiteral("AddGroupViewController"), QSize(400, 150));
}

TEST(AddGroupViewController, CancelAndAMissingActionCallNothing) {
  AddGroupViewController cancelled;
  GroupChoice choice;
  watch(cancelled, choice);
  cancelled.show();
  cancelled.reject();
  EXPECT_EQ(choice.calls, 0);

  AddGroupViewController withoutAction;
  withoutAction.show();
  // With no action set, confirming must still close the sheet and not call an empty function.
  withoutAction.addGroup();
  EXPECT_FALSE(withoutAction.isVisible());
}

TEST(AddNewCleanerController, PassesNameAndCommentAnEmptyNameIncluded) {
  AddNewCleanerController sheet;
  int calls = 0;
  // Starting from "unset" tells an empty name that was passed on apart from an action that never
  // ran.
  String name = u"unset";
  String comment;
  sheet.setSuccessAction([&](const String& n, const String& c) {
    ++calls;
    name = n;
    comment = c;
  });
  sheet.setStartName(u"Untitled");
  // The comment is filled before showing to prove that show() clears it, while the start name set
  // beforehand is kept.
  sheet.commentField().setPlainText(QStringLiteral("left over"));
  sheet.show();
  EXPECT_EQ(sheet.nameField().text(), QStringLiteral("Untitled"));
  EXPECT_TRUE(sheet.commentField().toPlainText().isEmpty());
  saveScreenshot(sheet, QStringLiteral("AddNewCleanerController"), QSize(400, 200));

  sheet.nameField().clear();
  sheet.commentField().setPlainText(QStringLiteral("Tidies quotes"));
  QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("createButton")), Qt::LeftButton);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(name, u"");
  EXPECT_EQ(comment, u"Tidies quotes");
  EXPECT_FALSE(sheet.isVisible());
}

}  // namespace
}  // namespace qv::library_window
