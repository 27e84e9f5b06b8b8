/*
 * Edits a name in a pop-up and reports the result from one place, hideEvent, however the pop-up
 * was closed. Return merely hides it, while Escape first puts the start name back so that
 * hideEvent finds no change. showEvent refills the field from startName_, so the start name must
 * be set before the pop-up is shown.
 */
#include "library_window/GroupRenameController.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui_platform/QtString.h"

namespace qv::library_window {

GroupRenameController::GroupRenameController(QWidget* parent)
    : QWidget(parent, Qt::Popup), nameField_(new QLineEdit(this)) {
  nameField_->setObjectName(QStringLiteral("name"));
  nameField_->setMinimumWidth(220);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 12);
  layout->addWidget(new QLabel(tr("Group Name:"), this));
  layout->addWidget(nameField_);
  connect(nameField_, &QLineEdit::returnPressed, this, &QWidget::hide);
}

String GroupRenameController::name() const { return ui::fromQString(nameField_->text()); }

void GroupRenameController::present(const QWidget* anchor) {
  // The size must be settled first, because centring below uses width(). With an anchor 100 wide
  // and a pop-up 240 wide, the left edge lands at 50 - 120 = -70 from the anchor's left.
  adjustSize();
  if (anchor != nullptr) {
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    move(below.x() - width() / 2, below.y());
  }
  show();
}

void GroupRenameController::showEvent(QShowEvent* event) {
  nameField_->setText(ui::toQString(startName_));
  nameField_->selectAll();
  nameField_->setFocus(Qt::PopupFocusReason);
  QWidget::showEvent(event);
}

void GroupRenameController::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  const String newName = name();
  if (!newName.empty() && newName != startName_ && updateAction_) updateAction_(newName);
}

void GroupRenameController::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    nameField_->setText(ui::toQString(startName_));
    hide();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace qv::library_window
