// The About window: version, credits with links, the usage table and the tab switch.
#include "app/AboutWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTextBrowser>
#include <map>

#include "app/AboutStats.h"
#include "library/NameTokenTransformer.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"

namespace qv::app {
namespace {

// Names of the known cleaners; any other token names itself, as the client answers for a cleaner
// that no longer exists.
class FakeNames : public TokenNameLookup {
 public:
  // Tokens mapped to the names the table shows. Tests use tokens outside this map to stand for
  // deleted cleaners.
  std::map<String, String> names{{u"ta", u"A"}, {u"tb", u"B"}, {u"tc", u"C"}, {u"#UPPERCASE", u"Make Uppercase"}};
  String nameFor(const String& token) const override {
    const auto found = names.find(token);
    return found != names.end() ? found->second : token;
  }
  String tokenFor(const String& name) const override { return name; }
};

// Reduces the rows to pairs of name and count, which can be compared with a literal list in one
// step.
std::vector<std::pair<String, int64_t>> rowsOf(const std::vector<QuorvStatsDetailsItem>& rows) {
  std::vector<std::pair<String, int64_t>> plain;
  for (const auto& row : rows) plain.emplace_back(row.name, row.count);
  return plain;
}

TEST(Statistics, RowsGoByCountThenNameAndHideTheInternalTokens) {
  QuorvStatistics stats;
  // The two internal tokens are left out although their counts of 3 and 4 would place them above
  // the last rows. "B" and "C" tie at 5 and go by name. The last two tokens have no entry in
  // FakeNames and come back unchanged, which marks their cleaners as deleted; they are numbered
  // from 1 instead of showing the token.
  stats.details = {{u"tb", 5}, {u"ta", 9}, {u"tc", 5}, {u"##TESTER", 3}, {u"#MARKDOWN_TEXT_PREVIEW", 4},
                   {u"1F0C-gone", 2}, {u"2A77-gone", 2}};
  EXPECT_EQ(rowsOf(statisticsRows(stats, FakeNames())),
            (std::vector<std::pair<String, int64_t>>{
                {u"A", 9}, {u"B", 5}, {u"C", 5}, {u"Deleted Cleaner 1", 2}, {u"Deleted Cleaner 2", 2}}));
}

TEST(Statistics, TextProcessedIsDecimalAndSaysLessThanAKilobyteBelowIt) {
  EXPECT_EQ(textProcessed(0), "< 1 KB");
  // The same 999 bytes read differently in the two functions: textProcessed hides the exact
  // number, byteCountText below spells it out.
  EXPECT_EQ(textProcessed(999), "< 1 KB");
  EXPECT_EQ(textProcessed(1000), "1 KB");
  // A kilobyte is 1000 bytes here. Kilobytes are rounded to whole numbers, so 1499 gives 1, while
  // the examples in larger units keep decimals: 1.5 for megabytes and 2.25 for gigabytes.
  EXPECT_EQ(byteCountText(1499), "1 KB");
  EXPECT_EQ(byteCountText(1500000), "1.5 MB");
  EXPECT_EQ(byteCountText(2250000000), "2.25 GB");
  EXPECT_EQ(byteCountText(999), "999 bytes");
}

// A stand-in for the application icon at the size the window shows.
QIcon sampleIcon() {
  // A QPixmap needs a running GUI application, so this function must not be called from a static
  // initialiser.
  QPixmap pixmap(128, 128);
  // A new pixmap starts with undefined content. Without this fill the corners outside the rounded
  // square could show leftovers.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(46, 110, 190));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(8, 8, 112, 112), 24, 24);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(72);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Q"));
  return QIcon(pixmap);
}

class AboutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { services_->standardDefaults = platform::UserDefaults::inMemory(); }
  // The counts a case recorded go into its own settings, not into the next case's.
  void TearDown() override { StatsManager::flush(); }
  // The credits come from the project's own resources folder, reached from the fixture folder, so
  // the window is tested with the text it really shows. A moved credits file needs a new path
  // here.
  AboutWindow::Contents contents() const {
    return {.version = {"9.0.1", "901"},
            .icon = sampleIcon(),
            .creditsPath = QStringLiteral(QV_FIXTURE_DIR "/../../resources/credits.txt")};
  }
  test::ScopedServices services_;
  FakeNames names_;
};

TEST_F(AboutWindowTest, ShowsVersionStatisticsAndLinkedCredits) {
  // Three recordings make two rows, because "ta" is counted twice. The bytes add up to 1200 + 400
  // + 300 = 1900, shown as "2 KB". "A" comes first with its count of 2, ahead of "Make Uppercase"
  // with 1.
  StatsManager::record(u"ta", 1200);
  StatsManager::record(u"#UPPERCASE", 400);
  StatsManager::record(u"ta", 300);
  AboutWindow window(contents(), names_);
  EXPECT_EQ(AboutWindow::versionText({"9.0.1", "901"}), "Version 9.0.1 (901)");
  EXPECT_EQ(window.statistics().textProcessed(), "2 KB");
  const StatisticsTableModel& model = window.statistics().model();
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.index(0, 0).data().toString(), "A");
  EXPECT_EQ(model.index(0, 1).data().toLongLong(), 2);
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable);

  EXPECT_TRUE(window.credits().toHtml().contains("href=\"https://www.qt.io\"")) << "addresses become links";
  window.move(200, 150);
  saveScreenshot(window, "AboutWindow", window.size());
  // Tab 1 holds the credits and tab 0 the App Info, so the first picture shows the statistics and
  // this one the credits.
  window.showTab(1);
  saveScreenshot(window, "AboutCredits", window.size());
}

TEST_F(AboutWindowTest, SwitchingTabsKeepsTheTopEdge) {
  AboutWindow window(contents(), names_);
  window.show();
  window.showTab(1);
  // The position is taken on the shorter tab, after the window is shown. Going back makes the
  // window taller, and that growth has to go downwards. The height check at the end proves that
  // the size really changed; without it an equal top edge would say little.
  const QRect credits = window.geometry();
  window.showTab(0);
  EXPECT_EQ(window.currentTab(), 0);
  EXPECT_EQ(window.geometry().top(), credits.top());
  EXPECT_GT(window.geometry().height(), credits.height()) << "App Info is the taller tab";
}

TEST_F(AboutWindowTest, ActivationRefreshesTheStatistics) {
  AboutWindow window(contents(), names_);
  EXPECT_EQ(window.statistics().model().rowCount(), 0);
  // The table was already found empty, so the new row has to come from a later refresh. Posting
  // must reach the window before it returns, since the next line reads the model without running
  // the event loop. The notification's name is spelled out and has to match the one the window
  // listens for.
  StatsManager::record(u"tb", 10);
  platform::NotificationCenter::defaultCenter().post(u"QVAboutStatisticsControllerWindowActivatedNotification");
  EXPECT_EQ(window.statistics().model().rowCount(), 1);
}

}  // namespace
}  // namespace qv::app
