/*
 * Stacks a cleaner list above two buttons and turns each choice into a new group entry. A choice
 * in the list arrives through the list's delegate callback, a button press through its slot; all
 * of them build an item and pass it to one private method, which forwards it to this pane's own
 * delegate.
 */
#include "library_window/CleanerSourceList.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "library/GroupItem.h"
#include "library/IGroupNameInfo.h"
#include "library_window/HoverButton.h"
#include "platform/StringTable.h"
#include "ui_platform/QVCleanerListViewController.h"

namespace qv::library_window {

CleanerSourceList::CleanerSourceList(QVClient& client, QWidget* parent)
    : QWidget(parent),
      listController_(new ui::QVCleanerListViewController(client, this)),
      separatorButton_(new HoverButton(tr("Add Separator"), this)),
      labelButton_(new HoverButton(tr("Add Label"), this)) {
  listController_->setDelegate(this);
  listController_->setShowEditOption(false);
  listController_->setIgnoreReturnKey(false);
  listController_->enableDoubleAction();
  connect(separatorButton_, &QPushButton::clicked, this, &CleanerSourceList::addSeparator);
  connect(labelButton_, &QPushButton::clicked, this, &CleanerSourceList::addLabel);
  // The popup and the rows are filled before the starting group is chosen, which is done by its
  // localised name.
  listController_->rebuildGroupPopup();
  listController_->reloadItems();
  listController_->selectGroup(IGroupNameInfo::localizedBuiltinGroupName(BuiltinGroup::standard));

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(6, 6, 6, 6);
  buttons->addWidget(separatorButton_);
  buttons->addWidget(labelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The stretch factor gives spare height to the list, so the buttons keep their size at the
  // bottom.
  layout->addWidget(listController_, 1);
  layout->addLayout(buttons);
}

void CleanerSourceList::didChooseCleaner(const String& token, const String& name, const String& desc) {
  add(makeTokenItem(token, name, desc));
}

void CleanerSourceList::addSeparator() { add(makeSeparatorItem()); }

void CleanerSourceList::addLabel() { add(makeLabelItem(platform::localizedString(u"Label"))); }

// The delegate is a plain pointer, so it must outlive the pane or be reset to null first.
void CleanerSourceList::add(const GroupItem& item) {
  if (delegate_ != nullptr) delegate_->addCleanerToGroup(item);
}

}  // namespace qv::library_window
