// AboutWindow shows the application's icon, name and version with the statistics of use
// ("App Info"), and the credits ("Credits"). Switching tabs swaps the content and resizes the
// window to the tab, keeping its top edge. Becoming active posts
// "QVAboutStatisticsControllerWindowActivatedNotification", which refreshes the statistics.
#pragma once

#include <QDialog>
#include <QIcon>
#include <vector>

#include "app/BundleVersion.h"

class QTabBar;
class QTextBrowser;

namespace qv {
class TokenNameLookup;
}

namespace qv::app {

class AboutStats;

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  struct Contents {
    BundleVersion version;
    QIcon icon;          // the icon of the day, or the application's
    QString creditsPath;  // "credits.txt", UTF-8; a missing file leaves the Credits tab empty
  };
  // REQUIRES: `names` outlives the window.
  AboutWindow(Contents contents, const TokenNameLookup& names, QWidget* parent = nullptr);

  // "Version 9.0.1 (901)".
  static QString versionText(const BundleVersion& version);

  int currentTab() const;
  AboutStats& statistics() const { return *stats_; }
  QTextBrowser& credits() const { return *credits_; }

 public slots:
  void showTab(int index);
  // Shows the window on its App Info tab.
  void showAppInfoTab();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* makeAppInfo(const Contents& contents, const TokenNameLookup& names);
  QWidget* makeCredits(const QString& creditsPath);

  QTabBar* tabControl_;
  AboutStats* stats_ = nullptr;
  QTextBrowser* credits_ = nullptr;
  std::vector<QWidget*> tabs_;
};

}  // namespace qv::app
