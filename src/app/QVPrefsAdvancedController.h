// QVPrefsAdvancedController is the Advanced pane: the special-date icon and the Develop menu.
// Each control stores its user default and then makes the change take effect at once through the
// action the application gives. Main thread only.
#pragma once

#include <functional>

#include "app/QVPrefsViewController.h"

namespace qv::app {

class QVPrefsAdvancedController : public QVPrefsViewController {
  Q_OBJECT

 public:
  // `checkForSpecialDates` chooses the special-date icon again; `updateDevelopMenu` inserts or
  // removes the Develop menu as "AppShowDevelopMenu" says.
  QVPrefsAdvancedController(std::function<void()> checkForSpecialDates, std::function<void()> updateDevelopMenu,
                            QWidget* parent = nullptr);

  QString keyName() const override { return QStringLiteral("advanced"); }
  QString itemLabel() const override { return QStringLiteral("Advanced"); }
  std::optional<QString> imageName11() const override { return QStringLiteral("gearshape.2"); }

 public slots:
  void iconOptionsChanged();
  void debugMenuUpdated();

 protected:
  void viewDidLoad() override;
  QStyle::StandardPixmap fallbackIcon() const override { return QStyle::SP_FileDialogListView; }

 private:
  std::function<void()> checkForSpecialDates_;
  std::function<void()> updateDevelopMenu_;
};

}  // namespace qv::app
