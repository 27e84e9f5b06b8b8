/*
 * Exercises the popover that edits a cleaner's properties, from filling in a start record to the
 * report made on closing. The update action fires on hiding, with the values the fields then hold,
 * and stays silent if they equal the start record or the edit was cancelled. Some tests drive this
 * with show and hide, others with popUp and real key events, because focus and key handling matter
 * there.
 */
#include "library_window/PropertiesController.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "support/Screenshot.h"

namespace qv::library_window {
namespace {

const CleanerProperties kStart{u"C-1", u"Tidy", u"Ann", u"Straightens quotes", u"1.0"};

struct Updates {
  std::vector<CleanerProperties> received;
  // The callback holds a pointer to this object, so it must stay at its address for as long as the
  // popover can report.
  void attach(PropertiesController& popover) {
    popover.setUpdateAction([this](const CleanerProperties& properties) { received.push_back(properties); });
  }
};

TEST(PropertiesController, ReportsChangedValuesOnceWhenItCloses) {
  PropertiesController popover;
  Updates updates;
  updates.attach(popover);
  popover.setStartProperties(kStart);
  popover.show();
  EXPECT_EQ(popover.properties(), kStart);
  popover.hide();
  EXPECT_TRUE(updates.received.empty());  // nothing changed

  popover.show();
  popover.versionField().setPlainText(QStringLiteral("1.1"));
  popover.hide();
  // The popover is already closed here, so this call must not report again; the size check below
  // expects exactly one entry.
  popover.hide();
  CleanerProperties expected = kStart;
  expected.version = u"1.1";
  ASSERT_EQ(updates.received.size(), 1U);
  EXPECT_EQ(updates.received[0], expected);
}

// With no start record there is nothing to compare with, so closing reports even untouched fields,
// here as an empty record.
TEST(PropertiesController, WithoutAStartRecordReportsWhatTheFieldsHold) {
  PropertiesController popover;
  Updates updates;
  updates.attach(popover);
  popover.show();
  popover.hide();
  ASSERT_EQ(updates.received.size(), 1U);
  EXPECT_EQ(updates.received[0], CleanerProperties{});
}

TEST(PropertiesController, ReturnAndTabAreTextInTheFields) {
  PropertiesController popover;
  popover.setStartProperties(kStart);
  QWidget anchor;
  anchor.resize(120, 24);
  anchor.show();
  popover.popUp(anchor);
  QPlainTextEdit& comment = popover.commentField();
  comment.setFocus();
  comment.moveCursor(QTextCursor::End);
  QTest::keyClick(&comment, Qt::Key_Return);
  QTest::keyClick(&comment, Qt::Key_Tab);
  QTest::keyClicks(&comment, QStringLiteral("x"));
  // Return and Tab must be inserted as characters, neither closing the popover nor moving the
  // focus on.
  EXPECT_EQ(comment.toPlainText(), QStringLiteral("Straightens quotes\n\tx"));
  EXPECT_TRUE(popover.isVisible());
  EXPECT_TRUE(comment.hasFocus());
  saveScreenshot(popover, QStringLiteral("PropertiesController"), popover.sizeHint());
}

// A name is one line: Return confirms it, Escape cancels the whole edit.
TEST(PropertiesController, ReturnInTheNameConfirmsAndEscapeCancels) {
  QWidget anchor;
  anchor.resize(120, 24);
  anchor.show();
  PropertiesController popover;
  Updates updates;
  updates.attach(popover);
  popover.setStartProperties(kStart);
  popover.popUp(anchor);
  QTest::keyClicks(&popover.nameField(), QStringLiteral("Straighten"));  // replaces the selected name
  popover.versionField().setPlainText(QStringLiteral("2.0"));
  QTest::keyClick(&popover.nameField(), Qt::Key_Escape);
  EXPECT_FALSE(popover.isVisible());
  EXPECT_TRUE(updates.received.empty());

  // Opening again starts from the start record, not from the cancelled edit. The version typed
  // before Escape is gone too: the record expected below differs from the start only in its name.
  popover.popUp(anchor);
  EXPECT_EQ(popover.nameField().text(), QStringLiteral("Tidy"));
  QTest::keyClicks(&popover.nameField(), QStringLiteral("Straighten"));
  QTest::keyClick(&popover.nameField(), Qt::Key_Return);
  EXPECT_FALSE(popover.isVisible());
  CleanerProperties expected = kStart;
  expected.name = u"Straighten";
  ASSERT_EQ(updates.received.size(), 1U);
  EXPECT_EQ(updates.received[0], expected);
}

}  // namespace
}  // namespace qv::library_window
