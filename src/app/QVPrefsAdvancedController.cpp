/*
 * Builds a pane of three check boxes and passes each toggle on to a callback that the application
 * gave. The two icon boxes share one callback and the menu box has its own; neither callback is
 * told which box changed or its new state. Until viewDidLoad makes the widgets, the pane holds
 * just the two callbacks.
 */
#include "app/QVPrefsAdvancedController.h"

#include <QVBoxLayout>

#include "app/PreferenceBindings.h"

namespace qv::app {

QVPrefsAdvancedController::QVPrefsAdvancedController(std::function<void()> checkForSpecialDates,
                                                     std::function<void()> updateDevelopMenu, QWidget* parent)
    : QVPrefsViewController(parent),
      checkForSpecialDates_(std::move(checkForSpecialDates)),
      updateDevelopMenu_(std::move(updateDevelopMenu)) {}

void QVPrefsAdvancedController::iconOptionsChanged() {
  // Calling an empty std::function throws std::bad_function_call, so a pane built without this
  // action skips it.
  if (checkForSpecialDates_) checkForSpecialDates_();
}

void QVPrefsAdvancedController::debugMenuUpdated() {
  if (updateDevelopMenu_) updateDevelopMenu_();
}

void QVPrefsAdvancedController::viewDidLoad() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(10);
  QCheckBox* customIcon = boolCheckBox(QStringLiteral("AppIgnoreCustomIcon"),
                                       QStringLiteral("Always show the standard application icon"), this);
  // Qt runs directly connected slots in connection order, so this handler comes after any that
  // boolCheckBox itself connected to toggled.
  connect(customIcon, &QCheckBox::toggled, this, &QVPrefsAdvancedController::iconOptionsChanged);
  QCheckBox* southern = boolCheckBox(QStringLiteral("AppLocationSouthernHemisphere"),
                                     QStringLiteral("Seasonal icons for the southern hemisphere"), this);
  connect(southern, &QCheckBox::toggled, this, &QVPrefsAdvancedController::iconOptionsChanged);
  QCheckBox* develop =
      boolCheckBox(QStringLiteral("AppShowDevelopMenu"), QStringLiteral("Show the Develop menu"), this);
  develop->setObjectName(QStringLiteral("AppShowDevelopMenu"));
  connect(develop, &QCheckBox::toggled, this, &QVPrefsAdvancedController::debugMenuUpdated);
  layout->addWidget(customIcon);
  layout->addWidget(southern);
  layout->addSpacing(8);
  layout->addWidget(develop);
  layout->addStretch();
}

}  // namespace qv::app
