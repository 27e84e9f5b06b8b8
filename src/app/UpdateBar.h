// UpdateBar is the notice at the top of a workspace window when the last update check is overdue:
// the updater's notice text and a button that checks now. Windows add it when
// AppUpdater::overdueForUpdateCheck() answers true.
#pragma once

#include <QWidget>

class QLabel;

namespace qv::app {

class AppUpdater;

class UpdateBar : public QWidget {
  Q_OBJECT
 public:
  // REQUIRES: `updater` outlives the bar.
  explicit UpdateBar(AppUpdater& updater, QWidget* parent = nullptr);
  QString noticeText() const;

 public slots:
  void checkNow();

 private:
  AppUpdater& updater_;
  QLabel* notice_;
};

}  // namespace qv::app
