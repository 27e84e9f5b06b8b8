/*
 * Lays out the General form, chooses the names its group box offers and routes the update buttons
 * to the right kind of check. Names are read from the client data on each call, so the one copy
 * that can go stale is the filled combo box, which updateArrays refills. The theme and the update
 * checks are carried out by objects the constructor receives.
 */
#include "app/QVPrefsGeneralController.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/PreferenceBindings.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

QStringList toQStringList(const std::vector<String>& texts) {
  QStringList list;
  for (const String& text : texts) list << ui::toQString(text);
  return list;
}

}  // namespace

// Just references to clientData and updates are kept. An empty modifiers is replaced here, so
// checkForUpdates can call modifiers_ without a test.
QVPrefsGeneralController::QVPrefsGeneralController(const QVClientData& clientData, AppUpdateChecks& updates,
                                                   std::function<void()> applyAppDisplayTheme,
                                                   ModifierQuery modifiers, QWidget* parent)
    : QVPrefsViewController(parent),
      clientData_(clientData),
      updates_(updates),
      applyAppDisplayTheme_(std::move(applyAppDisplayTheme)),
      modifiers_(modifiers ? std::move(modifiers) : ModifierQuery(&QGuiApplication::queryKeyboardModifiers)) {}

QStringList QVPrefsGeneralController::groupNames() const {
  return toQStringList(clientData_.grouplist(QVGroupType::builtin)) +
         toQStringList(clientData_.grouplist(QVGroupType::user));
}

// A missing "##Custom" group is not an error: the list then holds one name, that of "#MYSCRUB".
// With two items in the group it holds three, that one first.
QStringList QVPrefsGeneralController::customCleanerNames() const {
  QStringList names{ui::toQString(clientData_.name(u"#MYSCRUB"))};
  if (const std::optional<Group> custom = clientData_.groupWithID(u"##Custom")) {
    for (const GroupItem& item : custom->items()) names << ui::toQString(item.name);
  }
  return names;
}

void QVPrefsGeneralController::updateArrays() {
  // The box is null until viewDidLoad makes it, so an earlier call does nothing.
  if (quickMenuGroup_ != nullptr) fillStringChoice(*quickMenuGroup_, QStringLiteral("AppQuickMenuGroup"), groupNames());
}

void QVPrefsGeneralController::checkForUpdates() {
  // The default query, queryKeyboardModifiers, asks for the state of the keys now, where
  // keyboardModifiers would give it as of the last event received. The bit test also accepts Alt
  // held with other keys, such as Alt+Shift.
  if (modifiers_() & Qt::AltModifier) {
    updates_.checkForBetaUpdates();
  } else {
    updates_.checkForUpdates();
  }
}

void QVPrefsGeneralController::changeAppDisplayTheme() {
  if (applyAppDisplayTheme_) applyAppDisplayTheme_();
}

void QVPrefsGeneralController::viewDidLoad() {
  auto* form = new QFormLayout(this);
  form->setContentsMargins(24, 20, 24, 20);
  form->setVerticalSpacing(10);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

  QComboBox* appearance = integerChoice(QStringLiteral("AppAppearance"),
                                        {QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")}, this);
  // activated comes from a choice by the user, even of the entry already shown, so setting the box
  // in code does not apply the theme again.
  connect(appearance, &QComboBox::activated, this, &QVPrefsGeneralController::changeAppDisplayTheme);
  form->addRow(QStringLiteral("Appearance:"), appearance);

  form->addRow(QStringLiteral("New documents:"),
               integerChoice(QStringLiteral("AppNewDocTextFormatType"),
                             {QStringLiteral("Plain Text"), QStringLiteral("Rich Text")}, this));

  quickMenuGroup_ = stringChoice(QStringLiteral("AppQuickMenuGroup"), this);
  // Must follow the assignment above, or the new box would stay empty.
  updateArrays();
  form->addRow(QStringLiteral("Quick menu group:"), quickMenuGroup_);

  form->addRow(QString(), boolCheckBox(QStringLiteral("AppQuitWhenLastWindowClosed"),
                                       QStringLiteral("Quit when the last window is closed"), this));
  form->addRow(QString(), boolCheckBox(QStringLiteral("AppShowImportAlertAtLaunch"),
                                       QStringLiteral("Offer to import older libraries at launch"), this));

  auto* updateRow = new QHBoxLayout;
  auto* check = new QPushButton(QStringLiteral("Check Now"), this);
  check->setObjectName(QStringLiteral("checkForUpdates"));
  check->setToolTip(QStringLiteral("Hold Alt to include beta releases"));
  connect(check, &QPushButton::clicked, this, &QVPrefsGeneralController::checkForUpdates);
  auto* beta = new QPushButton(QStringLiteral("Check for Betas"), this);
  beta->setObjectName(QStringLiteral("checkForBetaUpdates"));
  connect(beta, &QPushButton::clicked, this, [this] { updates_.checkForBetaUpdates(); });
  updateRow->addWidget(check);
  updateRow->addWidget(beta);
  updateRow->addStretch();
  form->addRow(QStringLiteral("Updates:"), updateRow);
}

}  // namespace qv::app
