/*
 * Builds one checkable button per label and leaves the selection to an exclusive button group,
 * whose ids are the segment indexes. No separate copy of the selection is kept, so the queries
 * read the group directly.
 */
#include "ui_platform/SegmentedControl.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace qv::ui {

SegmentedControl::SegmentedControl(const QStringList& labels, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  buttons_.setExclusive(true);
  for (int segment = 0; segment < labels.size(); ++segment) {
    auto* button = new QToolButton(this);
    button->setText(labels[segment]);
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setChecked(segment == 0);
    buttons_.addButton(button, segment);
    layout->addWidget(button);
  }
  // idClicked comes from clicks and not from setChecked, which is why setSelectedSegment stays
  // silent.
  connect(&buttons_, &QButtonGroup::idClicked, this, &SegmentedControl::selectionChanged);
}

int SegmentedControl::selectedSegment() const { return buttons_.checkedId(); }

int SegmentedControl::segmentCount() const { return static_cast<int>(buttons_.buttons().size()); }

void SegmentedControl::setSelectedSegment(int segment) {
  if (QAbstractButton* button = buttons_.button(segment)) button->setChecked(true);
}

}  // namespace qv::ui
