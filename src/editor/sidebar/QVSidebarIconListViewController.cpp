/*
 * Builds a vertical strip of checkable icon buttons and keeps their checked states in line with
 * one selected tag. Clicks and calls from code both end in changeSelectedTag, which settles the
 * tag, updates the buttons and emits the signal last, so listeners already see the new selection.
 */
#include "editor/sidebar/QVSidebarIconListViewController.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "ui_platform/BundledImage.h"

namespace qv::editor {

QVSidebarIconListViewController::QVSidebarIconListViewController(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(4, 6, 4, 6);
  layout_->setSpacing(4);
  // This stretch stays the last item of the layout and takes the spare height, which packs the
  // buttons at the top.
  layout_->addStretch();
}

QToolButton& QVSidebarIconListViewController::addButtonWithTag(int tag, const QString& imageName,
                                                             const QString& accessibilityLabel) {
  auto* button = new QToolButton(this);
  button->setIcon(ui::bundledImage(imageName));
  button->setIconSize(QSize(20, 20));
  button->setAutoRaise(true);
  button->setCheckable(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolTip(accessibilityLabel);
  button->setAccessibleName(accessibilityLabel);
  // The strip owns the checked state: a click asks for a change instead of toggling by itself.
  connect(button, &QToolButton::clicked, this, [this, button, tag] {
    // Qt has already toggled the button when clicked arrives, so the state that matches the
    // current selection is put back first.
    button->setChecked(tag == selectedTag_);
    changeSelectedTag(tag, true);
  });
  layout_->insertWidget(layout_->count() - 1, button);
  buttons_.emplace_back(tag, button);
  return *button;
}

QToolButton* QVSidebarIconListViewController::buttonWithTag(int tag) const {
  for (const auto& [buttonTag, button] : buttons_) {
    if (buttonTag == tag) return button;
  }
  return nullptr;
}

void QVSidebarIconListViewController::changeSelectedTag(int tag, bool allowCollapse) {
  // With tag 2 selected, a click on 2 gives 0, while changeSelectedTag(2, false) leaves 2.
  selectedTag_ = allowCollapse && tag == selectedTag_ ? 0 : tag;
  for (const auto& [buttonTag, button] : buttons_) button->setChecked(buttonTag == selectedTag_);
  emit iconListViewSelectionChanged();
}

}  // namespace qv::editor
