/*
 * Builds a whole action row as one horizontal line and makes the height of that line the height of
 * the row. layOut fills the header groups, joins them with the parameters and buttons, and hands
 * the line to the QVMiniContainerView that makeView created. updateViewHeightValue then takes the
 * height from the view, so layOut has to size it first.
 */
#include "cleaner_editor/QVCompactContainer.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "cleaner_editor/ActionTitleLabel.h"
#include "cleaner_editor/QVCleanerAction.h"
#include "cleaner_editor/QVMiniContainerView.h"
#include "ui_platform/QVStackView.h"

namespace qv::cleaner_editor {

namespace {

constexpr int MinimumLineHeight = 30;

}  // namespace

QVActionContainerView* QVCompactContainer::makeView() const { return new QVMiniContainerView; }

void QVCompactContainer::layOut(QVActionContainerView& view, QWidget* editorView) {
  // Settled before the line is built, because both the stretch of the parameters and the spacer
  // below depend on it.
  pinnedOnRight_ = actionController() != nullptr && actionController()->fullWidthParameters();
  titleView()->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);  // the whole title, then the parameters

  auto* stack = new QHBoxLayout(headerStackView());
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(disclosureButton());
  stack->addWidget(actionEnable());
  stack->addWidget(titleView(), 1);
  stack->addWidget(childCountField());
  auto* parameters = new QHBoxLayout(parametersView());
  parameters->setContentsMargins(0, 0, 0, 0);
  if (editorView != nullptr) parameters->addWidget(editorView);
  auto* stack2 = new QHBoxLayout(headerStackView2());
  stack2->setContentsMargins(0, 0, 0, 0);
  stack2->addWidget(editButton());
  stack2->addWidget(actionShowDetail());

  auto* line = new QHBoxLayout(headerView());
  line->setContentsMargins(6, 2, 6, 2);
  line->setSpacing(4);
  line->addWidget(headerStackView());
  line->addWidget(parametersView(), pinnedOnRight_ ? 1 : 0);
  // Without this spacer the parameters would not stay next to the title. When pinned, they carry
  // the stretch themselves; either way the buttons end up at the right edge.
  if (!pinnedOnRight_) line->addStretch(1);
  line->addWidget(headerStackView2());
  line->addWidget(commentButton());
  line->addWidget(actionMenuButton());

  auto* rows = new QVBoxLayout(&view);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->addWidget(headerView());

  // The cast holds because makeView creates this type; an override of makeView must keep to it.
  auto& mini = static_cast<QVMiniContainerView&>(view);
  mini.setStack(line);
  mini.setParamStack(parameters);
  mini.setEditButton(editButton());
  // A content height of 24 gives a row of 30, and one of 41 gives 41.
  view.resize(view.width(), std::max(MinimumLineHeight, rows->sizeHint().height()));
}

void QVCompactContainer::updateViewHeightValue() {
  if (!isViewLoaded()) return;
  QVActionContainerView& view = containerView();
  setViewHeight(view.height());
  // The header takes up the full height, so no room is left for a body below it.
  view.setHeaderHeight(view.height());
  view.setHeaderOnly(true);
}

}  // namespace qv::cleaner_editor
