/*
 * Checks the list of recent searches from history to delegate. Three searches go into an in-memory
 * history, the controller shows them newest first as formatted text, and a double click on a row
 * hands that search to the delegate. The view has to be filled by viewWillAppear() before its rows
 * are read, and shown before its rows are clicked.
 */
#include "editor/find/QVTextFindSearchesController.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QTest>

#include "../support/Screenshot.h"
#include "editor/find/QVTextFindHistory.h"
#include "platform/UserDefaults.h"

namespace qv::editor {
namespace {

// Keeps a copy of each search handed over, so the test can check both the number of calls and
// their content.
struct RecordingDelegate : QVTextFindSearchesDelegate {
  std::vector<QVTextFindParams> applied;
  void applyTextParams(const QVTextFindParams& params) override { applied.push_back(params); }
};

QVTextFindParams search(String find, String replacement, int64_t type) {
  QVTextFindParams params;
  params.findValue = std::move(find);
  params.replaceValue = std::move(replacement);
  params.type = type;
  return params;
}

TEST(QVTextFindSearchesController, ListsTheNewestFirstAndHandsTheDoubleClickedSearchOn) {
  QVTextFindHistory history(platform::UserDefaults::inMemory());
  history.addFindHistoryItem(search(u"colour", u"color", QVTextFindParams::LiteralType));
  history.addFindHistoryItem(search(u"\\s+$", u"", QVTextFindParams::RegexType));
  history.addFindHistoryItem(search(u"(\\d+)-(\\d+)", u"$2-$1", QVTextFindParams::RegexType));

  QVTextFindSearchesController controller(&history);
  RecordingDelegate delegate;
  controller.setDelegate(&delegate);
  controller.viewWillAppear();
  QListView& list = controller.tableView();
  ASSERT_EQ(list.model()->rowCount(), 3);
  EXPECT_EQ(list.currentIndex().row(), 0);
  // The search added last is on row 0.
  EXPECT_TRUE(list.model()->index(0, 0).data().toString().contains(QStringLiteral("$2-$1")));

  // Row 1 has an empty replacement, which is shown as a placeholder instead of a blank.
  const QString empty = list.model()->index(1, 0).data().toString();
  EXPECT_TRUE(empty.contains(QStringLiteral("Regex: ")));
  EXPECT_TRUE(empty.contains(QStringLiteral("{nothing}")));  // dimmed: in a colour of its own
  EXPECT_TRUE(empty.contains(QStringLiteral("color:")));
  EXPECT_TRUE(list.model()->index(2, 0).data().toString().contains(QStringLiteral("Find: ")));

  controller.resize(300, 240);
  controller.show();
  saveScreenshot(controller, "QVTextFindSearchesController", QSize(300, 240));

  // Row 2 is the oldest search, the literal "colour".
  list.setCurrentIndex(list.model()->index(2, 0));
  // The rectangle is in viewport coordinates, so the clicks below go to the viewport and not to
  // the list itself.
  const QRect row = list.visualRect(list.currentIndex());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
  // One entry after a click and a double click: the single click applied nothing.
  ASSERT_EQ(delegate.applied.size(), 1u);
  EXPECT_EQ(delegate.applied[0].findValue, u"colour");
  EXPECT_FALSE(delegate.applied[0].isRegex());
}

}  // namespace
}  // namespace qv::editor
