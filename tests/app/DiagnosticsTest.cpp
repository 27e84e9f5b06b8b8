// The once-per-version question about diagnostics and its sheet.
#include "app/Diagnostics.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"

namespace qv::app {
namespace {

// Follows the diagnostics question from its due check to the sheet that asks it, with settings
// held in memory so that each test starts as a new installation. Asking whether the question is
// due also records the version, so the order of calls within a test matters.
class DiagnosticsQuestion : public ::testing::Test {
 protected:
  void SetUp() override { services_->standardDefaults = platform::UserDefaults::inMemory(); }
  test::ScopedServices services_;
  const BundleVersion version_{"9.0.1", "901"};
};

TEST_F(DiagnosticsQuestion, IsDueOncePerNewVersionUntilTheUserOptsIn) {
  EXPECT_EQ(Diagnostics::lastCheckVersion(), "0000");  // a new installation
  EXPECT_TRUE(Diagnostics::isQuestionDue(version_));
  // The call above stored the build, which is why the same question is no longer due on the next
  // line.
  EXPECT_EQ(Diagnostics::lastCheckVersion(), "901");
  EXPECT_FALSE(Diagnostics::isQuestionDue(version_));
  EXPECT_TRUE(Diagnostics::isQuestionDue({"9.0.2", "902"}));

  QVPreferences::setBool(true, QVPrefKey::AppDiagnosticsOptIn);
  EXPECT_FALSE(Diagnostics::isQuestionDue({"9.0.3", "903"}));
  EXPECT_EQ(Diagnostics::lastCheckVersion(), "902") << "opted in: the version is no longer tracked";
}

TEST_F(DiagnosticsQuestion, IsNeverDueWithoutAStoredVersion) {
  // A stored value of the wrong type is not treated like a missing one, which would make the
  // question due.
  QVPreferences::setInteger(5, QVPrefKey::AppDiagnosticsLastVersion);  // not a string
  EXPECT_FALSE(Diagnostics::isQuestionDue(version_));
}

TEST_F(DiagnosticsQuestion, TheSheetSetsTheChoicesAndEndsOnItsButton) {
  QMainWindow window;
  window.resize(600, 400);
  window.show();
  // A QPointer turns null when the sheet is deleted, which the last check relies on.
  QPointer<DiagnosticWindowController> sheet = Diagnostics::askPermissionIfNeededWithWindow(&window, version_);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  // The first call recorded the version, so no second sheet is made.
  EXPECT_EQ(Diagnostics::askPermissionIfNeededWithWindow(&window, version_), nullptr) << "asked already";

  auto* crashReports = sheet->findChildren<QCheckBox*>().at(1);
  crashReports->click();
  EXPECT_TRUE(Diagnostics::crashReportsOptIn());
  // The two choices are stored apart: ticking crash reports leaves the general opt-in off.
  EXPECT_FALSE(Diagnostics::optIn());
  saveScreenshot(*sheet, "DiagnosticWindowController", QSize(460, 230));

  sheet->finish();
  EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); })) << "the sheet goes when it ends";
}

}  // namespace
}  // namespace qv::app
