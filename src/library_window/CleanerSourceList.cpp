#include "library_window/CleanerSourceList.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/QVCleanerListViewController.h"
#include "library/GroupItem.h"
#include "library/IGroupNameInfo.h"
#include "library_window/HoverButton.h"
#include "platform/StringTable.h"

namespace qv::library_window {

CleanerSourceList::CleanerSourceList(QVClient& client, QWidget* parent)
    : QWidget(parent),
      listController_(new app::QVCleanerListViewController(client, this)),
      separatorButton_(new HoverButton(tr("Add Separator"), this)),
      labelButton_(new HoverButton(tr("Add Label"), this)) {
  listController_->setIgnoreReturnKey(false);
  connect(listController_, &app::QVCleanerListViewController::doubleClicked, this, &CleanerSourceList::chooseRow);
  connect(listController_, &app::QVCleanerListViewController::cleanerChosen, this,
          [this] { chooseRow(listController_->selectedRow()); });
  connect(separatorButton_, &QPushButton::clicked, this, &CleanerSourceList::addSeparator);
  connect(labelButton_, &QPushButton::clicked, this, &CleanerSourceList::addLabel);
  listController_->reloadGroups();
  listController_->selectGroup(IGroupNameInfo::localizedBuiltinGroupName(BuiltinGroup::standard));

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(6, 6, 6, 6);
  buttons->addWidget(separatorButton_);
  buttons->addWidget(labelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(listController_, 1);
  layout->addLayout(buttons);
}

void CleanerSourceList::chooseRow(int row) {
  const std::vector<GroupItem>& rows = listController_->items();
  if (row < 0 || size_t(row) >= rows.size()) return;
  const GroupItem& chosen = rows[size_t(row)];
  didChooseCleaner(listToken(chosen), chosen.name, chosen.desc);
}

void CleanerSourceList::didChooseCleaner(const String& token, const String& name, const String& desc) {
  add(makeTokenItem(token, name, desc));
}

void CleanerSourceList::addSeparator() { add(makeSeparatorItem()); }

void CleanerSourceList::addLabel() { add(makeLabelItem(platform::localizedString(u"Label"))); }

void CleanerSourceList::add(const GroupItem& item) {
  if (delegate_ != nullptr) delegate_->addCleanerToGroup(item);
}

}  // namespace qv::library_window
