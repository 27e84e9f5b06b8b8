// The pick palette answers the picked token, or "#CANCEL", to the client facade's delegate.
#include "app/QVPickCleaner.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "client/ClientTestSupport.h"
#include "client/QVClientAppDelegate.h"
#include "support/Screenshot.h"
#include "ui_platform/QVCleanerListViewController.h"

namespace qv::app {
namespace {

class PickPalette : public ::testing::Test {
 protected:
  PickPalette() { client_.update(test::sampleSharedData()); }

  // Shows the palette and does `answer` once its modal session runs; a palette still up after
  // five seconds is cancelled, so that an answer that never arrives fails instead of hanging.
  String pick(const std::optional<String>& startGroup, std::function<void()> answer) {
    QTimer::singleShot(0, &palette_, std::move(answer));
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [this] {
      ADD_FAILURE() << "the palette did not answer";
      palette_.cancel();
    });
    stuck.start(5000);
    return palette_.showPickList(startGroup);
  }

  int rowOf(StringView token) const {
    const std::vector<GroupItem>& rows = palette_.listController().items();
    for (size_t row = 0; row < rows.size(); ++row)
      if (rows[row].value == token) return static_cast<int>(row);
    return -1;
  }

  ui::QVCleanerListTableView& table() { return palette_.listController().table(); }
  QLineEdit& searchField() { return palette_.listController().searchField(); }

  // The tokens of the cleaner rows the list shows, in order.
  std::vector<String> listedCleaners() const {
    std::vector<String> tokens;
    for (const GroupItem& row : palette_.listController().items()) {
      if (row.type == GroupItem::ItemType::token) tokens.push_back(row.value);
    }
    return tokens;
  }

  QVClient client_;
  QVPickCleaner palette_{client_};
};

TEST_F(PickPalette, FirstShowingStartsAtTheStandardGroup) {
  EXPECT_EQ(palette_.listController().currentGroupName(), u"Standard");
  EXPECT_EQ(pick(std::nullopt, [this] { palette_.cancel(); }), QVClient::cancelToken);
}

TEST_F(PickPalette, DoubleClickingARowAnswersItsToken) {
  const String answer = pick(std::nullopt, [this] {
    const QPoint center = table().rowRect(rowOf(u"#UPPERCASE")).center();
    // A view takes a double click on the row it was pressed on; Qt's test double click is not pressed.
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, center);
    QTest::mouseDClick(table().viewport(), Qt::LeftButton, {}, center);
  });
  EXPECT_EQ(answer, u"#UPPERCASE");
}

TEST_F(PickPalette, SelectAnswersTheSelectedRowAndCancelWithoutOne) {
  EXPECT_EQ(pick(std::nullopt, [this] { palette_.selectCleaner(); }), QVClient::cancelToken);
  EXPECT_EQ(pick(std::nullopt,
                 [this] {
                   table().setCurrentRow(rowOf(u"#SCRUB"));
                   QTest::keyClick(&table(), Qt::Key_Return);  // the list leaves Return to the Select button
                 }),
            u"#SCRUB");
  EXPECT_EQ(pick(std::nullopt, [this] { QTest::keyClick(&table(), Qt::Key_Escape); }), QVClient::cancelToken);
}

TEST_F(PickPalette, EachShowingStartsAtTheGroupItWasGiven) {
  EXPECT_EQ(pick(u"Email", [this] { palette_.doubleClicked(rowOf(u"#QUOTE_TEXT")); }), u"#QUOTE_TEXT");
  pick(u"##Standard", [this] { palette_.cancel(); });
  EXPECT_EQ(palette_.listController().currentGroupName(), u"Standard");
  // Without a start group the list keeps the group it showed last.
  pick(u"Email", [this] { palette_.cancel(); });
  pick(std::nullopt, [this] { EXPECT_EQ(palette_.listController().currentGroupName(), u"Email"); palette_.cancel(); });
  EXPECT_EQ(palette_.startGroup(), u"Email");
}

TEST_F(PickPalette, SearchFindsLibraryCleanersOutsideTheGroup) {
  const String answer = pick(std::nullopt, [this] {
    palette_.listController().searchField().setText("html");
    palette_.doubleClicked(rowOf(u"#HTML_TEXT"));
  });
  EXPECT_EQ(answer, u"#HTML_TEXT");
}

TEST_F(PickPalette, ReturnInTheSearchFieldPicksTheFoundCleaner) {
  // A search that finds one cleaner: Return picks it.
  std::vector<String> found;
  EXPECT_EQ(pick(std::nullopt,
                 [&] {
                   QTest::keyClicks(&searchField(), "scrub");
                   found = listedCleaners();
                   QTest::keyClick(&searchField(), Qt::Key_Return);
                 }),
            u"#SCRUB");
  EXPECT_EQ(found, std::vector<String>{u"#SCRUB"});
  // Down goes to the table at the found cleaner; Down there moves on, and Return picks that row.
  const String answer = pick(std::nullopt, [&] {
    searchField().clear();
    QTest::keyClicks(&searchField(), "u");
    found = listedCleaners();
    QTest::keyClick(&searchField(), Qt::Key_Down);
    EXPECT_TRUE(table().hasFocus());
    EXPECT_EQ(palette_.listController().selectedRow(), 0);
    QTest::keyClick(&table(), Qt::Key_Down);
    QTest::keyClick(&table(), Qt::Key_Return);
  });
  ASSERT_GE(found.size(), 3u);
  EXPECT_EQ(answer, found[1]);
}

TEST_F(PickPalette, ReopensWithTheLastSearchSelectedSoThatTypingReplacesIt) {
  pick(std::nullopt, [this] {
    QTest::keyClicks(&searchField(), "html");
    palette_.cancel();
  });
  pick(std::nullopt, [this] {
    EXPECT_TRUE(searchField().hasFocus());
    EXPECT_EQ(searchField().selectedText(), "html");
    QTest::keyClicks(&searchField(), "scrub");
    EXPECT_EQ(searchField().text(), "scrub");
    palette_.cancel();
  });
}

TEST_F(PickPalette, ASecondRequestWhileShowingIsCancelledAndTheFirstGoesOn) {
  String nested;
  const String answer = pick(std::nullopt, [&] {
    nested = palette_.showPickList(u"Email");
    palette_.doubleClicked(rowOf(u"#SCRUB"));
  });
  EXPECT_EQ(nested, QVClient::cancelToken);
  EXPECT_EQ(answer, u"#SCRUB");
}

TEST_F(PickPalette, FloatsWithoutWindowButtons) {
  const Qt::WindowFlags flags = palette_.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(PickPalette, AnswersTheClientFacadesPickRequest) {
  client_.setDelegate(std::make_shared<QVClientAppDelegate>(
      [this](const std::optional<String>& start) { return palette_.showPickList(start); }));
  QTimer::singleShot(0, &palette_, [this] { palette_.doubleClicked(rowOf(u"#QUOTE_TEXT")); });
  EXPECT_EQ(client_.showPickListWithStart(u"Email"), u"#QUOTE_TEXT");
}

TEST_F(PickPalette, Screenshot) {
  pick(std::nullopt, [this] {
    table().setCurrentRow(rowOf(u"#UPPERCASE"));
    EXPECT_TRUE(saveScreenshot(palette_, "QVPickCleaner", QSize(300, 420)));
    palette_.cancel();
  });
}

}  // namespace
}  // namespace qv::app
