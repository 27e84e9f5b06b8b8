// Diagnostics asks, once per new version of the application and until the user opts in, whether
// diagnostics and crash reports may be collected. The answers are the bool preferences
// "AppDiagnosticsOptIn" and "AppCrashReportsOptIn"; nothing here sends anything anywhere.
#pragma once

#include <QDialog>
#include <QPointer>

#include "app/BundleVersion.h"

class QCheckBox;

namespace qv::app {

// The sheet: two switches bound to the preferences and a button that ends it.
class DiagnosticWindowController : public QDialog {
  Q_OBJECT
 public:
  explicit DiagnosticWindowController(QWidget* parent = nullptr);
 public slots:
  // Ends the sheet with result 1 when it is shown on a parent window; otherwise nothing.
  void finish();

 private:
  QCheckBox* diagnostics_;
  QCheckBox* crashReports_;
};

class Diagnostics {
 public:
  static bool optIn();
  static bool crashReportsOptIn();
  // "AppDiagnosticsLastVersion"; "" when absent.
  static QString lastCheckVersion();

  // Whether the question is due for `version`: never once opted in, nor without a stored last
  // version. Stores `version` as the last version whenever it is asked past those two, so the
  // question comes once per version even when the sheet is dismissed without a choice.
  static bool isQuestionDue(const BundleVersion& version);

  // When the question is due, shows the sheet window-modal on `window` and returns it (it deletes
  // itself when it ends); otherwise nullptr.
  static DiagnosticWindowController* askPermissionIfNeededWithWindow(QWidget* window, const BundleVersion& version);
};

}  // namespace qv::app
