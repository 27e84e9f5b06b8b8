// QVPrefsQuorvaneMenuController is the System Integration pane ("Agent"): it tells whether the
// menu-bar agent program is installed beside the application and links to the page about it.
//
// What callers may rely on:
//  - foundEmbeddedAgent is true only when "<prefix>/lib/quorvane9/quorvaneAgent" is a regular
//    file (symbolic links followed) with an execute permission; the file system is examined on
//    the first read only, and setFoundEmbeddedAgent overrides the answer.
//  - Loading the pane prints "Found embedded agent" to standard output when it is found, and
//    nothing otherwise.
//
// Main thread only.
#pragma once

#include <QLabel>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/QVPrefsViewController.h"

namespace qv::app {

class QVPrefsQuorvaneMenuController : public QVPrefsViewController {
  Q_OBJECT

 public:
  // `installPrefix` is the folder the application is installed under (the parent of its bin
  // folder); `learnMore` opens the page about the agent in the browser.
  QVPrefsQuorvaneMenuController(std::filesystem::path installPrefix, std::function<void()> learnMore,
                                QWidget* parent = nullptr);

  // The install prefix of the running program: the parent of the folder that holds it.
  static std::filesystem::path runningInstallPrefix();
  static std::filesystem::path agentPath(const std::filesystem::path& installPrefix);

  QString keyName() const override { return QStringLiteral("agent"); }
  QString itemLabel() const override { return QStringLiteral("Agent"); }

  bool foundEmbeddedAgent();
  void setFoundEmbeddedAgent(bool found) { foundEmbeddedAgent_ = found; }

 public slots:
  void learnMore();

 protected:
  void viewDidLoad() override;
  QStyle::StandardPixmap fallbackIcon() const override { return QStyle::SP_DesktopIcon; }

 private:
  std::filesystem::path installPrefix_;
  std::function<void()> learnMore_;
  std::optional<bool> foundEmbeddedAgent_;
};

}  // namespace qv::app
