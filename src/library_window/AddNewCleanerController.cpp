/*
 * Asks for a cleaner's name and comment and passes both to a callback. The widgets are created
 * once and reset at each showing, so nothing typed in an earlier showing remains. The Create
 * button leads to addNewCleaner, which calls the action and then accepts; Cancel rejects without
 * reading the fields.
 */
#include "library_window/AddNewCleanerController.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui_platform/QtString.h"

namespace qv::library_window {

AddNewCleanerController::AddNewCleanerController(QWidget* parent)
    : QDialog(parent), nameField_(new QLineEdit), commentField_(new QPlainTextEdit) {
  setWindowTitle(tr("New Cleaner"));
  setWindowModality(Qt::WindowModal);
  nameField_->setObjectName(QStringLiteral("nameField"));
  commentField_->setObjectName(QStringLiteral("commentField"));
  // A plain text edit would otherwise take Tab as input; this way the keyboard can move on from
  // the comment to the buttons.
  commentField_->setTabChangesFocus(true);
  commentField_->setPlaceholderText(tr("What the cleaner is for (optional)"));

  auto* heading = new QLabel(tr("Create a new cleaner"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  auto* form = new QFormLayout;
  form->addRow(tr("Name:"), nameField_);
  form->addRow(tr("Comment:"), commentField_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);  // in the dialog before its default is set
  QPushButton* create = buttons->addButton(tr("Create"), QDialogButtonBox::AcceptRole);
  create->setObjectName(QStringLiteral("createButton"));
  // Return in the name field triggers Create; in the comment field it starts a new line.
  create->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &AddNewCleanerController::addNewCleaner);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void AddNewCleanerController::showEvent(QShowEvent* event) {
  nameField_->setText(ui::toQString(startName_));
  // Selected so that typing replaces the start name.
  nameField_->selectAll();
  commentField_->clear();
  QDialog::showEvent(event);
}

void AddNewCleanerController::addNewCleaner() {
  const String name = ui::fromQString(nameField_->text());
  const String comment = ui::fromQString(commentField_->toPlainText());
  // The texts go out unchecked and untrimmed, so any rule about names belongs in the action. It
  // has no way to keep the sheet open, since accept follows regardless.
  if (successAction_) successAction_(name, comment);
  accept();
}

}  // namespace qv::library_window
