/*
 * Builds a tinted strip with the updater's overdue text and a button, centred between two
 * stretches, and passes a click on to the updater. The text is read once, in the constructor, so a
 * bar keeps its first wording.
 */
#include "app/UpdateBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/AppUpdater.h"

namespace qv::app {

UpdateBar::UpdateBar(AppUpdater& updater, QWidget* parent)
    : QWidget(parent), updater_(updater), notice_(new QLabel(updater.overdueForCheckMessage(), this)) {
  setObjectName(QStringLiteral("UpdateBar"));
  setAutoFillBackground(true);
  QPalette tinted = palette();
  // darker(108) divides the brightness by 1.08, so the tint starts from the theme's own window
  // colour.
  tinted.setColor(QPalette::Window, tinted.color(QPalette::Window).darker(108));
  setPalette(tinted);
  auto* check = new QPushButton(tr("Check Now"), this);
  connect(check, &QPushButton::clicked, this, &UpdateBar::checkNow);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 4, 8, 4);
  layout->addStretch();
  layout->addWidget(notice_);
  layout->addWidget(check);
  layout->addStretch();
}

QString UpdateBar::noticeText() const { return notice_->text(); }

void UpdateBar::checkNow() { updater_.checkForUpdates(); }

}  // namespace qv::app
