// Launch bookkeeping across versions and the offer to import an earlier library.
#include "app/FirstLaunch.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/Log.h"
#include "support/FakeAlertPresenter.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"

namespace qv::app {
namespace {

// Runs the launch bookkeeping and the import offer with callbacks that only count or record, so a
// test can see what a launch would have done. Every FirstLaunch made by the fixture shares its
// settings and counters, which lets several launches of one installation follow each other. The
// backup is queued on the event loop, while the offer goes through a fake presenter or, in one
// test, a real message box.
class FirstLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { services_->standardDefaults = platform::UserDefaults::inMemory(); }
  FirstLaunch launch(const QString& build) {
    return FirstLaunch({.version = {"9.0.1", build},
                        .backupLibrary =
                            [this] {
                              ++backups_;
                              if (onBackup_) onBackup_();
                            },
                        .updateOlderPreferences = [this] { ++migrations_; },
                        .applicationSupportFolder = [this] { return supportFolder_; },
                        .alerts = alerts_,
                        .sheetWindow = [] { return nullptr; },
                        .importFiles = [this](const std::vector<std::filesystem::path>& paths) { imported_ = paths; }});
  }
  test::ScopedServices services_;
  test::TemporaryFolder folder_;
  // Declared after folder_, whose path it copies. It is optional so that a test can take the
  // folder away.
  std::optional<std::filesystem::path> supportFolder_ = folder_.path();
  std::shared_ptr<FakeAlertPresenter> alerts_ = std::make_shared<FakeAlertPresenter>();
  int backups_ = 0;
  // Lets a test look at the state of things at the moment the backup runs.
  std::function<void()> onBackup_;
  int migrations_ = 0;
  std::vector<std::filesystem::path> imported_;
};

// The backup waits for the event loop: the windows shown at launch come first.
void runLaunch(FirstLaunch launch) {
  launch.run();
  // Runs the queued backup, so the counters are settled when the caller reads them.
  QCoreApplication::processEvents();
}

TEST_F(FirstLaunchTest, BacksUpAndMigratesWhenAnotherVersionRuns) {
  // With no version stored yet, the first launch counts as a change of version.
  runLaunch(launch("901"));
  EXPECT_EQ(backups_, 1);
  EXPECT_EQ(migrations_, 1);
  EXPECT_EQ(QVPreferences::stringForKey(QVPrefKey::AppLastVersionRun), u"901");
  const double firstDate = QVPreferences::doubleForKey(QVPrefKey::StatsLaunchFirstDate);
  EXPECT_GT(firstDate, 7.9e8) << "seconds since 2001, after 2026";

  runLaunch(launch("901"));
  EXPECT_EQ(backups_, 1) << "the same version again";
  EXPECT_EQ(QVPreferences::doubleForKey(QVPrefKey::StatsLaunchFirstDate), firstDate);

  runLaunch(launch("950"));
  // Versions are compared for being different, not for being newer: 901, 950 and 901 again give
  // three backups and three migrations.
  runLaunch(launch("901"));  // a downgrade counts too
  EXPECT_EQ(backups_, 3);
  EXPECT_EQ(migrations_, 3);
}

TEST_F(FirstLaunchTest, TheBackupRunsAfterTheFirstWindowShows) {
  QWidget window;
  bool shownBeforeBackup = false;
  onBackup_ = [&] { shownBeforeBackup = window.isVisible(); };
  // The temporary is gone at the end of this statement, so the queued backup must not depend on
  // the FirstLaunch object.
  launch("902").run();
  window.show();  // as the launch does after the bookkeeping
  QCoreApplication::processEvents();
  EXPECT_EQ(backups_, 1);
  EXPECT_TRUE(shownBeforeBackup);
}

TEST_F(FirstLaunchTest, SkippingWithTheBoxTickedEndsTheOffer) {
  std::filesystem::create_directory(folder_.path() / "quorvane7.quorvanedata");
  FirstLaunch firstLaunch = launch("901");
  // One past the first button is the second, "Skip". The answer has to be queued before the alert
  // is presented.
  alerts_->answerNext({.button = qv::ui::AlertAnswer::FirstButtonReturn + 1, .suppressed = true});
  platform::Log::Capture log;
  firstLaunch.showImportAlertIfNeeded();
  // The checks below index the first alert, so the test must stop here if there is none.
  ASSERT_EQ(alerts_->presented().size(), 1u);
  EXPECT_EQ(alerts_->presented()[0].messageText, "Import: Quorvane 7 Database Found");
  EXPECT_EQ(alerts_->presented()[0].buttons, (QStringList{"Review", "Skip"}));
  EXPECT_EQ(log.outLines(), std::vector<std::string>{"Skip import of previous database"});
  EXPECT_FALSE(QVPreferences::boolForKey(QVPrefKey::AppShowImportAlertAtLaunch));
  // A new object with the same settings still asks nothing, so it is the stored preference that
  // ends the offer.
  launch("901").showImportAlertIfNeeded();
  EXPECT_EQ(alerts_->presented().size(), 1u);
}

TEST_F(FirstLaunchTest, ReviewImportsTheNewestEarlierLibraryOncePerLaunch) {
  std::filesystem::create_directory(folder_.path() / "quorvane7.quorvanedata");
  std::filesystem::create_directory(folder_.path() / "quorvane8.quorvane8data");
  // One object is kept for both calls, since the limit of one offer belongs to a single launch.
  FirstLaunch firstLaunch = launch("901");
  firstLaunch.showImportAlertIfNeeded();
  firstLaunch.showImportAlertIfNeeded();  // the second workspace window asks as well
  EXPECT_EQ(alerts_->presented().size(), 1u);
  // With both libraries present only the version 8 folder is handed over. No answer was queued, so
  // this relies on the fake choosing "Review" by itself.
  EXPECT_EQ(imported_, std::vector<std::filesystem::path>{folder_.path() / "quorvane8.quorvane8data"});
}

TEST_F(FirstLaunchTest, TheOfferIsASheetOfTheClipboardWindow) {
  std::filesystem::create_directory(folder_.path() / "quorvane6.qvDatabase");
  QWidget window;
  window.resize(500, 300);
  window.show();
  // Built by hand because the fixture's helper supplies the fake presenter and no window.
  FirstLaunch firstLaunch({.version = {"9.0.1", "901"},
                           .backupLibrary = [] {},
                           .updateOlderPreferences = [] {},
                           .applicationSupportFolder = [this] { return supportFolder_; },
                           .alerts = std::make_shared<qv::ui::MessageBoxAlertPresenter>(),
                           .sheetWindow = [&window] { return &window; },
                           .importFiles = [this](const std::vector<std::filesystem::path>& paths) { imported_ = paths; }});
  // The call returns while the sheet is still open; a blocking dialog would never let the test
  // reach its button.
  firstLaunch.showImportAlertIfNeeded();
  auto* box = window.findChild<QMessageBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowModality(), Qt::WindowModal);
  EXPECT_NE(box->checkBox(), nullptr) << "the suppression box";
  saveScreenshot(*box, "FirstLaunchImportOffer", box->sizeHint());
  // The button is found by its text, because the order of a message box's buttons depends on the
  // platform's style.
  for (QAbstractButton* button : box->buttons())
    if (button->text() == "Review") button->click();
  EXPECT_EQ(imported_, std::vector<std::filesystem::path>{folder_.path() / "quorvane6.qvDatabase"});
}

TEST_F(FirstLaunchTest, SaysSoWithoutAnApplicationFolder) {
  // The callback reads this member when it is called, so the launch made below finds no folder.
  supportFolder_.reset();
  platform::Log::Capture log;
  // The offer is called directly here, without the bookkeeping of run().
  launch("901").offerPreviousDatabaseImport();
  EXPECT_EQ(log.outLines(), std::vector<std::string>{"Error -- could not get application support folder URL"});
  // Without a folder to search, the user is not asked anything; the log line is the only trace.
  EXPECT_TRUE(alerts_->presented().empty());
}

}  // namespace
}  // namespace qv::app
