/*
 * Builds a form with a name field and a template popup and reports the entries through a callback.
 * The constructor lays out the widgets once; each showing refills them from the stored start name
 * and template list, so a value set while the sheet is open waits for the next showing. Confirming
 * reads the widgets back, while cancelling goes straight to reject.
 */
#include "library_window/AddGroupViewController.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {

AddGroupViewController::AddGroupViewController(QWidget* parent)
    : QDialog(parent), nameField_(new QLineEdit), templatePopup_(new QComboBox) {
  setWindowTitle(tr("New Group"));
  setWindowModality(Qt::WindowModal);
  nameField_->setObjectName(QStringLiteral("nameField"));
  templatePopup_->setObjectName(QStringLiteral("templatePopup"));

  auto* heading = new QLabel(tr("Create a new cleaner group"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  auto* form = new QFormLayout;
  form->addRow(tr("Name:"), nameField_);
  form->addRow(tr("Template:"), templatePopup_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);  // in the dialog before its default is set
  QPushButton* create = buttons->addButton(tr("Create"), QDialogButtonBox::AcceptRole);
  create->setObjectName(QStringLiteral("createButton"));
  create->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &AddGroupViewController::addGroup);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(360);
}

void AddGroupViewController::showEvent(QShowEvent* event) {
  nameField_->setText(ui::toQString(startName_));
  // Selected so that typing replaces the suggested name.
  nameField_->selectAll();
  templatePopup_->clear();
  templatePopup_->addItem(ui::toQString(platform::localizedString(u"New (Blank)")));
  // The separator takes index 1, so the templates start at index 2: two templates make four
  // entries.
  templatePopup_->insertSeparator(1);
  for (const String& name : templateNameList_) templatePopup_->addItem(ui::toQString(name));
  templatePopup_->setCurrentIndex(0);
  QDialog::showEvent(event);
}

void AddGroupViewController::addGroup() {
  const int index = templatePopup_->currentIndex();
  const String name = ui::fromQString(nameField_->text());
  std::optional<String> templateName;
  // Index 0 is the blank choice and -1 means nothing is selected; both leave the template unset.
  // The popup's text is itself the template name handed on.
  if (index > 0) templateName = ui::fromQString(templatePopup_->itemText(index));
  // The action runs before the sheet closes, and the sheet closes even when no action is set.
  if (successAction_) successAction_(name, templateName);
  accept();
}

}  // namespace qv::library_window
