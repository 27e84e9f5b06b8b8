/*
 * Lays out a vertical strip for icon buttons, hands its layout to a coordinator that manages them,
 * and forwards that coordinator's selection signal as its own.
 */
#include "library_window/QVSidebarIconListViewController.h"

#include <QVBoxLayout>

namespace qv::library_window {

QVSidebarIconListViewController::QVSidebarIconListViewController(QWidget* parent)
    : QWidget(parent), stackView_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("QVSidebarIconListViewController"));
  stackView_->setContentsMargins(4, 6, 4, 6);
  stackView_->setSpacing(4);
  stackView_->addStretch();
  listCoordinator_ = new IconListCoordinator(*stackView_, QSize(32, 32), QSize(22, 22), this);
  connect(listCoordinator_, &IconListCoordinator::iconListSelectionChanged, this,
          &QVSidebarIconListViewController::iconListViewSelectionChanged);
}

void QVSidebarIconListViewController::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The buttons' state is brought up to date on each showing, after the base class has handled the
  // event.
  listCoordinator_->updateButtonState();
}

}  // namespace qv::library_window
