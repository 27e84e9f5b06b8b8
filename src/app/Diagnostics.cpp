/*
 * Decides whether to ask for consent and shows the sheet that does so.
 * askPermissionIfNeededWithWindow asks isQuestionDue, which also records the version, and then
 * opens the sheet. Each switch writes its preference the moment it is toggled, so the button only
 * ends the sheet and closing it another way loses no choice.
 */
#include "app/Diagnostics.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

QCheckBox* preferenceSwitch(const QString& title, QVPrefKey key, QWidget* parent) {
  auto* box = new QCheckBox(title, parent);
  // The stored state is set before the signal is connected, so building the sheet writes nothing
  // to the preferences.
  box->setChecked(QVPreferences::boolForKey(key));
  QObject::connect(box, &QCheckBox::toggled, [key](bool on) { QVPreferences::setBool(on, key); });
  return box;
}

}  // namespace

DiagnosticWindowController::DiagnosticWindowController(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Help Improve Quorvane"));
  auto* title = new QLabel(tr("Help improve Quorvane"), this);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
  title->setFont(titleFont);
  auto* text = new QLabel(tr("Quorvane can keep anonymous diagnostics about how it is used and reports of "
                             "crashes, so that problems can be found and fixed. You can change these "
                             "choices at any time in the preferences."),
                          this);
  text->setWordWrap(true);
  diagnostics_ = preferenceSwitch(tr("Share anonymous usage diagnostics"), QVPrefKey::AppDiagnosticsOptIn, this);
  crashReports_ = preferenceSwitch(tr("Send crash reports"), QVPrefKey::AppCrashReportsOptIn, this);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* done = buttons->addButton(tr("Continue"), QDialogButtonBox::AcceptRole);
  done->setDefault(true);
  connect(done, &QPushButton::clicked, this, &DiagnosticWindowController::finish);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->setSpacing(10);
  layout->addWidget(title);
  layout->addWidget(text);
  layout->addSpacing(4);
  layout->addWidget(diagnostics_);
  layout->addWidget(crashReports_);
  layout->addStretch();
  layout->addWidget(buttons);
}

void DiagnosticWindowController::finish() {
  // The result 1 is QDialog::Accepted. On a sheet made with WA_DeleteOnClose this also leads to
  // its deletion, so nothing should use the sheet afterwards.
  if (parentWidget() != nullptr && windowModality() == Qt::WindowModal) done(1);
}

bool Diagnostics::optIn() { return QVPreferences::boolForKey(QVPrefKey::AppDiagnosticsOptIn); }

bool Diagnostics::crashReportsOptIn() { return QVPreferences::boolForKey(QVPrefKey::AppCrashReportsOptIn); }

QString Diagnostics::lastCheckVersion() {
  return ui::toQString(QVPreferences::stringForKey(QVPrefKey::AppDiagnosticsLastVersion).value_or(String()));
}

// Asking changes state, so call it only when the sheet will really be shown. With "900" stored and
// build "901" the first call stores "901" and answers true; the next finds them equal and answers
// false. Without a stored version it writes nothing.
bool Diagnostics::isQuestionDue(const BundleVersion& version) {
  if (optIn()) return false;
  // Read before the write below; read afterwards, it would equal the current build and the
  // question would never be due.
  const auto stored = QVPreferences::stringForKey(QVPrefKey::AppDiagnosticsLastVersion);
  if (!stored) return false;
  QVPreferences::setString(ui::fromQString(version.build), QVPrefKey::AppDiagnosticsLastVersion);
  return ui::toQString(*stored) != version.build;
}

DiagnosticWindowController* Diagnostics::askPermissionIfNeededWithWindow(QWidget* window, const BundleVersion& version) {
  if (!isQuestionDue(version)) return nullptr;
  auto* sheet = new DiagnosticWindowController(window);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  // open() returns at once, without waiting for an answer. The sheet deletes itself on closing, so
  // a caller that keeps the returned pointer needs a QPointer.
  sheet->open();
  return sheet;
}

}  // namespace qv::app
