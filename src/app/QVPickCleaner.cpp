/*
 * Runs a modal dialog around the cleaner list and returns the chosen token. Each showing presets
 * the answer to the cancel token, refills the list and blocks in exec; Select, a double click or
 * the list's own report then stores a token and calls done, which makes exec return. The dialog is
 * kept between showings, and with it the group last shown.
 */
#include "app/QVPickCleaner.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/StringTable.h"
#include "ui_platform/QVCleanerListViewController.h"
#include "ui_platform/QtString.h"
#include "ui_platform/X11ActiveWindow.h"
#include "ui_platform/SharedObject.h"

namespace qv::app {

QVPickCleaner::QVPickCleaner(QVClient& client, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      listController_(new ui::QVCleanerListViewController(client, this)) {
  setWindowTitle(tr("Pick a Cleaner"));
  listController_->setDelegate(this);
  listController_->setShowEditOption(false);
  // With the list leaving Return alone, the key reaches the dialog, whose default button is
  // Select.
  listController_->setIgnoreReturnKey(true);
  connect(listController_, &ui::QVCleanerListViewController::doubleClicked, this, &QVPickCleaner::doubleClicked);
  listController_->rebuildGroupPopup();
  listController_->reloadItems();

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QDialogButtonBox::Cancel);
  QPushButton* select = buttons->addButton(tr("Select"), QDialogButtonBox::AcceptRole);
  select->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QVPickCleaner::selectCleaner);
  connect(buttons, &QDialogButtonBox::rejected, this, &QVPickCleaner::cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listController_, 1);
  layout->addWidget(buttons);
  resize(300, 420);

  const String standard = platform::localizedString(u"##Standard", "builtin_groups");
  listController_->selectGroup(standard);
}

String QVPickCleaner::showPickListWithStart(const std::optional<String>& startGroup) {
  return ui::SharedObject<QVPickCleaner>::current("pick palette").showPickList(startGroup);
}

String QVPickCleaner::showPickList(const std::optional<String>& startGroup) {
  // exec runs a nested event loop in which a second call can arrive; it must leave the state of
  // the first untouched.
  if (showing_) return String(QVClient::cancelToken);
  showing_ = true;
  // Read before show, since afterwards the palette itself would be the active window.
  const Result<ui::X11ActiveWindow> frontmost = ui::X11ActiveWindow::current();
  if (startGroup) startGroup_ = startGroup;
  // Without this reset, accepting with no row selected would hand back the previous showing's
  // token.
  selectedCleaner_ = String(QVClient::cancelToken);
  listController_->rebuildGroupPopup();
  listController_->reloadItems();
  if (startGroup) listController_->selectGroup(*startGroup);
  show();
  raise();
  activateWindow();
  listController_->focusSearchField();
  const int response = exec();
  hide();
  showing_ = false;
  // Off X11, or with no window active before, there is nothing to give back.
  if (frontmost) static_cast<void>(frontmost->activate());
  // Escape ends a QDialog through reject and not through cancel, so the response is checked as
  // well.
  return response == QDialog::Accepted ? selectedCleaner_ : String(QVClient::cancelToken);
}

void QVPickCleaner::selectCleaner() { acceptRow(listController_->selectedRow()); }

void QVPickCleaner::doubleClicked(int row) { acceptRow(row); }

void QVPickCleaner::acceptRow(int row) {
  const std::vector<GroupItem>& rows = listController_->items();
  // A row of -1 or past the end leaves the cancel token in place, yet the dialog still closes as
  // accepted.
  if (row >= 0 && static_cast<size_t>(row) < rows.size()) selectedCleaner_ = listToken(rows[static_cast<size_t>(row)]);
  done(QDialog::Accepted);
}

void QVPickCleaner::cancel() {
  selectedCleaner_ = String(QVClient::cancelToken);
  done(QDialog::Rejected);
}

void QVPickCleaner::didChooseCleaner(const String& token, const String&, const String&) {
  selectedCleaner_ = token;
  done(QDialog::Accepted);
}

}  // namespace qv::app
