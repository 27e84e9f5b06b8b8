/*
 * Tells the user whether the agent program is installed with this application, judged from the
 * file system under the install prefix given to the constructor. runningInstallPrefix can supply
 * that prefix, agentPath turns it into the agent's path, and viewDidLoad picks its wording from
 * the outcome. The answer is found once and kept for the life of the pane, so a later install does
 * not change it.
 */
#include "app/QVPrefsQuorvaneMenuController.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Log.h"

namespace qv::app {

namespace fs = std::filesystem;

QVPrefsQuorvaneMenuController::QVPrefsQuorvaneMenuController(fs::path installPrefix, std::function<void()> learnMore,
                                                             QWidget* parent)
    : QVPrefsViewController(parent), installPrefix_(std::move(installPrefix)), learnMore_(std::move(learnMore)) {}

fs::path QVPrefsQuorvaneMenuController::runningInstallPrefix() {
  // For a program in /opt/app/bin, applicationDirPath gives that directory and the prefix is
  // /opt/app. The QCoreApplication must exist first.
  return fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
}

fs::path QVPrefsQuorvaneMenuController::agentPath(const fs::path& installPrefix) {
  return installPrefix / "lib" / "quorvane9" / "quorvaneAgent";
}

bool QVPrefsQuorvaneMenuController::foundEmbeddedAgent() {
  if (!foundEmbeddedAgent_) {
    std::error_code error;
    // The error_code overload does not throw when the file is missing or unreachable. status
    // follows symbolic links, so a link to the program counts.
    const fs::file_status status = fs::status(agentPath(installPrefix_), error);
    constexpr fs::perms anyExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // One execute bit of the three is enough: mode 0644 masked with 0111 leaves 0, so not found,
    // while 0755 leaves 0111. Whether this user may run the file is not asked.
    foundEmbeddedAgent_ = !error && fs::is_regular_file(status) && (status.permissions() & anyExecute) != fs::perms::none;
  }
  return *foundEmbeddedAgent_;
}

void QVPrefsQuorvaneMenuController::learnMore() {
  if (learnMore_) learnMore_();
}

void QVPrefsQuorvaneMenuController::viewDidLoad() {
  const bool found = foundEmbeddedAgent();
  if (found) platform::Log::out(std::string_view("Found embedded agent"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(12);
  auto* title = new QLabel(QStringLiteral("<b>Quorvane Agent</b>"), this);
  auto* status = new QLabel(found ? QStringLiteral("The menu-bar agent is installed with this application. It keeps "
                                                   "your cleaners one click away in the panel.")
                                  : QStringLiteral("The menu-bar agent is not installed with this application. It keeps "
                                                   "your cleaners one click away in the panel."),
                            this);
  status->setObjectName(QStringLiteral("agentStatus"));
  status->setWordWrap(true);
  auto* more = new QPushButton(QStringLiteral("Learn More…"), this);
  connect(more, &QPushButton::clicked, this, &QVPrefsQuorvaneMenuController::learnMore);
  layout->addWidget(title);
  layout->addWidget(status);
  layout->addWidget(more, 0, Qt::AlignLeft);
  layout->addStretch();
}

}  // namespace qv::app
