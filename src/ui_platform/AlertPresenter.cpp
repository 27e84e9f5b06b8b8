/*
 * Turns an Alert into a QMessageBox that is opened without blocking, and its closing into an
 * AlertAnswer. The buttons are kept in the order of their titles, so that the handler of the
 * finished signal can translate the clicked one into an index for the callback.
 */
#include "ui_platform/AlertPresenter.h"

#include <QCheckBox>
#include <QPushButton>

namespace qv::ui {
namespace {

QMessageBox::Icon iconOf(Alert::Style style) {
  switch (style) {
    case Alert::Style::Informational: return QMessageBox::Information;
    case Alert::Style::Critical: return QMessageBox::Critical;
    case Alert::Style::Warning: return QMessageBox::Warning;
  }
  return QMessageBox::Warning;
}

}  // namespace

void MessageBoxAlertPresenter::present(const Alert& alert, QWidget* window, Completion done) {
  auto* box = new QMessageBox(iconOf(alert.style), QString(), alert.messageText, QMessageBox::NoButton, window);
  // The box outlives this call, since open() returns at once, and so it has to delete itself after
  // closing.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  box->setInformativeText(alert.informativeText);
  const QStringList titles = alert.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : alert.buttons;
  QList<QAbstractButton*> buttons;
  for (const QString& title : titles) buttons.append(box->addButton(title, QMessageBox::AcceptRole));
  box->setDefaultButton(static_cast<QPushButton*>(buttons.front()));
  box->setEscapeButton(buttons.back());
  if (alert.showsSuppressionButton) {
    const QString title = alert.suppressionTitle.isEmpty() ? QStringLiteral("Do not show this message again")
                                                           : alert.suppressionTitle;
    auto* checkBox = new QCheckBox(title, box);
    checkBox->setChecked(alert.suppressionOn);
    box->setCheckBox(checkBox);
  }
  QObject::connect(box, &QMessageBox::finished, box, [box, buttons, done = std::move(done)] {
    const qsizetype index = buttons.indexOf(box->clickedButton());
    AlertAnswer answer;
    // With three buttons, the second answers 1000 + 1 = 1001. A clicked button that is not in the
    // list gives index -1 and answers as the last, 1002.
    answer.button = AlertAnswer::FirstButtonReturn + static_cast<int>(index < 0 ? buttons.size() - 1 : index);
    answer.suppressed = box->checkBox() != nullptr && box->checkBox()->isChecked();
    done(answer);
  });
  box->open();
}

AlertPresenter& applicationAlertPresenter() {
  static MessageBoxAlertPresenter presenter;
  return presenter;
}

}  // namespace qv::ui
